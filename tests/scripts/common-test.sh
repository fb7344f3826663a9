#!/usr/bin/env bash
# Checks the build helpers of scripts/common.sh against a stand-in cmake that
# records its calls: the configure step runs only for a new build directory
# or changed CMake inputs; the screenshot helpers honour VN_SCREENSHOT_DIR
# and GDK_SCALE.
set -euo pipefail

SOURCE_ROOT="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$WORK/root/scripts" "$WORK/root/cmake" "$WORK/bin"
cp "$SOURCE_ROOT/scripts/common.sh" "$WORK/root/scripts/"
touch -d '2 minutes ago' "$WORK/root/CMakeLists.txt" "$WORK/root/cmake/Sources.cmake"
cat >"$WORK/bin/cmake" <<'FAKE'
#!/usr/bin/env bash
echo "$*" >>"$CMAKE_LOG"
if [ "$1" = "-S" ]; then
  mkdir -p "$4" && touch "$4/CMakeCache.txt" "$4/build.ninja"
fi
FAKE
chmod +x "$WORK/bin/cmake"
export PATH="$WORK/bin:$PATH" CMAKE_LOG="$WORK/cmake.log" VN_BUILD_DIR="$WORK/build"
unset VN_SCREENSHOT_DIR GDK_SCALE

failures=0
check() {  # name, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}
run_build() {
  : >"$CMAKE_LOG"
  (source "$WORK/root/scripts/common.sh" && build --target x)
  grep -c -- '^-S ' "$CMAKE_LOG" || true
}

check "new build directory configures" 1 "$(run_build)"
check "second start only builds" 0 "$(run_build)"
check "the build itself always runs" 1 "$(grep -c -- '^--build ' "$CMAKE_LOG")"
touch "$WORK/root/cmake/Sources.cmake"
check "changed CMake input configures" 1 "$(run_build)"
check "and only once" 0 "$(run_build)"
rm "$WORK/build/build.ninja"
check "missing build files configure" 1 "$(run_build)"

shots() { (source "$WORK/root/scripts/common.sh" && screenshot_dir); }
check "screenshots default to the build directory" "$WORK/build/screenshots" "$(shots)"
check "VN_SCREENSHOT_DIR is honoured" "$WORK/mine" "$(cd "$WORK" && VN_SCREENSHOT_DIR=mine shots)"
check "and created" yes "$([ -d "$WORK/mine" ] && echo yes)"

screen_args() { (source "$WORK/root/scripts/common.sh" && screen_size_args "$@"); }
check "screen at scale 1" "-screen 0 1600x1000x24" "$(screen_args)"
check "screen at scale 2" "-screen 0 3200x2000x24" "$(GDK_SCALE=2 screen_args)"
check "a screen of its own size" "-screen 0 1920x1080x24" "$(screen_args 1920 1080)"
check "at scale 2" "-screen 0 3840x2160x24" "$(GDK_SCALE=2 screen_args 1920 1080)"

[ "$failures" -eq 0 ] && echo "All checks passed"
exit "$failures"
