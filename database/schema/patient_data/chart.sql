-- PATIENT_DATA: the patient's PhilHealth status as the admitting office keeps it
-- ('0' or null: not a member), read by the chart for out-patient records.
CREATE TABLE IF NOT EXISTS patient_data.tbmaster2 (
    hospnum     code PRIMARY KEY,
    philhealth  varchar(20)
);
