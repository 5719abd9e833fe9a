#!/usr/bin/env bash
# The soak: N workstations (bench_soak), each signed on as its own employee,
# run every monitor and a mix of saves on the generated hospital for a while,
# two shared admissions taking the saves of every station. Then the database
# is checked and one table printed. Fails on any duplicate number (charge
# slips, request and reference numbers, transcriptions, credit memos),
# incomplete save (slips, orders, requests, transcriptions, doses, intake and
# output, returns, receipts of laboratory results, assessments, revocations
# of discharge orders and return requests, the admission's doctors, station
# discharges, newborn requests and their revocations), charge revoked twice,
# patient discharged, cleared or moved twice,
# line returned beyond what stays charged of it, stock issued without its
# record or beyond its line, or unexpected error.
#   soak.sh BENCH_SOAK [--stations N] [--seconds S] [--scale S] [--rate SAVES_A_SECOND]
#           [--template DB] [--faults | --fault NAME ...] [--kill]
# With the tests' PGHOST, NURSE_TEST_ADMIN and NURSE_TEST_TEMPLATE. --template
# names an already generated database to copy (otherwise the test template
# is generated at the scale). --faults runs twice more, with one save made
# non-atomic and with the slip counter taken without its lock, and fails
# unless the checks catch both; --fault split and --fault nolock run the
# ones named. --kill ends one workstation in the middle of its save and
# checks that nothing of that save remains.
set -euo pipefail
bench="$1"; shift
stations=40 seconds=600 scale=1.0 rate=10 template="" faults=0 kill=0 fault_list="split nolock"
while [ $# -gt 0 ]; do
  case "$1" in
    --stations) stations="$2"; shift 2 ;;
    --seconds) seconds="$2"; shift 2 ;;
    --scale) scale="$2"; shift 2 ;;
    --rate) rate="$2"; shift 2 ;;
    --template) template="$2"; shift 2 ;;
    --faults) faults=1; shift ;;
    --fault)
      case "$2" in
        split | nolock) [ "$faults" = 1 ] && [ "$fault_list" != "split nolock" ] && fault_list="$fault_list $2" || fault_list="$2"
                        faults=1 ;;
        *) echo "soak.sh: unknown fault $2" >&2; exit 2 ;;
      esac
      shift 2 ;;
    --kill) kill=1; shift ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ "$stations" =~ ^[0-9]+$ && "$seconds" =~ ^[0-9]+$ && "$rate" =~ ^[0-9]+(\.[0-9]+)?$ ]] \
  || { echo "soak.sh: stations, seconds and rate are numbers" >&2; exit 2; }
[[ "$scale" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "soak.sh: scale must be a number" >&2; exit 2; }
(( stations >= 1 && stations <= 99 )) || { echo "soak.sh: 1 to 99 stations" >&2; exit 2; }
[[ " $fault_list " != *" nolock "* || "$faults" = 0 || "$stations" -ge 2 ]] \
  || { echo "soak.sh: the fault nolock needs two stations" >&2; exit 2; }
: "${PGHOST:?}" "${NURSE_TEST_ADMIN:?}" "${NURSE_TEST_TEMPLATE:?}"
here="$(cd "$(dirname "$0")" && pwd)"
export PGOPTIONS="-c client_min_messages=warning"
admin() { psql -X -q -v ON_ERROR_STOP=1 -U "$NURSE_TEST_ADMIN" "$@"; }
value() { admin -At "$@"; }

out="$(mktemp -d)"
dbs=()
cleanup() {
  for db in "${dbs[@]}"; do admin -d postgres -c "DROP DATABASE IF EXISTS $db" >/dev/null 2>&1 || true; done
  rm -rf "$out"
}
trap cleanup EXIT

base="$template"
if [ -z "$base" ]; then
  base="soak_base_$$"
  dbs+=("$base")
  admin -d postgres -c "CREATE DATABASE $base TEMPLATE $NURSE_TEST_TEMPLATE"
  admin -d "$base" -v scale="$scale" -v seed=17 -f "$here/generate.sql" >/dev/null
fi

# The soak's employees (logins soak01.., access codes the same), the bench
# pharmacy's five medicines with a large stock, its service department, and a
# slip counter far past every generated slip.
fixture() {
  admin -d "$1" -v n="$stations" >/dev/null <<'SQL'
SELECT set_config('soak.n', :'n', false);
DO $$
BEGIN
    FOR i IN 1..current_setting('soak.n')::int LOOP
        IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'soak' || lpad(i::text, 2, '0')) THEN
            EXECUTE format('CREATE ROLE %I LOGIN PASSWORD %L IN ROLE nurse_station',
                           'soak' || lpad(i::text, 2, '0'), 'soak' || lpad(i::text, 2, '0'));
        END IF;
    END LOOP;
END $$;
INSERT INTO build_file.tbcoemployee (employeeid, loginname, lastname, firstname, middlename, initial, station)
SELECT 'S' || lpad(g::text, 2, '0'), 'soak' || lpad(g::text, 2, '0'), 'SOAK' || g, 'NURSE', '', 'SN', 'DRA'
FROM generate_series(1, current_setting('soak.n')::int) g ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcoemployeedepartment (employeeid, deptcode)
SELECT 'S' || lpad(g::text, 2, '0'), d FROM generate_series(1, current_setting('soak.n')::int) g,
       unnest(ARRAY['DRAV', 'DRA']) d ON CONFLICT DO NOTHING;
SELECT station.nurse_set_accesscode('S' || lpad(g::text, 2, '0'), 'soak' || lpad(g::text, 2, '0'))
FROM generate_series(1, current_setting('soak.n')::int) g;
INSERT INTO station.tbnurseuserrights (employeeid, employeerights)
SELECT 'S' || lpad(g::text, 2, '0'), '|1|4|5|6|10|11|12|16|18|21|22|29' FROM generate_series(1, current_setting('soak.n')::int) g
ON CONFLICT (employeeid) DO UPDATE SET employeerights = excluded.employeerights;
INSERT INTO inventory.tbinvlocation (locationid, description, inventorytype) VALUES ('BPH', 'BENCH PHARMACY', 'P')
ON CONFLICT DO NOTHING;
INSERT INTO build_file.tbcorevenuecode (revenueid, description, locationid, stockcardrevenueid)
VALUES ('BP', 'BENCH PHARMACY', 'BPH', 'PH'), ('BM', 'BENCH SERVICES', NULL, NULL) ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvmaster (itemid, description, itemdetails, recordstatus)
SELECT 'BENCH' || n, 'BENCH MEDICINE ' || n, '', 'A' FROM generate_series(1, 5) n ON CONFLICT DO NOTHING;
INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice)
SELECT 'BPH', 'BENCH' || n, 1000000, 25 FROM generate_series(1, 5) n
ON CONFLICT (locationid, itemid) DO UPDATE SET onhand = 1000000;
INSERT INTO inventory.tbinvdosage (dosageid, description, frequency) VALUES ('OD', 'ONCE A DAY', 1)
ON CONFLICT DO NOTHING;
-- What comes back of the bench medicines is taken in at the pharmacy's own location.
INSERT INTO inventory.tbinvstock (locationid, itemid, onhand, sellingprice)
SELECT '20', 'BENCH' || n, 0, 25 FROM generate_series(1, 5) n ON CONFLICT DO NOTHING;
-- Laboratory results released to the station, none received, each at its own moment.
INSERT INTO station.tbnurselabrelease (hospnum, idnum, labid, examname, stationid, releasedate)
SELECT NULL, 'A' || lpad((1 + n % 20)::text, 7, '0'), 'SOAKLAB' || n, 'COMPLETE BLOOD COUNT', 'DRA',
       localtimestamp - make_interval(secs => n)
FROM generate_series(1, 40 * current_setting('soak.n')::int) n;
-- Return requests of the charge admission waiting for the pharmacy, older than
-- every return the soak posts.
INSERT INTO inventory.tbpharmacommunication (idnum, chargeslip, itemid, creditmemo, qtyreturned, amount, recordstatus,
                                             transdate)
SELECT 'C0000039', 'SQS' || n, 'BENCH' || (n % 5 + 1), 'SQ' || lpad(n::text, 6, '0'), 1, 25, '',
       localtimestamp - interval '1 day' - make_interval(mins => n)
FROM generate_series(1, 10 * current_setting('soak.n')::int) n;
-- The pools of the discharge saves, three admissions a workstation each, of
-- the station and three days in: for the station discharge (an open discharge
-- slip, 'SD'), for clearing (a sent notice, 'SC') and for a move into their
-- maintained room ('ST'); and five waiting newborn requests a workstation.
INSERT INTO patient_data.tbmaster (hospnum, lastname, firstname, middlename, sex, birthdate)
SELECT 'P' || k || lpad(n::text, 6, '0'), 'SOAKPOOL', k || n, '', 'M', current_date - 3
FROM generate_series(1, 3 * current_setting('soak.n')::int) n, unnest(ARRAY['D', 'C', 'T']) k ON CONFLICT DO NOTHING;
INSERT INTO patient_data.tbpatient (idnum, hospnum, admdate, roomid, stationid, accountnum, attendingdr1)
SELECT 'S' || k || lpad(n::text, 6, '0'), 'P' || k || lpad(n::text, 6, '0'),
       date_trunc('second', localtimestamp) - interval '3 days', 'R038', 'DRA', 'P' || k || lpad(n::text, 6, '0'), 'DR001'
FROM generate_series(1, 3 * current_setting('soak.n')::int) n, unnest(ARRAY['D', 'C', 'T']) k;
INSERT INTO patient_data.tbpatient2 (idnum, okeydrav)
SELECT idnum, true FROM patient_data.tbpatient WHERE idnum::text COLLATE "C" ~ '^S[DCT][0-9]{6}$';
INSERT INTO patient_data.tbpatienthistory (idnum)
SELECT idnum FROM patient_data.tbpatient WHERE idnum::text COLLATE "C" ~ '^S[DCT][0-9]{6}$';
INSERT INTO billing.tbbilldischargeslip (idnum, stationid, gooduptodate, issuedby)
SELECT idnum, 'DRA', localtimestamp + interval '1 day', 'B01' FROM patient_data.tbpatient
WHERE idnum::text COLLATE "C" LIKE 'SD%';
INSERT INTO station.tbnursedischargenotice (idnum, recordstatus, noticedate)
SELECT idnum, 'F', localtimestamp - interval '1 hour' FROM patient_data.tbpatient WHERE idnum::text COLLATE "C" LIKE 'SC%';
INSERT INTO station.tbnursemaintainedroom (idnum, roomid)
SELECT idnum, 'R037' FROM patient_data.tbpatient WHERE idnum::text COLLATE "C" LIKE 'ST%';
INSERT INTO station.tbnewbornregistration (idnum, admissiontype, lastname, firstname, middlename, gender,
                                           admissiondatetime, nameofmother, motheridnum, status)
SELECT 'NS' || lpad(n::text, 6, '0'), 'NB', 'SOAKREQ', 'BABY ' || n, '', 'M', localtimestamp - make_interval(mins => n),
       'SOAKREQ, MOTHER', 'C0000040', 'P'
FROM generate_series(1, 5 * current_setting('soak.n')::int) n;
UPDATE station.tbnurchargeslip SET chargeslip = greatest(chargeslip, 900000000);
INSERT INTO billing.tbassessmentnum (assessmentnum) SELECT 1 WHERE NOT EXISTS (SELECT 1 FROM billing.tbassessmentnum);
ANALYZE;
SQL
}

# The server's processor time so far (every process of the cluster), in seconds.
server_cpu() {
  local datadir pid tick=$(getconf CLK_TCK)
  datadir="$(value -d postgres -c 'SHOW data_directory')"
  pid="$(head -n1 "$datadir/postmaster.pid" 2>/dev/null || true)"
  [ -n "$pid" ] || { echo 0; return; }
  { echo "$pid"; pgrep -P "$pid" || true; } | while read -r p; do
    awk '{ sub(/^.*\) /, ""); print $12 + $13 }' "/proc/$p/stat" 2>/dev/null || true
  done | awk -v t="$tick" '{ s += $1 } END { printf "%.2f", s / t }'
}

# run NAME SECONDS [FAULT_SQL [KINDS]]: one soak on a fresh copy, of the whole
# mix or of the kinds of save named; leaves its table in $out/NAME.txt, its
# status in $out/NAME.rc.
run() {
  local name="$1" secs="$2" fault="${3:-}" kinds="${4:-}"
  local db="soak_${name}_$$" victim=""
  dbs+=("$db")
  admin -d postgres -c "CREATE DATABASE $db TEMPLATE $base" >/dev/null
  if [ "$kill" = 1 ] && [ "$name" = clean ]; then
    # One more workstation, saving charge slips only, whose saves hang at
    # their first bill row: it is ended there.
    victim=$((stations + 1))
    stations=$victim fixture "$db"
    admin -d "$db" >/dev/null <<SQL
CREATE FUNCTION public.soak_hang() RETURNS trigger LANGUAGE plpgsql AS \$f\$
BEGIN IF NEW.userid = 'S$(printf %02d "$victim")' THEN PERFORM pg_sleep(600); END IF; RETURN NEW; END \$f\$;
CREATE TRIGGER soak_hang BEFORE INSERT ON billing.tbbilldailybill FOR EACH ROW EXECUTE FUNCTION public.soak_hang();
SQL
  else
    fixture "$db"
  fi
  [ -z "$fault" ] || admin -d "$db" -c "$fault" >/dev/null
  local interval; interval="$(awk -v n="$stations" -v r="$rate" 'BEGIN { printf "%d", n * 1000 / r }')"
  local cpu0 t0; cpu0="$(server_cpu)"; t0="$(date +%s.%N)"
  local pids=()
  for i in $(seq "$stations"); do
    PGDATABASE="$db" "$bench" "$i" "$secs" "$interval" $kinds >"$out/$name.station$i" 2>"$out/$name.err$i" &
    pids+=($!)
  done
  if [ -n "$victim" ]; then
    # Its session notices a vanished workstation within a second, as a
    # server set up for it does; it would otherwise sleep on holding its locks.
    PGOPTIONS="$PGOPTIONS -c client_connection_check_interval=1000" PGDATABASE="$db" \
      "$bench" "$victim" "$secs" 200 charge_slip >"$out/$name.victim" 2>&1 &
    local vpid=$! waited=0
    until [ "$(value -d "$db" -c "SELECT count(*) FROM pg_stat_activity WHERE usename = 'soak$(printf %02d "$victim")' AND wait_event = 'PgSleep'")" = 1 ]; do
      sleep 0.2; waited=$((waited + 1))
      (( waited < 150 )) || break
    done
    kill -9 "$vpid" 2>/dev/null || true
    wait "$vpid" 2>/dev/null || true
    echo "workstation $victim ended (kill -9) in the middle of its save, $((waited / 5)) s after the start" >"$out/$name.killed"
  fi
  local failed_stations=0
  for p in "${pids[@]}"; do wait "$p" || failed_stations=$((failed_stations + 1)); done
  local cpu1 t1; cpu1="$(server_cpu)"; t1="$(date +%s.%N)"
  check "$name" "$db" "$failed_stations" "$(awk -v a="$cpu0" -v b="$cpu1" -v s="$t0" -v e="$t1" \
      'BEGIN { printf "%.2f s over %.1f s = %.1f %% of one core", b - a, e - s, 100 * (b - a) / (e - s) }')" "$victim"
}

# check NAME DB FAILED_STATIONS CPU_TEXT VICTIM: the table, and whether it passes.
check() {
  local name="$1" db="$2" failed_stations="$3" cpu="$4" victim="$5"
  local f="$out/$name.txt" status=0
  cat "$out/$name".station* | awk '
    $1 == "save" { t[$2] += $3; c[$2] += $4; r[$2] += $5; x[$2] += $6 }
    $1 == "ticks" { ticks += $2; tf += $3; ms += $4; if ($5 > slow) slow = $5 }
    END {
      for (k in t) printf "saves %-12s tried %6d  committed %6d  refused %5d  failed %5d\n", k, t[k], c[k], r[k], x[k]
      printf "monitor ticks %d, failed %d, %.2f ms a tick on average, slowest %.1f ms\n", ticks, tf, ticks ? ms / ticks : 0, slow
    }' | sort >"$f"
  local errors; errors="$(cat "$out/$name".station* | awk '$1 == "error" { n = $2; $1 = ""; $2 = ""; sub(/^  /, ""); e[$0] += n }
      END { for (k in e) printf "  %6d  %s\n", e[k], k }' | sort -rn)"
  local failed; failed="$(awk '$1 == "saves" { s += $10 } END { print s + 0 }' "$f")"
  local committed; committed="$(awk '$1 == "saves" { s += $6 } END { print s + 0 }' "$f")"
  # Every slip of the charge admission: its bills, stock card and log-book
  # rows as posted (an issue is negative on the stock card; a revocation adds
  # the opposite rows), and who wrote it; the
  # order, request, transcription and nursing rows of the other admission.
  local checks; checks="$(value -d "$db" -F ' ' <<'SQL'
WITH slips AS (
    SELECT s.refnum,
           (SELECT count(*) FROM billing.tbbilldailybill b WHERE b.refnum = s.refnum AND b.quantity > 0) AS bills,
           (SELECT count(*) FROM inventory.tbinvstockcard c WHERE c.refnum = s.refnum AND c.quantity < 0) AS stock,
           (SELECT count(*) FROM station.tbnurselogbook l WHERE l.referencenum = s.refnum
                AND l.idnum IN ('C0000039', 'A0000001') AND l.revenueid = 'BM' AND l.quantity > 0) AS logs,
           (SELECT count(DISTINCT b.userid) FROM billing.tbbilldailybill b WHERE b.refnum = s.refnum
                AND b.quantity > 0) AS writers
    FROM (SELECT refnum FROM billing.tbbilldailybill WHERE idnum IN ('C0000039', 'A0000001') AND revenueid IN ('BP', 'BM')
          UNION SELECT refnum FROM inventory.tbinvstockcard WHERE idnum IN ('C0000039', 'A0000001') AND locationid = 'BPH'
              AND creditmemonum IS NULL) s),
soakrows AS (
    SELECT * FROM station.tbnurselogbook WHERE idnum IN ('C0000039', 'C0000040') AND userid::text COLLATE "C" ~ '^S[0-9]{2}$'
        AND quantity > 0),
orders AS (
    SELECT l.requestnum, l.userid,
           EXISTS (SELECT 1 FROM billing.tbbilldailybill b WHERE b.idnum = l.idnum AND b.refnum = l.requestnum) AS charged
    FROM soakrows l WHERE l.idnum = 'C0000040' AND l.remarks = 'SOAK'),
requests AS (
    SELECT remarks, count(*) AS lines FROM soakrows
    WHERE idnum = 'C0000040' AND revenueid IN ('PH', 'CS') AND remarks::text COLLATE "C" LIKE 'SOAK S%' GROUP BY remarks),
transcriptions AS (
    SELECT assessnum, count(*) AS lines, count(DISTINCT remarks) AS saves FROM station.tbnursetranscriptionnote
    WHERE idnum = 'C0000040' AND remarks::text COLLATE "C" LIKE 'SOAK S%' GROUP BY assessnum),
doses AS (
    SELECT a.transnum, EXISTS (SELECT 1 FROM station.tbadvmedicineqty q WHERE q.transno = a.transnum) AS complete
    FROM station.tbnurse_administeredmedicines a WHERE a.idnum = 'C0000040' AND a.remarks::text COLLATE "C" LIKE 'SOAK S%'),
reversals AS (
    SELECT 'bill' AS side, refnum, itemid, count(*) FILTER (WHERE quantity < 0) AS revoked, sum(quantity) AS net
    FROM billing.tbbilldailybill WHERE idnum IN ('C0000039', 'A0000001') AND revenueid IN ('BP', 'BM')
    GROUP BY refnum, itemid
    UNION ALL
    SELECT 'stock', refnum, itemid, count(*) FILTER (WHERE quantity > 0), -sum(quantity)
    FROM inventory.tbinvstockcard WHERE idnum IN ('C0000039', 'A0000001') AND locationid = 'BPH'
        AND creditmemonum IS NULL GROUP BY refnum, itemid),
lines AS (
    SELECT c.refnum, c.itemid, -sum(c.quantity) FILTER (WHERE c.quantity < 0) AS issued,
           (SELECT sum(b.quantity) FROM billing.tbbilldailybill b WHERE b.idnum = 'C0000039' AND b.refnum = c.refnum
                AND b.itemid = c.itemid AND b.quantity > 0) AS charged
    FROM inventory.tbinvstockcard c WHERE c.idnum = 'C0000039' AND c.locationid = 'BPH' GROUP BY c.refnum, c.itemid),
stock AS (
    SELECT 5 * 1000000 - (SELECT sum(onhand) FROM inventory.tbinvstock WHERE locationid = 'BPH'
                          AND itemid IN ('BENCH1', 'BENCH2', 'BENCH3', 'BENCH4', 'BENCH5')) AS taken,
           (SELECT -coalesce(sum(quantity), 0) FROM inventory.tbinvstockcard WHERE locationid = 'BPH') AS recorded,
           (SELECT count(*) FROM inventory.tbinvstock WHERE locationid = 'BPH' AND onhand < 0) AS negative),
fluid AS (
    SELECT count(*) AS rows,
           count(*) FILTER (WHERE oral::numeric + parenteral::numeric <> inputtotal::numeric
                            OR urine::numeric + drainage::numeric + others::numeric <> outputtotal::numeric) AS torn
    FROM station.tbnursefluid WHERE idnum = 'C0000040' AND nurseid::text COLLATE "C" ~ '^S[0-9]{2}$'),
notes AS (
    SELECT count(*) AS written, count(*) - count(DISTINCT notes) AS twice
    FROM station.tbnursenotes WHERE idnum = 'C0000040' AND notes COLLATE "C" LIKE 'SOAK S%'),
memos AS (
    SELECT c.creditmemonum, count(*) AS lines, count(DISTINCT c.userid) AS writers,
           (SELECT count(*) FROM inventory.tbpharmacommunication p WHERE p.idnum = 'C0000039'
                AND p.creditmemo = c.creditmemonum AND p.recordstatus = 'P') AS records,
           (SELECT count(*) FROM station.tbbilladjustinfo a WHERE a.idnum = 'C0000039'
                AND a.requestnum = c.creditmemonum) AS adjustments,
           (SELECT count(*) FROM station.tbnurselogbook l WHERE l.idnum = 'C0000039'
                AND l.requestnum = c.creditmemonum AND l.recordstatus = 'X') AS logs
    FROM inventory.tbinvstockcard c WHERE c.idnum = 'C0000039' AND c.creditmemonum IS NOT NULL GROUP BY c.creditmemonum),
-- What stays charged of each issued line (its issue less its revocation)
-- against what came back of it.
comeback AS (
    SELECT refnum, itemid, -coalesce(sum(quantity) FILTER (WHERE creditmemonum IS NULL), 0) AS kept,
           coalesce(sum(quantity) FILTER (WHERE creditmemonum IS NOT NULL), 0) AS back
    FROM inventory.tbinvstockcard WHERE idnum = 'C0000039' AND itemid::text COLLATE "C" LIKE 'BENCH%'
    GROUP BY refnum, itemid),
-- The soak's receipts of released results, by the transaction that wrote them.
receipts AS (
    SELECT r.xmin::text AS tx, count(*) AS n FROM station.tbnurselabrelease r
    WHERE r.stationid = 'DRA' AND r.receivedby::text COLLATE "C" ~ '^S[0-9]{2}$' GROUP BY r.xmin::text),
-- The soak's clinical assessments: a save's tag on every line of it.
assessed AS (
    SELECT refnum, count(*) AS lines, count(DISTINCT remarks) AS saves, count(DISTINCT userid) AS writers
    FROM billing.tbcashassessment WHERE idnum = 'C0000039' AND remarks::text COLLATE "C" LIKE 'SOAK S%'
    GROUP BY refnum),
tagged AS (
    SELECT remarks, count(*) AS lines, count(DISTINCT refnum) AS numbers FROM billing.tbcashassessment
    WHERE idnum = 'C0000039' AND remarks::text COLLATE "C" LIKE 'SOAK S%' GROUP BY remarks),
-- Revocations of the discharge order, by the transaction that wrote them.
dcrrevoked AS (
    SELECT r.xmin::text AS tx, count(*) AS n FROM billing.tbbillhbpsrevocation r
    WHERE r.idnum = 'C0000040' AND r.revokedby::text COLLATE "C" ~ '^S[0-9]{2}$' GROUP BY r.xmin::text),
-- The doctors' saves, in the order they were written (the patient's row is
-- held while each writes its log row).
doctorlogs AS (
    SELECT remarks, row_number() OVER (ORDER BY logid DESC) AS latest FROM station.tbstationlogs
    WHERE idnum = 'C0000040' AND remarks::text COLLATE "C" LIKE '% - DOCTORS' AND userid::text COLLATE "C" ~ '^S[0-9]{2}$'),
-- The fixture's waiting return requests revoked, against their log rows.
requestrevoked AS (
    SELECT p.creditmemo,
           (SELECT count(*) FROM station.tbstationlogs l WHERE l.idnum = 'C0000039'
                AND l.remarks::text COLLATE "C" LIKE 'REVOKED POST RETURN REQUEST:' || p.chargeslip::text || ':' || p.itemid::text || ':'
                    || p.creditmemo::text || ':%') AS logs
    FROM inventory.tbpharmacommunication p WHERE p.idnum = 'C0000039' AND p.creditmemo::text COLLATE "C" LIKE 'SQ%'
        AND p.recordstatus = 'R'),
-- The discharge pools: each patient discharged, moved or sent as a baby at
-- most once, each with its one log row.
discharged AS (
    SELECT p.idnum, p.dcrdate IS NOT NULL AS out,
           (SELECT count(*) FROM station.tbstationlogs l WHERE l.idnum = p.idnum
                AND l.remarks::text COLLATE "C" LIKE 'Discharged patient;%') AS logs
    FROM patient_data.tbpatient p WHERE p.idnum::text COLLATE "C" LIKE 'SD%'),
moved AS (
    SELECT p.idnum, p.roomid::text AS roomid,
           (SELECT count(*) FROM station.tbroomtransferrequest r WHERE r.idnum = p.idnum) AS moves,
           (SELECT count(*) FROM station.tbnursemaintainedroom m WHERE m.idnum = p.idnum AND m.recordstatus = 'A') AS open
    FROM patient_data.tbpatient p WHERE p.idnum::text COLLATE "C" LIKE 'ST%'),
babies AS (
    SELECT r.idnum, r.firstname, r.admissiondatetime::date AS day,
           (SELECT count(*) FROM station.tbstationlogs l WHERE l.idnum = r.idnum
                AND l.remarks::text COLLATE "C" LIKE 'NEW BORN ENTRY: %') AS logs
    FROM station.tbnewbornregistration r WHERE r.motheridnum = 'C0000040' AND r.lastname = 'SOAK'),
babyrevoked AS (
    SELECT r.idnum, r.status = 'R' AS revoked,
           (SELECT count(*) FROM station.tbstationlogs l WHERE l.idnum = r.idnum
                AND l.remarks::text COLLATE "C" LIKE 'REVOKED NEW BORN ADMISSION REQUEST:%') AS logs
    FROM station.tbnewbornregistration r WHERE r.idnum::text COLLATE "C" LIKE 'NS%')
SELECT (SELECT count(*) FROM slips),
       (SELECT count(*) FROM slips WHERE writers > 1),
       (SELECT count(*) FROM slips WHERE NOT (bills = 3 AND stock = 2 AND logs = 1)),
       (SELECT count(DISTINCT requestnum) FROM orders),
       (SELECT count(*) FROM (SELECT requestnum FROM soakrows GROUP BY requestnum
                              HAVING count(DISTINCT userid) > 1
                                  OR count(DISTINCT remarks) FILTER (WHERE remarks::text COLLATE "C" LIKE 'SOAK S%') > 1) d),
       (SELECT count(DISTINCT requestnum) FROM orders WHERE NOT charged),
       (SELECT (taken - recorded)::bigint FROM stock),
       (SELECT negative FROM stock),
       (SELECT count(*) FROM (SELECT counter, value FROM station.tbnurchargeslipissued GROUP BY 1, 2 HAVING count(*) > 1) d),
       (SELECT count(*) FROM requests),
       (SELECT count(*) FROM requests WHERE lines <> 2),
       (SELECT count(*) FROM (SELECT referencenum FROM soakrows WHERE coalesce(referencenum, '') <> ''
                              GROUP BY referencenum HAVING count(DISTINCT userid) > 1) d),
       (SELECT count(*) FROM transcriptions),
       (SELECT count(*) FROM transcriptions WHERE saves > 1 OR assessnum IS NULL),
       (SELECT count(*) FROM transcriptions WHERE lines <> 2 * saves),
       (SELECT count(*) FROM doses),
       (SELECT count(*) FROM doses WHERE NOT complete),
       trim_scale((SELECT coalesce(sum(qtyadministered), 0) FROM station.tbnurselogbook WHERE idnum = 'C0000040'
                       AND revenueid = 'PH' AND itemid::text COLLATE "C" LIKE 'BENCH%')
                  - (SELECT coalesce(sum(quantity), 0) FROM station.tbnurse_administeredmedicines
                     WHERE idnum = 'C0000040' AND drugid::text COLLATE "C" LIKE 'BENCH%')),
       (SELECT count(*) FROM station.tbnursevitalsigns WHERE idnum = 'C0000040' AND ninitial::text COLLATE "C" ~ '^S[0-9]{2}$'),
       (SELECT written FROM notes), (SELECT twice FROM notes),
       (SELECT rows FROM fluid), (SELECT torn FROM fluid),
       (SELECT coalesce(sum(revoked), 0) FROM reversals WHERE side = 'bill'),
       (SELECT count(*) FROM reversals WHERE revoked > 1 OR net < 0),
       (SELECT count(*) FROM lines WHERE issued > coalesce(charged, 0)),
       (SELECT count(*) FROM memos), (SELECT count(*) FROM memos WHERE writers > 1),
       (SELECT count(*) FROM memos WHERE NOT (records = lines AND adjustments = lines AND logs = lines))
       + abs((SELECT count(*) FROM billing.tbbilldailybill WHERE idnum = 'C0000039' AND revenueid = 'PC')
             - (SELECT coalesce(sum(lines), 0) FROM memos)),
       (SELECT count(*) FROM comeback WHERE back > kept),
       (SELECT coalesce(sum(n), 0) FROM receipts),
       (SELECT count(*) FROM receipts x WHERE NOT EXISTS (SELECT 1 FROM station.tbstationlogs l
            WHERE l.xmin::text = x.tx AND l.remarks = 'PX Lab Results Received.')),
       (SELECT count(*) FROM tagged),
       (SELECT count(*) FROM assessed WHERE saves > 1 OR writers > 1),
       (SELECT count(*) FROM tagged WHERE numbers > 1 OR lines <> 2),
       (SELECT coalesce(sum(n), 0) FROM dcrrevoked),
       (SELECT count(*) FROM dcrrevoked x WHERE n > 1 OR NOT EXISTS (SELECT 1 FROM station.tbstationlogs l
            WHERE l.xmin::text = x.tx AND l.remarks::text COLLATE "C" LIKE 'REVOKED DISCHARGE ORDER: %'))
       + (SELECT count(*) FROM station.tbstationlogs l WHERE l.idnum = 'C0000040'
              AND l.remarks::text COLLATE "C" LIKE 'REVOKED DISCHARGE ORDER: %' AND l.userid::text COLLATE "C" ~ '^S[0-9]{2}$'
              AND NOT EXISTS (SELECT 1 FROM dcrrevoked x WHERE x.tx = l.xmin::text)),
       (SELECT count(*) FROM doctorlogs),
       -- The second slot as the latest save wrote it.
       (SELECT count(*) FROM doctorlogs d, patient_data.tbpatient p WHERE d.latest = 1 AND p.idnum = 'C0000040'
            AND split_part(d.remarks, ',', 2) IS DISTINCT FROM coalesce(btrim(p.attendingdr2::text), '')),
       (SELECT count(*) FROM requestrevoked),
       (SELECT count(*) FROM requestrevoked WHERE logs <> 1)
       + (SELECT count(*) FROM station.tbstationlogs l WHERE l.idnum = 'C0000039'
              AND l.remarks::text COLLATE "C" LIKE 'REVOKED POST RETURN REQUEST:SQS%' AND NOT EXISTS (
                  SELECT 1 FROM inventory.tbpharmacommunication p WHERE p.idnum = 'C0000039' AND p.recordstatus = 'R'
                      AND l.remarks::text COLLATE "C" LIKE 'REVOKED POST RETURN REQUEST:' || p.chargeslip::text || ':' || p.itemid::text || ':'
                          || p.creditmemo::text || ':%')),
       (SELECT count(*) FROM discharged WHERE out),
       (SELECT count(*) FROM discharged WHERE (out AND logs <> 1) OR (NOT out AND logs > 0)),
       (SELECT count(*) FROM station.tbnursedischargenotice WHERE idnum::text COLLATE "C" LIKE 'SC%'
            AND cleardate IS NOT NULL),
       (SELECT count(*) FROM moved WHERE moves > 0),
       (SELECT count(*) FROM moved WHERE moves > 1 OR (moves = 1 AND (roomid <> 'R037' OR open > 0))
            OR (moves = 0 AND roomid <> 'R038')),
       (SELECT count(*) FROM babies),
       (SELECT count(*) FROM babies WHERE logs <> 1)
       + (SELECT count(*) FROM (SELECT firstname, day FROM babies GROUP BY 1, 2 HAVING count(*) > 1) d),
       (SELECT count(*) FROM babyrevoked WHERE revoked),
       (SELECT count(*) FROM babyrevoked WHERE (revoked AND logs <> 1) OR (NOT revoked AND logs > 0))
SQL
)"
  read -r slips dupslips badslips orderreqs dupreq uncharged unrecorded negative dupissued \
    requests badrequests dupref transcr duptranscr badtranscr doses baddoses doseoff vitals notes notestwice \
    fluidrows fluidtorn revoked revokedtwice overissued memos dupmemos badmemos overreturned \
    receipts unlogged assessments dupassess badassess dcrrevokes baddcr doctorsaves lostdoctors \
    requestrevokes badrequestrevokes discharges baddischarges clearances moves badmoves babies badbabies \
    babyrevokes badbabyrevokes <<<"$checks"
  # What the workstations say they did against what the pools show: a
  # patient discharged, cleared, moved or a request revoked twice over counts
  # twice on their side only.
  said() { awk -v k="$1" '$1 == "saves" && $2 == k { print $6 }' "$f"; }
  local unmatched=0 kind shown
  for kind in discharge:$discharges clearance:$clearances room_move:$moves newborn:$babies newborn_revoke:$babyrevokes; do
    shown="$(said "${kind%%:*}")"
    [ "${shown:-0}" = "${kind#*:}" ] || unmatched=$((unmatched + 1))
  done
  {
    echo "soak run \"$name\": $stations stations, ${seconds_of[$name]} s, scale $scale, $rate saves a second in all"
    cat "$f"
    echo "saves that were neither committed nor refused with the window's message: $failed"
    echo "charge slips written: $slips; duplicate numbers: $dupslips; incomplete (bills, stock card, log book): $badslips"
    echo "order requests written: $orderreqs; without their direct charge: $uncharged"
    echo "pharmacy and supply requests written: $requests; incomplete (not both lines): $badrequests"
    echo "duplicate request numbers: $dupreq; duplicate reference numbers: $dupref"
    echo "transcriptions written: $transcr; duplicate numbers: $duptranscr; incomplete: $badtranscr"
    echo "doses administered: $doses; without their quantity entry: $baddoses; administered against the requests off by: $doseoff"
    echo "vital sign sets: $vitals; nurse's notes: $notes (saved twice: $notestwice); intake and output columns: $fluidrows (totals not matching: $fluidtorn)"
    echo "charge lines revoked: $revoked; revoked twice or beyond what was posted: $revokedtwice"
    echo "stock taken without its stock card row: $unrecorded; items below zero: $negative; lines issued beyond their charge: $overissued"
    echo "slip numbers issued twice: $dupissued"
    echo "credit memos written: $memos; duplicate numbers: $dupmemos; incomplete (stock card, record, bill, adjustment, log book): $badmemos"
    echo "issued lines returned beyond what stays charged (returned or revoked twice over): $overreturned"
    echo "laboratory results received: $receipts; receipts without their log row: $unlogged"
    echo "clinical assessments written: $assessments; duplicate numbers: $dupassess; incomplete or split: $badassess"
    echo "discharge orders revoked: $dcrrevokes; without their log row, or revoked twice: $baddcr"
    echo "doctors saved: $doctorsaves; the latest save not what the patient keeps: $lostdoctors"
    echo "return requests revoked: $requestrevokes; without their one log row, or logged unrevoked: $badrequestrevokes"
    echo "patients discharged: $discharges; without their one log row: $baddischarges; notices cleared: $clearances"
    echo "patients moved to their maintained room: $moves; moved twice, elsewhere or with the room left open: $badmoves"
    echo "newborn requests sent: $babies; sent twice or without their one log row: $badbabies"
    echo "newborn requests revoked: $babyrevokes; without their one log row, or logged unrevoked: $badbabyrevokes"
    echo "kinds whose committed saves differ from what the database shows: $unmatched"
    echo "server CPU: $cpu"
    [ "$failed_stations" = 0 ] || echo "workstations that ended with an error: $failed_stations"
    if [ -n "$victim" ]; then
      cat "$out/$name.killed"
      local who; who="S$(printf %02d "$victim")"
      # Its server process is gone by now: what it had written was rolled back.
      echo "rows of the killed workstation left: $(value -d "$db" -c "SELECT (SELECT count(*) FROM billing.tbbilldailybill WHERE userid = '$who') + (SELECT count(*) FROM station.tbnurselogbook WHERE userid = '$who') + (SELECT count(*) FROM pg_stat_activity WHERE usename = 'soak${who#S}')")"
    fi
    echo "errors by text:"
    [ -n "$errors" ] && echo "$errors" || echo "  none"
  } >"$f.table"
  if [ "$dupslips$dupreq$dupissued$dupref$duptranscr$notestwice" != 000000 ] \
     || [ "$badslips$uncharged$badrequests$badtranscr$baddoses$fluidtorn" != 000000 ] \
     || [ "$unrecorded$negative$overissued$revokedtwice" != 0000 ] || [ "$doseoff" != 0 ] \
     || [ "$dupmemos$badmemos$overreturned$unlogged" != 0000 ] \
     || [ "$dupassess$badassess$baddcr$lostdoctors$badrequestrevokes" != 00000 ] \
     || [ "$baddischarges$badmoves$badbabies$badbabyrevokes$unmatched" != 00000 ] \
     || [ "$failed" != 0 ] || [ "$failed_stations" != 0 ] || [ "$committed" = 0 ]; then
    status=1
  fi
  if [ -n "$victim" ] && ! grep -q "rows of the killed workstation left: 0$" "$f.table"; then status=1; fi
  echo "$status" >"$out/$name.rc"
  echo "$dupslips $badslips" >"$out/$name.caught"
}

declare -A seconds_of
seconds_of[clean]="$seconds"
run clean "$seconds"
cat "$out/clean.txt.table"
status="$(cat "$out/clean.rc")"
[ "$status" = 0 ] && echo "soak: passed" || echo "soak: FAILED" >&2

if [ "$faults" = 1 ]; then
  fault_secs=$(( seconds / 2 > 5 ? seconds / 2 : 5 ))
  # Each stock card row of a charge slip written at once in a transaction of
  # its own, and every slip's service line then refused: the stock rows stay.
  split="CREATE EXTENSION IF NOT EXISTS dblink;
CREATE FUNCTION public.soak_split() RETURNS trigger LANGUAGE plpgsql AS \$f\$
DECLARE cols text;
BEGIN
    SELECT string_agg(quote_ident(attname), ', ' ORDER BY attnum) INTO cols FROM pg_attribute
    WHERE attrelid = 'inventory.tbinvstockcard'::regclass AND attnum > 0 AND NOT attisdropped AND attgenerated = '';
    PERFORM public.dblink_exec(format('host=%s dbname=%s user=%s', split_part(current_setting('unix_socket_directories'), ',', 1),
                                      current_database(), '$NURSE_TEST_ADMIN'),
                               format('SET soak.nested = on; INSERT INTO inventory.tbinvstockcard (%s) OVERRIDING SYSTEM VALUE '
                                      'SELECT %s FROM json_populate_record(NULL::inventory.tbinvstockcard, %L)',
                                      cols, cols, row_to_json(NEW)));
    RETURN NULL;
END \$f\$;
CREATE TRIGGER soak_split BEFORE INSERT ON inventory.tbinvstockcard FOR EACH ROW
    WHEN (current_setting('soak.nested', true) IS DISTINCT FROM 'on') EXECUTE FUNCTION public.soak_split();
CREATE FUNCTION public.soak_refuse() RETURNS trigger LANGUAGE plpgsql AS \$f\$
BEGIN RAISE EXCEPTION 'the service line was refused'; END \$f\$;
CREATE TRIGGER soak_refuse BEFORE INSERT ON billing.tbbilldailybill FOR EACH ROW
    WHEN (NEW.revenueid = 'BM') EXECUTE FUNCTION public.soak_refuse();
ALTER FUNCTION public.soak_split() SECURITY DEFINER;"
  # The slip counter read, then written, without the row's lock, by the
  # run's first two takes: the first reads the counter, counts itself in on a
  # sequence (seen by every session at once, outside any transaction) and
  # waits for a second take to count in, which has read the counter too; only
  # then do both write. A station waits in its take, so the two are two
  # stations, and they draw the same number whatever the timing. Each checks
  # that the number is unused before its save; two saves drawn at once pass
  # that check when they overlap, and here they always do: each waits at its
  # first row until the other has reached its own. Every later take waits
  # until the two have written, then takes its number with the lock (the
  # program's own function, set aside), so none gets that number. Every
  # station makes at least one save, so the second take always comes; the
  # bound of 120 s only ends a run of one station.
  nolock="ALTER FUNCTION station.nurse_take_slip_counter(text) RENAME TO soak_take_locked;
ALTER FUNCTION station.soak_take_locked(text) SET SCHEMA public;
CREATE SEQUENCE public.soak_drawn;
CREATE SEQUENCE public.soak_written;
CREATE SEQUENCE public.soak_posting;
CREATE TABLE public.soak_pair (dbuser text PRIMARY KEY);
CREATE FUNCTION public.soak_count(p_sequence regclass) RETURNS bigint LANGUAGE plpgsql AS \$f\$
DECLARE n bigint;
BEGIN
    EXECUTE format('SELECT CASE WHEN is_called THEN last_value ELSE 0 END FROM %s', p_sequence) INTO n;
    RETURN n;
END \$f\$;
CREATE FUNCTION public.soak_wait(p_sequence regclass) RETURNS void LANGUAGE plpgsql AS \$f\$
BEGIN
    FOR i IN 1..2400 LOOP
        EXIT WHEN public.soak_count(p_sequence) >= 2;
        PERFORM pg_sleep(0.05);
    END LOOP;
END \$f\$;
CREATE FUNCTION station.nurse_take_slip_counter(p_counter text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER AS \$f\$
DECLARE v integer;
BEGIN
    IF upper(btrim(coalesce(p_counter, ''))) = 'CHARGESLIP' AND public.soak_count('public.soak_drawn') < 2 THEN
        SELECT chargeslip INTO v FROM station.tbnurchargeslip;
        IF nextval('public.soak_drawn') <= 2 THEN
            PERFORM public.soak_wait('public.soak_drawn');
            UPDATE station.tbnurchargeslip SET chargeslip = v + 1;
            INSERT INTO public.soak_pair VALUES (session_user) ON CONFLICT DO NOTHING;
            PERFORM nextval('public.soak_written');
            RETURN v;
        END IF;
    END IF;
    PERFORM public.soak_wait('public.soak_written');
    RETURN public.soak_take_locked(p_counter);
END \$f\$;
CREATE FUNCTION public.soak_meet_at_first_row() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS \$f\$
BEGIN
    IF current_setting('soak.met', true) IS DISTINCT FROM 'on'
       AND EXISTS (SELECT 1 FROM public.soak_pair WHERE dbuser = session_user) THEN
        PERFORM set_config('soak.met', 'on', true);
        PERFORM nextval('public.soak_posting');
        PERFORM public.soak_wait('public.soak_posting');
    END IF;
    RETURN NEW;
END \$f\$;
CREATE TRIGGER soak_meet BEFORE INSERT ON inventory.tbinvstockcard FOR EACH ROW
    EXECUTE FUNCTION public.soak_meet_at_first_row();
CREATE TRIGGER soak_meet BEFORE INSERT ON station.tbnurselogbook FOR EACH ROW
    EXECUTE FUNCTION public.soak_meet_at_first_row();"
  kill=0
  for fault in $fault_list; do
    seconds_of[$fault]="$fault_secs"
    sql="$split"; [ "$fault" = nolock ] && sql="$nolock"
    # Both faults are in the charge slip's save: the stations make only those.
    run "$fault" "$fault_secs" "$sql" charge_slip
    echo
    echo "--- with a fault made on purpose: $fault"
    cat "$out/$fault.txt.table"
    read -r dup bad <"$out/$fault.caught"
    caught=$bad; [ "$fault" = nolock ] && caught=$dup
    if [ "$caught" = 0 ]; then
      echo "soak: the fault \"$fault\" was NOT caught" >&2
      status=1
    else
      echo "soak: the fault \"$fault\" was caught ($caught slips)"
    fi
  done
fi
exit "$status"
