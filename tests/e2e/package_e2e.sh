#!/usr/bin/env bash
# The Debian package of this build, made by CPack into a scratch folder:
# its files under /usr as cmake --install lays them out, the compressed
# manual pages, copyright and changelog, the dependencies dpkg-shlibdeps
# found (SDL2 and, for lanterna-record, FFmpeg's libraries) with the
# console fonts, and no error from lintian (where installed).
#   package_e2e.sh BUILD_DIR VERSION
set -euo pipefail
build="$1" version="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v dpkg-deb >/dev/null && command -v dpkg-shlibdeps >/dev/null ||
    { echo "dpkg-dev is not installed: skipped"; exit 77; }

cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1 ||
    fail "cpack: $(cat "$work/cpack.log")"
deb="$work/lanterna_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || fail "no $(basename "$deb"): $(ls "$work")"

dpkg-deb -c "$deb" | awk '{print $6}' | sed 's|^\./||' >"$work/files"
for f in usr/bin/lanterna usr/bin/trillo usr/bin/lanterna-snap usr/bin/lanterna-demo \
    usr/bin/lanterna-record usr/lib/lanterna/lanterna usr/lib/lanterna/folder/DEMO.000 \
    usr/share/man/man6/lanterna.6.gz usr/share/man/man6/trillo.6.gz \
    usr/share/man/man1/lanterna-snap.1.gz usr/share/man/man1/lanterna-demo.1.gz \
    usr/share/man/man1/lanterna-record.1.gz usr/share/doc/lanterna/copyright \
    usr/share/doc/lanterna/changelog.gz usr/share/icons/hicolor/48x48/apps/lanterna.png; do
    grep -qx "$f" "$work/files" || fail "$f is not in the package"
done
! grep -v '^usr/' "$work/files" | grep -qv '^$' || fail "files outside /usr: $(grep -v '^usr/' "$work/files")"

depends=$(dpkg-deb -f "$deb" Depends)
for d in console-data libsdl2 libc6 libavcodec; do
    case "$depends" in *"$d"*) ;; *) fail "Depends lacks $d: $depends" ;; esac
done
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the package's version"

if command -v lintian >/dev/null; then
    lintian "$deb" >"$work/lintian" 2>&1 || true
    cat "$work/lintian"
    ! grep -q '^E:' "$work/lintian" || fail "lintian reports errors"
else
    echo "lintian is not installed: not checked"
fi
echo "ok"
