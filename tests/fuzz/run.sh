#!/usr/bin/env bash
# Runs fuzz harnesses of a fuzz build, in parallel, each from its seed corpus.
#
#   bash tests/fuzz/run.sh BUILD SECONDS [NAME...]
#
# BUILD is the fuzz build folder (tests/fuzz/fuzz_NAME in it), SECONDS the
# time of each harness; no NAME runs them all. New inputs found go to
# ORLUN_FUZZ_CORPUS/NAME (BUILD/fuzz-corpus by default), never into the
# seeds, and are fuzzed again by the next run; an input that crashes or
# breaks a promise is kept in BUILD/fuzz-artifacts/ and the run fails.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$1
seconds=$2
shift 2
names=("$@")
if [ ${#names[@]} -eq 0 ]; then
  for f in "$here"/*_fuzz.cpp; do
    n=$(basename "$f" _fuzz.cpp)
    names+=("$n")
  done
fi

artifacts=$build/fuzz-artifacts
logs=$build/fuzz-logs
mkdir -p "$artifacts" "$logs"
pids=()
for n in "${names[@]}"; do
  exe=$build/tests/fuzz/fuzz_$n
  if [ ! -x "$exe" ]; then
    echo "fuzz: no harness $n ($exe)" >&2
    exit 2
  fi
  work=${ORLUN_FUZZ_CORPUS:-$build/fuzz-corpus}/$n
  mkdir -p "$work"
  "$exe" -max_total_time="$seconds" -timeout=20 -print_final_stats=1 \
    -artifact_prefix="$artifacts/$n-" "$work" "$here/corpus/$n" >"$logs/$n.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!names[@]}"; do
  n=${names[$i]}
  if wait "${pids[$i]}"; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$logs/$n.log")
    echo "fuzz $n: ${runs:-?} runs in ${seconds}s, no fault"
  else
    failed=1
    echo "fuzz $n: FAILED (log $logs/$n.log, input in $artifacts)" >&2
    grep -a -E -A1 "broken promise|ERROR: AddressSanitizer|ERROR: LeakSanitizer|runtime error" \
      "$logs/$n.log" | head -12 >&2 || true
  fi
done
exit $failed
