#!/usr/bin/env bash
# lmdtool show --json over a fleet of 1,000 configuration files in one process: files per
# second, best of five runs. Usage: bench/show_fleet.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${BUILD_DIR:-$root/build}}"
tool="$build/bin/lmdtool"
fleet="$(mktemp -d)"
trap 'rm -rf "$fleet"' EXIT
sources=("$root/tests/data/edited.L47" "$root/tests/data/edited.D47" "$root/tests/data/erased.L47")
for band in 0 1 2 3 4 5 6 7 8; do
    "$tool" new --model lmd470 --band "$band" -o "$fleet/new$band.L47"
    sources+=("$fleet/new$band.L47")
done
for i in $(seq 1 1000); do
    src="${sources[$((i % ${#sources[@]}))]}"
    cp "$src" "$fleet/radio$i.${src##*.}"
done
files=("$fleet"/radio*)
best=0
for run in 1 2 3 4 5; do
    start=$(date +%s%N)
    "$tool" show --json "${files[@]}" > /dev/null
    end=$(date +%s%N)
    rate=$(( ${#files[@]} * 1000000000 / (end - start) ))
    [ "$rate" -gt "$best" ] && best=$rate
done
echo "lmdtool show --json: ${#files[@]} files, best of 5: $best files/s"
