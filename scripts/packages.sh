# Debian packages the project needs, and a helper that installs the missing ones.
# Sourced by scripts/setup and scripts/test.

# To build and run: compiler and build tools, the front ends' libraries
# (SDL2 window and audio, ncursesw terminal),
# libsoxr (band-limited resampling of the speaker), libsndfile (WAV output),
# libpng/zlib (PNG screen dumps), libjpeg-turbo (JPEG pictures for
# lanterna-snap), FFmpeg's libraries (the videos of lanterna-record),
# console-data (the 8 x 8 PC font), scdoc (the manual pages).
LANTERNA_BUILD_PACKAGES="g++ cmake make pkg-config libsdl2-dev libsoxr-dev libsndfile1-dev
  libncurses-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev
  libavformat-dev libavcodec-dev libswscale-dev libavutil-dev console-data scdoc"
# To make the Debian package (scripts/package): dpkg-buildflags and
# dpkg-shlibdeps, file (CPack finds the programs with it), lintian.
LANTERNA_PACKAGE_PACKAGES="dpkg-dev file lintian"
# To fuzz (scripts/fuzz, which the tests run briefly): clang with its
# sanitizer and libFuzzer runtimes, and llvm-symbolizer for readable reports.
LANTERNA_FUZZ_PACKAGES="clang libclang-rt-14-dev llvm"
# To test: GoogleTest, Google Benchmark, the tools that drive the programs
# as a person would (tmux, Xvfb with xauth and xdotool, ImageMagick to take
# and compare screenshots, Python for the end-to-end drivers, ffmpeg to read
# recorded videos back), the fuzzing tools, the checkers of the installed
# files (man, desktop-file-validate, appstreamcli, lintian), for the symbol
# mode's benchmark FreeType with DejaVu Sans Mono (to draw terminal cells
# back into pixels) and chafa (to compare with), and the browser version's.
# The browser version (scripts/web): Debian's emscripten, Node.js (for the
# JavaScript parser emscripten runs, and the browser tests' driver,
# puppeteer-core from the npm registry; npm is installed by scripts/web
# only where there is none) and Chromium to run the tests.
LANTERNA_WEB_PACKAGES="emscripten nodejs chromium"
LANTERNA_TEST_PACKAGES="libgtest-dev libbenchmark-dev tmux xvfb xauth xdotool imagemagick
  python3 ffmpeg $LANTERNA_FUZZ_PACKAGES man-db desktop-file-utils appstream $LANTERNA_PACKAGE_PACKAGES
  libfreetype-dev fonts-dejavu-core chafa $LANTERNA_WEB_PACKAGES"

lanterna_install() {
    local missing=()
    local p
    for p in "$@"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq || true
    $sudo apt-get install -y --no-install-recommends "${missing[@]}"
}
