#!/usr/bin/env bash
# Runs fuzz targets built with -DQUELTA_FUZZ=ON, each for a set time, one after the other (make fuzz):
#   tests/fuzz/run.sh BUILD_DIR SECONDS TARGET...        (TARGET: IniFile_fuzz, DataHora_fuzz, ...)
# Each starts from its kept corpus, tests/fuzz/corpus/<unit>/, which it only reads; the inputs it adds go to
# BUILD_DIR/fuzz/corpus/<unit>/ and are reused by the next run. An input that crashes or breaks a property is
# saved as BUILD_DIR/fuzz/findings/<target>-crash-<hash>; the log of each run is BUILD_DIR/fuzz/<target>.log.
# Exit code 1 when any target found something (the others still run).
set -uo pipefail

if (($# < 3)); then
  echo "usage: $0 BUILD_DIR SECONDS TARGET..." >&2
  exit 2
fi
build=$1
seconds=$2
shift 2
here=$(cd "$(dirname "$0")" && pwd)
out=$build/fuzz
mkdir -p "$out/findings"

failed=()
for target in "$@"; do
  unit=${target%_fuzz}
  mkdir -p "$out/corpus/$unit"
  options=(-max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1
           -artifact_prefix="$out/findings/$target-")
  [[ -f $here/$unit.dict ]] && options+=(-dict="$here/$unit.dict")
  echo "== $target: $seconds s"
  if "$build/bin/$target" "${options[@]}" "$out/corpus/$unit" "$here/corpus/$unit" >"$out/$target.log" 2>&1; then
    grep -E '^Done [0-9]+ runs|stat::new_units_added' "$out/$target.log" | tr '\n' ' '
    echo
  else
    failed+=("$target")
    grep -E -A20 'property broken|ERROR: (AddressSanitizer|UndefinedBehaviorSanitizer|libFuzzer)|runtime error' \
      "$out/$target.log" | head -40
    echo "   log: $out/$target.log; findings: $(ls "$out/findings" | grep "^$target-" | tr '\n' ' ')"
  fi
done

if ((${#failed[@]})); then
  echo "Findings in: ${failed[*]}" >&2
  exit 1
fi
echo "No findings."
