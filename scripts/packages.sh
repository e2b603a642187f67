# Debian packages the project needs, and a helper that installs the missing ones.
# Sourced by scripts/setup and scripts/test.

# To build and run: compiler and build tools, the front ends' libraries
# (SDL2 window and audio, ncursesw terminal),
# libsoxr (band-limited resampling of the speaker), libsndfile (WAV output),
# libpng/zlib (PNG screen dumps), libjpeg-turbo (JPEG pictures for
# lanterna-snap), console-data (the 8 x 8 PC font).
LANTERNA_BUILD_PACKAGES="g++ cmake make pkg-config libsdl2-dev libsoxr-dev libsndfile1-dev
  libncurses-dev libpng-dev zlib1g-dev libjpeg62-turbo-dev console-data"
# To fuzz (scripts/fuzz, which the tests run briefly): clang with its
# sanitizer and libFuzzer runtimes, and llvm-symbolizer for readable reports.
LANTERNA_FUZZ_PACKAGES="clang libclang-rt-14-dev llvm"
# To test: GoogleTest, Google Benchmark, the tools that drive the programs
# as a person would (tmux, Xvfb with xauth and xdotool, ImageMagick to take
# and compare screenshots, Python for the end-to-end drivers), and the fuzzing
# tools.
# The browser version (scripts/web): Debian's emscripten, Node.js (for the
# JavaScript parser emscripten runs, and the browser tests' driver,
# puppeteer-core from the npm registry; npm is installed by scripts/web
# only where there is none) and Chromium to run the tests.
LANTERNA_WEB_PACKAGES="emscripten nodejs chromium"
LANTERNA_TEST_PACKAGES="libgtest-dev libbenchmark-dev tmux xvfb xauth xdotool imagemagick
  python3 $LANTERNA_FUZZ_PACKAGES $LANTERNA_WEB_PACKAGES"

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
