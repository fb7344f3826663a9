# Shared by scripts/run and scripts/test: installs what is missing and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VN_BUILD_DIR:-$ROOT/build}"

VN_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config lld
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libgtk-3-dev libxerces-c-dev libtinyxml2-dev libpoco-dev libboost-all-dev
  libicu-dev libxlsxwriter-dev libjansson-dev libutfcpp-dev librsvg2-dev
  xvfb xauth imagemagick fonts-dejavu-core fonts-dejavu-extra
  libxml2-utils zip unzip libreoffice-writer-nogui libreoffice-calc-nogui
  python3-docx python3-openpyxl w3c-sgml-lib
  libwxgtk-media3.2-dev gstreamer1.0-plugins-base gstreamer1.0-plugins-good libssl-dev
  x11-xkb-utils libxtst-dev libxi-dev openbox fonts-noto-color-emoji
)

# The fuzz targets' compiler and sanitizer runtime (scripts/fuzz only).
VN_FUZZ_PACKAGES=(clang-14 libclang-rt-14-dev)

# Installs what is missing of the given packages (default: VN_PACKAGES).
install_missing() {
  local wanted=("$@")
  [ ${#wanted[@]} -gt 0 ] || wanted=("${VN_PACKAGES[@]}")
  local missing=()
  for p in "${wanted[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$p")
    fi
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    local sudo=""
    [ "$(id -u)" -ne 0 ] && sudo="sudo"
    $sudo apt-get update -qq
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# Written after each configure step of these scripts.
CONFIGURE_STAMP="$BUILD_DIR/.configured"

# True when the build directory is new or a CMake input changed since the
# last configure step. (Ninja re-runs CMake by itself for most changes; the
# check costs a fraction of a second, a configure step several seconds.)
needs_configure() {
  [ -f "$BUILD_DIR/CMakeCache.txt" ] && [ -f "$BUILD_DIR/build.ninja" ] && [ -f "$CONFIGURE_STAMP" ] || return 0
  local inputs=("$ROOT/CMakeLists.txt")
  local dir
  for dir in cmake tests bench; do
    [ -d "$ROOT/$dir" ] && inputs+=("$ROOT/$dir")
  done
  [ -n "$(find "${inputs[@]}" \( -name CMakeLists.txt -o -name '*.cmake' -o -name '*.in' \) \
            -newer "$CONFIGURE_STAMP" -print -quit 2>/dev/null)" ]
}

build() {
  local jobs
  jobs="$(nproc)"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  if needs_configure; then
    # VN_WERROR=ON (set by CI) makes a warning in src/ fail the build.
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja -DVN_WERROR="${VN_WERROR:-OFF}"
    touch "$CONFIGURE_STAMP"
  fi
  cmake --build "$BUILD_DIR" -j "$jobs" "$@"
}

# Where the screenshot scripts write: $VN_SCREENSHOT_DIR when set, else
# screenshots/ in the build directory. Created, and printed as an absolute
# path.
screenshot_dir() {
  local dir="${VN_SCREENSHOT_DIR:-$BUILD_DIR/screenshots}"
  mkdir -p "$dir"
  (cd "$dir" && pwd)
}

# The virtual screen for the screenshot scripts: 1600x1000 logical pixels,
# or the width and height given, at the integer scale that GDK_SCALE asks for.
screen_size_args() {
  local width="${1:-1600}" height="${2:-1000}"
  local scale="${GDK_SCALE:-1}"
  [[ "$scale" =~ ^[1-9][0-9]*$ ]] || scale=1
  echo "-screen 0 $((width * scale))x$((height * scale))x24"
}

# The command line prefix that runs a command with a window manager (openbox)
# on the current display, which ends with the command; for xvfb-run, whose
# shell passes no shell functions on.
WITH_WINDOW_MANAGER=(bash -c 'openbox --sm-disable >/dev/null 2>&1 & wm=$!; sleep 1; "$@"; rc=$?; kill $wm 2>/dev/null; wait $wm 2>/dev/null; exit $rc' with-window-manager)
