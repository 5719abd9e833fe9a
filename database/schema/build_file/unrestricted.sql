-- Whether an exam or other-revenue item may be ordered for an account on cash
-- basis: 0 or null restricted, any other value unrestricted.
ALTER TABLE build_file.tbcolabexam ADD COLUMN IF NOT EXISTS unrestricted smallint;
ALTER TABLE build_file.tbcoxrayexam ADD COLUMN IF NOT EXISTS unrestricted smallint;
ALTER TABLE build_file.tbcoultraexam ADD COLUMN IF NOT EXISTS unrestricted smallint;
ALTER TABLE build_file.tbcootherrevenue ADD COLUMN IF NOT EXISTS unrestricted smallint;
