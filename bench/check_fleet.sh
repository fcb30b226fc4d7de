#!/usr/bin/env bash
# lmdtool check over a fleet of 1,000 configuration files in one process, beside
# lmdtool show --json over the same files: files per second, best of five runs each.
# Usage: bench/check_fleet.sh [BUILD_DIR]
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-${BUILD_DIR:-$root/build}}"
tool="$build/bin/lmdtool"
fleet="$(mktemp -d)"
trap 'rm -rf "$fleet"' EXIT
sources=("$root/tests/data/edited.L47" "$root/tests/data/edited.D47" "$root/tests/data/erased.L47"
         "$root/tests/data/erased.D47")
for band in 0 1 2 3 4 5 6 7 8; do
    "$tool" new --model lmd470 --band "$band" -o "$fleet/new$band.L47"
    sources+=("$fleet/new$band.L47")
done
for band in 0 1 2 3 4; do
    "$tool" new --model lmdd470 --band "$band" -o "$fleet/new$band.D47"
    sources+=("$fleet/new$band.D47")
done
for i in $(seq 1 1000); do
    src="${sources[$((i % ${#sources[@]}))]}"
    cp "$src" "$fleet/radio$i.${src##*.}"
done
files=("$fleet"/radio*)
rate_of() {
    local best=0 start end rate
    for run in 1 2 3 4 5; do
        start=$(date +%s%N)
        "$tool" "$@" "${files[@]}" > /dev/null || true
        end=$(date +%s%N)
        rate=$(( ${#files[@]} * 1000000000 / (end - start) ))
        [ "$rate" -gt "$best" ] && best=$rate
    done
    echo "$best"
}
echo "lmdtool check:       ${#files[@]} files, best of 5: $(rate_of check) files/s"
echo "lmdtool check --json: ${#files[@]} files, best of 5: $(rate_of check --json) files/s"
echo "lmdtool show --json: ${#files[@]} files, best of 5: $(rate_of show --json) files/s"
