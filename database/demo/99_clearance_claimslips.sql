-- Discharge notices and claim slips: the open notice of 2613 and the notice
-- of 2607 cleared this morning (both from an earlier file) get what the
-- clearing window shows; the claim slip of 2603 (an earlier file) gets its
-- number and amount and a second slip, and 2602 one slip.
UPDATE station.tbnursedischargenotice
   SET ordereddate = noticedate - interval '15 minutes'
 WHERE idnum IN ('2613', '2607') AND ordereddate IS NULL;
UPDATE station.tbnursedischargenotice SET clearremarks = 'MOTHER INFORMED'
 WHERE idnum = '2607' AND cleardate IS NOT NULL AND clearremarks IS NULL;

UPDATE billing.tbbillclaimslip SET slipno = 'CS-26031', amount = 1850.75
 WHERE idnum = '2603' AND slipno IS NULL;
INSERT INTO billing.tbbillclaimslip (idnum, stationid, slipdate, slipno, amount)
SELECT v.idnum, 'DRA', localtimestamp - v.ago, v.slipno, v.amount
  FROM (VALUES ('2603', interval '50 minutes', 'CS-26032', 420.00),
               ('2602', interval '40 minutes', 'CS-26021', 2675.50)) v(idnum, ago, slipno, amount)
 WHERE NOT EXISTS (SELECT 1 FROM billing.tbbillclaimslip c WHERE c.slipno = v.slipno);
