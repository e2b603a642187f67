#!/usr/bin/env bash
# The installed programs: `cmake --install` into a scratch DESTDIR lays out
# the usual tree and writes nothing outside it; the tree still works when
# moved; the launcher makes and fills a user's programs' folder from an
# empty HOME, reaches the main menu from another folder, never writes over
# a changed show, and brings the programs up to date after an upgrade;
# --help and --version of the five programs; the manual pages, the desktop
# entry and the AppStream metadata pass their checkers where installed.
#   install_e2e.sh BUILD_DIR VERSION
set -euo pipefail
build="$1" version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

# ---- the install ----------------------------------------------------------
dest="$work/dest" prefix="/opt/lanterna"
mkdir -p "$work/home"
HOME="$work/home" DESTDIR="$dest" cmake --install "$build" --prefix "$prefix" >/dev/null ||
    fail "cmake --install"
outside=$(find "$dest" -mindepth 1 \( -type f -o -type l \) ! -path "$dest$prefix/*")
[ -z "$outside" ] || fail "written outside PREFIX: $outside"
[ -z "$(ls -A "$work/home")" ] || fail "the install wrote into HOME"
tree="$dest$prefix"
for f in bin/lanterna bin/trillo bin/lanterna-snap bin/lanterna-demo bin/lanterna-record \
    lib/lanterna/lanterna; do
    [ -f "$tree/$f" ] && [ -x "$tree/$f" ] || fail "$f is not an installed program"
done
for f in lib/lanterna/folder/GREEN.TST lib/lanterna/folder/DEMO.000 lib/lanterna/folder/DEMO.005 \
    lib/lanterna/folder/DEMO.TIT lib/lanterna/folder/DEMO.CLR lib/lanterna/folder/DEMO.INX \
    lib/lanterna/folder/CANDYBOX.DRA lib/lanterna/folder/TWINKLE.MUS lib/lanterna/folder/MUSICVAL.CFG \
    share/man/man6/lanterna.6.gz share/man/man6/trillo.6.gz share/man/man1/lanterna-snap.1.gz \
    share/man/man1/lanterna-demo.1.gz share/man/man1/lanterna-record.1.gz \
    share/icons/hicolor/scalable/apps/lanterna.svg share/doc/lanterna/README.md; do
    [ -f "$tree/$f" ] || fail "$f is not installed"
done
for size in 16 24 32 48 64 128 256; do
    [ -f "$tree/share/icons/hicolor/${size}x$size/apps/lanterna.png" ] || fail "no $size icon"
done
desktop=$(ls "$tree"/share/applications/*.desktop) || fail "no desktop entry"
metainfo=$(ls "$tree"/share/metainfo/*.metainfo.xml) || fail "no AppStream metadata"
[ "$(basename "$desktop" .desktop)" = "$(basename "$metainfo" .metainfo.xml)" ] ||
    fail "the desktop entry and the metadata have different names"

# The tree works where it lands: moved as a whole.
mv "$tree" "$work/moved"
tree="$work/moved"
desktop="$tree/share/applications/$(basename "$desktop")"
metainfo="$tree/share/metainfo/$(basename "$metainfo")"

# ---- --help and --version ---------------------------------------------------
for p in lanterna trillo lanterna-snap lanterna-demo lanterna-record; do
    out=$(HOME="$work/home" "$tree/bin/$p" --help 2>"$work/err") || fail "$p --help: exit $?"
    [ ! -s "$work/err" ] || fail "$p --help wrote to standard error: $(cat "$work/err")"
    case "$out" in "Usage: $p "*) ;; *) fail "$p --help does not start with its usage" ;; esac
    case "$out" in *"Options:"*"--version"*) ;; *) fail "$p --help lacks its options" ;; esac
    out=$(HOME="$work/home" "$tree/bin/$p" --version 2>"$work/err") || fail "$p --version: exit $?"
    [ "$out" = "$p $version" ] || fail "$p --version says \"$out\""
    [ ! -s "$work/err" ] || fail "$p --version wrote to standard error"
done
[ -z "$(ls -A "$work/home")" ] || fail "--help or --version made a programs' folder"

# ---- the launcher -------------------------------------------------------------
cat >"$work/menu.txt" <<'SCRIPT'
expect 7 37 Main Menu
SCRIPT
start() { # HOME [ARGS...]: the launcher from another folder, to the main menu
    local home="$1" launcher="$tree/bin/lanterna"
    shift
    [ -x "$home/.local/bin/lanterna" ] && launcher="$home/.local/bin/lanterna"
    mkdir -p "$work/elsewhere"
    (cd "$work/elsewhere" && env -u XDG_DATA_HOME -u LANTERNA_HOME HOME="$home" \
        LANTERNA_FRONTEND=headless LANTERNA_SCRIPT="$work/menu.txt" "$launcher" "$@")
}
home="$work/home"
folder="$home/.local/share/lanterna"
start "$home" >/dev/null 2>&1 || fail "the launcher did not reach the main menu"
for f in lanterna trillo GREEN.TST DEMO.000 DEMO.005 DEMO.TIT DEMO.CLR DEMO.INX SODA.DRA \
    FRERE.MUS MUSICVAL.CFG; do
    [ -f "$folder/$f" ] || fail "$f is not in the new programs' folder"
done
cmp -s "$folder/lanterna" "$tree/lib/lanterna/lanterna" || fail "the folder's program differs"
[ -z "$(ls -A "$work/elsewhere")" ] || fail "the launcher wrote into the current folder"

# A changed show stays changed, and a deleted slide stays deleted.
printf '14\r\n11\r\n' >"$folder/DEMO.CLR"
rm "$folder/DEMO.005"
start "$home" >/dev/null 2>&1 || fail "the second start"
[ "$(cat "$folder/DEMO.CLR")" = "$(printf '14\r\n11\r\n')" ] || fail "a changed DEMO.CLR was replaced"
[ ! -e "$folder/DEMO.005" ] || fail "a deleted slide came back"

# An upgrade: new programs are in the folder at the next start.
printf 'upgrade' >>"$tree/lib/lanterna/lanterna"
printf 'upgrade' >>"$tree/bin/trillo"
start "$home" >/dev/null 2>&1 || fail "the start after the upgrade"
cmp -s "$folder/lanterna" "$tree/lib/lanterna/lanterna" || fail "lanterna was not brought up to date"
cmp -s "$folder/trillo" "$tree/bin/trillo" || fail "trillo was not brought up to date"
[ "$(cat "$folder/DEMO.CLR")" = "$(printf '14\r\n11\r\n')" ] || fail "the upgrade replaced DEMO.CLR"

# Another folder: --folder DIR, LANTERNA_HOME, XDG_DATA_HOME.
start "$home" --folder "$work/old shows" >/dev/null 2>&1 || fail "--folder"
[ -f "$work/old shows/DEMO.TIT" ] || fail "--folder did not fill the folder"
(cd "$work/elsewhere" && HOME="$home" LANTERNA_HOME="$work/lh" LANTERNA_FRONTEND=headless \
    LANTERNA_SCRIPT="$work/menu.txt" "$tree/bin/lanterna" >/dev/null 2>&1) || fail "LANTERNA_HOME"
[ -f "$work/lh/lanterna" ] || fail "LANTERNA_HOME was not the programs' folder"
(cd "$work/elsewhere" && env -u LANTERNA_HOME HOME="$home" XDG_DATA_HOME="$work/xdg" \
    LANTERNA_FRONTEND=headless LANTERNA_SCRIPT="$work/menu.txt" "$tree/bin/lanterna" \
    >/dev/null 2>&1) || fail "XDG_DATA_HOME"
[ -f "$work/xdg/lanterna/GREEN.TST" ] || fail "XDG_DATA_HOME/lanterna was not the programs' folder"

# Installed into ~/.local, the prefix of a user's own programs: a new
# install does not touch the programs' folder in ~/.local/share.
home2="$work/home2"
HOME="$home2" cmake --install "$build" --prefix "$home2/.local" >/dev/null || fail "install into ~/.local"
start "$home2" >/dev/null 2>&1 || fail "the start from ~/.local"
printf '14\r\n' >"$home2/.local/share/lanterna/DEMO.CLR"
HOME="$home2" cmake --install "$build" --prefix "$home2/.local" >/dev/null || fail "the second install"
[ "$(cat "$home2/.local/share/lanterna/DEMO.CLR")" = "$(printf '14\r\n')" ] ||
    fail "installing into ~/.local wrote over the programs' folder"

# A folder in the way of the program: said, and nothing started.
mkdir -p "$work/blocked/lanterna"
set +e
err=$(start "$home" --folder "$work/blocked" 2>&1 >/dev/null)
code=$?
set -e
[ $code = 1 ] || fail "a folder in the way of the program is not exit code 1"
case "$err" in *"a folder is in the way of"*) ;; *) fail "no word of the folder in the way: $err" ;; esac

# ---- the checkers ---------------------------------------------------------------
for page in "$tree"/share/man/man*/*.gz; do
    if command -v man >/dev/null; then
        warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
        [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
        [ -n "$(MANWIDTH=80 man -l "$page" 2>/dev/null)" ] || fail "$(basename "$page") is empty"
    fi
done
if command -v desktop-file-validate >/dev/null; then
    out=$(desktop-file-validate "$desktop" 2>&1) || fail "desktop-file-validate: $out"
    [ -z "$out" ] || fail "desktop-file-validate: $out"
else
    echo "desktop-file-validate is not installed: skipped"
fi
if command -v appstreamcli >/dev/null; then
    appstreamcli validate --no-net --pedantic "$metainfo" >"$work/as" 2>&1 ||
        fail "appstreamcli: $(cat "$work/as")"
    ! grep -q '^[EWIP]:' "$work/as" || fail "appstreamcli: $(cat "$work/as")"
else
    echo "appstreamcli is not installed: skipped"
fi
echo "ok"
