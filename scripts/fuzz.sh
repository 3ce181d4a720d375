#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time on a scratch copy of its committed
# corpus (fuzz/corpus/<target>), and reports the executions each one made.
# Usage: scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]
set -euo pipefail

build=$(cd "${1:?build folder}" && pwd)
seconds=${2:?seconds per target}
shift 2
root=$(cd "$(dirname "$0")/.." && pwd)
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in "$root"/fuzz/corpus/*/; do targets+=("$(basename "$d")"); done
fi

status=0
for t in "${targets[@]}"; do
  work="$build/fuzz-work/$t"
  mkdir -p "$work/corpus" "$work/findings"
  log="$work/log.txt"
  # New inputs go to the scratch corpus, crash inputs to findings; the committed corpus is only read.
  if (cd "$work/findings" && "$build/fuzz/fuzz_$t" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 "$work/corpus" "$root/fuzz/corpus/$t" \
      >"$log" 2>&1); then
    execs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo '?')
    echo "fuzz $t: $execs executions, no finding"
  else
    echo "fuzz $t: FINDING, see $log and $work/findings"
    status=1
  fi
done
exit $status
