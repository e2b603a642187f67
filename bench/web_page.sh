#!/usr/bin/env bash
# The browser version's figures beside their targets: the page's load to
# the main menu (<= 150 ms, from 127.0.0.1), its idle CPU at the main menu
# (<= 1% of a core) and while a tune plays (<= 5%), the .wasm gzipped
# (<= 400 KB) and the distinct frames of one dissolve (>= 30). They are
# measured by the browser tests (tests/web/web_test.mjs), run here with
# LANTERNA_WEB_BENCH=1, which makes a missed target fail the run.
#
# Usage: bench/web_page.sh [NATIVE_BUILD_DIR]   (default build/web/native)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
[ $# -ge 1 ] && export LANTERNA_NATIVE_BUILD="$(realpath "$1")"
log="$(mktemp)"
trap 'rm -f "$log"' EXIT
status=0
LANTERNA_WEB_BENCH=1 "$root/scripts/web" --test >"$log" 2>&1 || status=1
grep '^figure: ' "$log" | sed 's/^figure: //'
[ $status -eq 0 ] || grep -E '^(FAIL|page error)' "$log" >&2 || true
exit $status
