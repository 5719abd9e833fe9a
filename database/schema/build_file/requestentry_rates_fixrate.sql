-- BUILD_FILE: whether an other-revenue item's or a heart-station exam's rate
-- is fixed: "N" lets the entry windows take a typed unit price.
ALTER TABLE build_file.tbcootherrevenue ADD COLUMN IF NOT EXISTS fixrate varchar(1) DEFAULT 'Y';
ALTER TABLE build_file.tbcohsexam ADD COLUMN IF NOT EXISTS fixrate varchar(1) DEFAULT 'Y';
