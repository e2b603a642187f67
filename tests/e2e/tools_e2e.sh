#!/usr/bin/env bash
# The user's tools as programs: lanterna-demo writes the demo show into a
# fresh folder, lanterna-snap turns its first slide into a PNG and that
# PNG back into the same slide; wrong use gives exit codes 1 and 2.
set -euo pipefail
demo="$1" snap="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

"$demo" "$work/" || fail "lanterna-demo"
for f in DEMO.000 DEMO.001 DEMO.002 DEMO.003 DEMO.004 DEMO.005; do
    [ "$(stat -c %s "$work/$f")" = 16384 ] || fail "$f is not 16384 bytes"
done
[ "$(stat -c %s "$work/DEMO.TIT")" = 248 ] || fail "DEMO.TIT is not 248 bytes"
[ "$(stat -c %s "$work/DEMO.INX")" = 1794 ] || fail "DEMO.INX is not one page"
[ "$(wc -l < "$work/DEMO.CLR")" = 6 ] || fail "DEMO.CLR has not six lines"

"$snap" export "$work/DEMO.000" "$work/first.png" --colour 14 || fail "export"
"$snap" import "$work/first.png" "$work/AGAIN.000" || fail "import"
cmp "$work/DEMO.000" "$work/AGAIN.000" || fail "the slide came back different"

set +e
"$snap" >/dev/null 2>&1; [ $? = 1 ] || fail "no arguments is not exit code 1"
"$snap" export "$work/NONE.000" "$work/x.png" 2>/dev/null; [ $? = 2 ] || fail "missing slide is not 2"
"$demo" "$work/missing" 2>/dev/null; [ $? = 2 ] || fail "missing folder is not 2"
echo "ok"
