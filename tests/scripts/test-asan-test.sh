#!/usr/bin/env bash
# Checks how scripts/test-asan chooses and counts the tests it runs, against
# stand-ins for cmake and ctest: every test of the chosen programs runs, also
# when they are too many to name in one ctest pattern, and a run that ran
# nothing, or fewer tests than were chosen, fails.
set -euo pipefail

SOURCE_ROOT="$1"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

mkdir -p "$WORK/root/scripts" "$WORK/root/tests/support" "$WORK/bin"
cp "$SOURCE_ROOT/scripts/test-asan" "$SOURCE_ROOT/scripts/common.sh" "$WORK/root/scripts/"
touch "$WORK/root/tests/support/lsan.supp"
printf '#!/usr/bin/env bash\nexit 0\n' >"$WORK/bin/cmake"
printf '#!/usr/bin/env bash\nprintf "install ok installed"\n' >"$WORK/bin/dpkg-query"
# 40 programs of 100 tests each. Like ctest, a pattern its regular
# expressions cannot hold selects nothing, and a run of no tests succeeds.
cat >"$WORK/bin/ctest" <<'FAKE'
#!/usr/bin/env python3
import json, re, sys
tests = [{"name": f"Program{p}Test.SomeRatherLongTestCaseName{t}", "command": [f"/b/tests/test_p{p}", f"--t={t}"]}
         for p in range(40) for t in range(100)]
args = sys.argv[1:]
if "--show-only=json-v1" in args:
    print(json.dumps({"tests": tests}))
    sys.exit(0)
def option(name):
    return args[args.index(name) + 1] if name in args else None
chosen = list(range(1, len(tests) + 1))
if option("-I"):
    chosen = [int(n) for n in open(option("-I")).read().strip().split(",")[3:]]
pattern = option("-R")
if pattern is not None and len(pattern) > 30000:
    print("RegularExpression::compile(): Expression too big.\nNo tests were found!!!")
    chosen = []
elif pattern is not None:
    chosen = [n for n in chosen if re.search(pattern, tests[n - 1]["name"])]
import os
if os.environ.get("FAKE_CTEST_RUN_NONE"):
    chosen = []
with open(option("--output-junit"), "w") as out:
    out.write("<testsuite>" + "".join(f'<testcase name="{tests[n - 1]["name"]}" status="run"/>' for n in chosen)
              + "</testsuite>")
FAKE
chmod +x "$WORK/bin/"*
export PATH="$WORK/bin:$PATH" VN_ASAN_DIR="$WORK/build"
mkdir -p "$WORK/build"

failures=0
check() {  # name, expected, actual
  if [ "$2" != "$3" ]; then
    echo "FAIL $1: expected '$2', got '$3'"
    failures=$((failures + 1))
  fi
}
# Exit status and the number of tests run.
run() {
  local status=0
  rm -f "$WORK/build/asan-results.xml"
  "$WORK/root/scripts/test-asan" "$@" >"$WORK/out.txt" 2>&1 || status=$?
  local ran
  ran="$(grep -o '<testcase ' "$WORK/build/asan-results.xml" 2>/dev/null | wc -l)"
  echo "$status $ran"
}

all=""
for p in $(seq 0 39); do all+="test_p$p "; done
check "every program chosen runs every test" "0 4000" "$(VN_ASAN_TARGETS="$all" run)"
check "two programs run their tests only" "0 200" "$(VN_ASAN_TARGETS="test_p3 test_p17" run)"
check "a pattern narrows the choice" "0 1" "$(VN_ASAN_TARGETS="test_p3" run 'Program3Test.SomeRatherLongTestCaseName42$')"
check "no choice runs everything" "0 4000" "$(run)"
check "a run of no tests fails" "1 0" "$(FAKE_CTEST_RUN_NONE=1 VN_ASAN_TARGETS="$all" run)"
check "so does one without a choice" "1 0" "$(FAKE_CTEST_RUN_NONE=1 run)"
check "a pattern that matches nothing fails" "1 0" "$(run 'NoSuchTest')"
check "an unknown program fails" "1 0" "$(VN_ASAN_TARGETS="test_none" run)"

[ "$failures" -eq 0 ] && echo "All checks passed"
exit "$failures"
