# Shared by scripts/run and scripts/test: installs what is missing and builds.
set -euo pipefail

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${VN_BUILD_DIR:-$ROOT/build}"

VN_PACKAGES=(
  build-essential cmake ninja-build ccache pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libwxgtk3.2-dev libxerces-c-dev libtinyxml2-dev libpoco-dev libboost-all-dev
  libicu-dev libxlsxwriter-dev libjansson-dev libutfcpp-dev librsvg2-dev
  xvfb xauth imagemagick fonts-dejavu-core fonts-dejavu-extra
  libxml2-utils zip unzip libreoffice-writer-nogui libreoffice-calc-nogui
)

install_missing() {
  local missing=()
  for p in "${VN_PACKAGES[@]}"; do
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

build() {
  local jobs
  jobs="$(nproc)"
  export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/ccache}"
  cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja
  cmake --build "$BUILD_DIR" -j "$jobs" "$@"
}
