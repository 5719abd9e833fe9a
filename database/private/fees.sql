-- The professional fees by class are kept by the billing office: the
-- station reads them and writes nothing.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE ON build_file.tbcopfbyclass FROM nurse_station, PUBLIC;
