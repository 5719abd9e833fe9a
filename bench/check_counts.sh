#!/usr/bin/env bash
# Runs the generator and the benchmark of the actions at two small sizes, in
# databases cloned from the test template, and fails when an action fails or
# its statement count differs between the sizes (a statement per row).
# Durations are printed, never checked.
#   check_counts.sh BENCH_ACTIONS   (with the tests' PGHOST, NURSE_TEST_ADMIN, NURSE_TEST_TEMPLATE)
set -euo pipefail
bench="$1"
generator="$(cd "$(dirname "$0")" && pwd)/generate.sql"
: "${PGHOST:?}" "${NURSE_TEST_ADMIN:?}" "${NURSE_TEST_TEMPLATE:?}"
export PGOPTIONS="-c client_min_messages=warning"
admin() { psql -X -q -v ON_ERROR_STOP=1 -U "$NURSE_TEST_ADMIN" "$@"; }

out="$(mktemp -d)"
dbs=()
cleanup() {
  for db in "${dbs[@]}"; do admin -d postgres -c "DROP DATABASE IF EXISTS $db" >/dev/null 2>&1 || true; done
  rm -rf "$out"
}
trap cleanup EXIT

# The actions' names and statement counts of one run's table.
counts() {
  awk '/^action /{on=1; next} /^\(median/{on=0} on && NF {
         name = substr($0, 1, 42); sub(/ +$/, "", name)
         if ($0 ~ / failed: /) { print name "\tFAILED"; next }
         print name "\t" $(NF-3) }' "$1"
}

# The larger size also runs the load of the workstations briefly.
for run in "0.001 0" "0.004 3"; do
  read -r scale load <<<"$run"
  db="bench_counts_${scale//./_}_$$"
  dbs+=("$db")
  admin -d postgres -c "CREATE DATABASE $db TEMPLATE $NURSE_TEST_TEMPLATE"
  admin -d "$db" -v scale="$scale" -v seed=17 -f "$generator" >/dev/null
  PGDATABASE="$db" "$bench" 1 "$load" >"$out/$scale.txt"
  cat "$out/$scale.txt"
  counts "$out/$scale.txt" >"$out/$scale.counts"
done

status=0
if grep -q "FAILED" "$out"/*.counts; then
  echo "an action failed:" >&2
  grep -h "FAILED" "$out"/*.counts >&2
  status=1
fi
if ! grep -q "^chart open: ordinary patient" "$out/0.001.counts"; then
  echo "the benchmark's table was not read" >&2
  status=1
fi
if ! diff "$out/0.001.counts" "$out/0.004.counts" >&2; then
  echo "statement counts differ between the sizes (above: scale 0.001 < > scale 0.004)" >&2
  status=1
fi
if ! grep -q "of one core" "$out/0.004.txt"; then
  echo "the load of the workstations gave no figure" >&2
  status=1
fi
exit $status
