#!/usr/bin/env bash
# The soak: N workstations (bench_soak), each signed on as its own employee,
# run every monitor and a mix of saves on the generated hospital for a while,
# two shared admissions taking the saves of every station. Then the database
# is checked and one table printed. Fails on any duplicate number, incomplete
# save, stock issued without its record or unexpected error.
#   soak.sh BENCH_SOAK [--stations N] [--seconds S] [--scale S] [--rate SAVES_A_SECOND]
#           [--template DB] [--faults | --fault NAME] [--kill]
# With the tests' PGHOST, NURSE_TEST_ADMIN and NURSE_TEST_TEMPLATE. --template
# names an already generated database to copy (otherwise the test template
# is generated at the scale). --faults runs twice more, with one save made
# non-atomic and with the slip counter taken without its lock, and fails
# unless the checks catch both; --fault split or --fault nolock runs one of
# them. --kill ends one workstation in the middle of
# its save and checks that nothing of that save remains.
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
      case "$2" in split | nolock) faults=1; fault_list="$2" ;; *) echo "soak.sh: unknown fault $2" >&2; exit 2 ;; esac
      shift 2 ;;
    --kill) kill=1; shift ;;
    *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
  esac
done
[[ "$stations" =~ ^[0-9]+$ && "$seconds" =~ ^[0-9]+$ && "$rate" =~ ^[0-9]+(\.[0-9]+)?$ ]] \
  || { echo "soak.sh: stations, seconds and rate are numbers" >&2; exit 2; }
[[ "$scale" =~ ^[0-9]+(\.[0-9]+)?$ ]] || { echo "soak.sh: scale must be a number" >&2; exit 2; }
(( stations >= 1 && stations <= 99 )) || { echo "soak.sh: 1 to 99 stations" >&2; exit 2; }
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
SELECT 'S' || lpad(g::text, 2, '0'), '|1|10|11|12|16|18|21|29' FROM generate_series(1, current_setting('soak.n')::int) g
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
UPDATE station.tbnurchargeslip SET chargeslip = greatest(chargeslip, 900000000);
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

# run NAME SECONDS [FAULT_SQL]: one soak on a fresh copy; leaves its table in $out/NAME.txt, its status in $out/NAME.rc.
run() {
  local name="$1" secs="$2" fault="${3:-}"
  local db="soak_${name}_$$" victim=""
  dbs+=("$db")
  admin -d postgres -c "CREATE DATABASE $db TEMPLATE $base" >/dev/null
  if [ "$kill" = 1 ] && [ "$name" = clean ]; then
    # One more workstation, whose saves hang at their first bill row: it is ended there.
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
    PGDATABASE="$db" "$bench" "$i" "$secs" "$interval" >"$out/$name.station$i" 2>"$out/$name.err$i" &
    pids+=($!)
  done
  if [ -n "$victim" ]; then
    # Its session notices a vanished workstation within a second, as a
    # server set up for it does; it would otherwise sleep on holding its locks.
    PGOPTIONS="$PGOPTIONS -c client_connection_check_interval=1000" PGDATABASE="$db" \
      "$bench" "$victim" "$secs" 200 >"$out/$name.victim" 2>&1 &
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
  # Every slip of the charge admission: its bills, stock card and log-book rows, and who wrote it.
  local checks; checks="$(value -d "$db" -F ' ' <<'SQL'
WITH slips AS (
    SELECT s.refnum,
           (SELECT count(*) FROM billing.tbbilldailybill b WHERE b.refnum = s.refnum) AS bills,
           (SELECT count(*) FROM inventory.tbinvstockcard c WHERE c.refnum = s.refnum) AS stock,
           (SELECT count(*) FROM station.tbnurselogbook l WHERE l.referencenum = s.refnum AND l.idnum = 'C0000039'
                AND l.revenueid = 'BM') AS logs,
           (SELECT count(DISTINCT b.userid) FROM billing.tbbilldailybill b WHERE b.refnum = s.refnum) AS writers
    FROM (SELECT refnum FROM billing.tbbilldailybill WHERE idnum = 'C0000039' AND revenueid IN ('BP', 'BM')
          UNION SELECT refnum FROM inventory.tbinvstockcard WHERE idnum = 'C0000039' AND locationid = 'BPH') s),
orders AS (
    SELECT l.requestnum, l.userid,
           EXISTS (SELECT 1 FROM billing.tbbilldailybill b WHERE b.idnum = l.idnum AND b.refnum = l.requestnum) AS charged
    FROM station.tbnurselogbook l WHERE l.idnum = 'C0000040' AND l.remarks = 'SOAK'),
stock AS (
    SELECT 5 * 1000000 - (SELECT sum(onhand) FROM inventory.tbinvstock WHERE locationid = 'BPH'
                          AND itemid IN ('BENCH1', 'BENCH2', 'BENCH3', 'BENCH4', 'BENCH5')) AS taken,
           (SELECT coalesce(sum(abs(quantity)), 0) FROM inventory.tbinvstockcard WHERE locationid = 'BPH') AS recorded,
           (SELECT count(*) FROM inventory.tbinvstock WHERE locationid = 'BPH' AND onhand < 0) AS negative)
SELECT (SELECT count(*) FROM slips),
       (SELECT count(*) FROM slips WHERE writers > 1),
       (SELECT count(*) FROM slips WHERE NOT (bills = 3 AND stock = 2 AND logs = 1)),
       (SELECT count(DISTINCT requestnum) FROM orders),
       (SELECT count(*) FROM (SELECT requestnum FROM orders GROUP BY requestnum HAVING count(DISTINCT userid) > 1) d),
       (SELECT count(DISTINCT requestnum) FROM orders WHERE NOT charged),
       (SELECT (taken - recorded)::bigint FROM stock),
       (SELECT negative FROM stock),
       (SELECT count(*) FROM (SELECT counter, value FROM station.tbnurchargeslipissued GROUP BY 1, 2 HAVING count(*) > 1) d)
SQL
)"
  read -r slips dupslips badslips requests dupreq uncharged unrecorded negative dupissued <<<"$checks"
  {
    echo "soak run \"$name\": $stations stations, ${seconds_of[$name]} s, scale $scale, $rate saves a second in all"
    cat "$f"
    echo "saves that were neither committed nor refused with the window's message: $failed"
    echo "charge slips written: $slips; duplicate numbers: $dupslips; incomplete (bills, stock card, log book): $badslips"
    echo "order requests written: $requests; duplicate request numbers: $dupreq; without their direct charge: $uncharged"
    echo "stock taken without its stock card row: $unrecorded; items below zero: $negative; numbers issued twice: $dupissued"
    echo "charge revocations: not in this mix"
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
  if [ "$dupslips$dupreq$dupissued" != 000 ] || [ "$badslips$uncharged" != 00 ] || [ "$unrecorded$negative" != 00 ] \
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
  # The slip counter read, then written, without the row's lock; a take
  # waits a moment for another station's take, so that two meet.
  nolock="CREATE OR REPLACE FUNCTION station.nurse_take_slip_counter(p_counter text) RETURNS integer
LANGUAGE plpgsql SECURITY DEFINER AS \$f\$
DECLARE v integer;
BEGIN
    SELECT chargeslip INTO v FROM station.tbnurchargeslip;
    FOR i IN 1..30 LOOP
        PERFORM pg_stat_clear_snapshot();
        EXIT WHEN (SELECT count(*) FROM pg_stat_activity WHERE state = 'active'
                   AND query LIKE '%nurse_take_slip_counter%' AND pid <> pg_backend_pid()) > 0;
        PERFORM pg_sleep(0.1);
    END LOOP;
    PERFORM pg_sleep(0.2);
    UPDATE station.tbnurchargeslip SET chargeslip = v + 1;
    RETURN v;
END \$f\$;"
  kill=0
  for fault in $fault_list; do
    seconds_of[$fault]="$fault_secs"
    sql="$split"; [ "$fault" = nolock ] && sql="$nolock"
    run "$fault" "$fault_secs" "$sql"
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
