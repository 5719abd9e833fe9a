-- The ledger group of a revenue code ('D' for the deductions), read with its
-- debit/credit mark when a bill's lines are told apart into charges and credits.
ALTER TABLE build_file.tbcorevenuecode ADD COLUMN IF NOT EXISTS lgrp code;
