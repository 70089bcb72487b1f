#!/usr/bin/env bash
# Runs each window-system test program N times while every core is busy,
# and prints every failure it saw and a summary. A test that fails by chance
# shows here long before it blocks a landing.
#
#   scripts/soak-windows.sh [-b BUILD_DIR] [-l LOAD] [-w WM] N
#
# BUILD_DIR: where the test programs are (default build/release).
# LOAD: how many busy loops run meanwhile (default: one a core).
# WM: the window manager the tests start (QX_TEST_WM: openbox, metacity,
#     xfwm4; default openbox).
# Exits non-zero when any run failed.
set -uo pipefail
cd "$(dirname "$0")/.."

usage() {
  echo "usage: $0 [-b BUILD_DIR] [-l LOAD] [-w WM] N" >&2
  exit 2
}

build=build/release
load=$(nproc)
manager=${QX_TEST_WM:-openbox}
while getopts "b:l:w:h" opt; do
  case $opt in
    b) build=$OPTARG ;;
    l) load=$OPTARG ;;
    w) manager=$OPTARG ;;
    *) usage ;;
  esac
done
shift $((OPTIND - 1))
[[ $# -eq 1 && $1 =~ ^[1-9][0-9]*$ && $load =~ ^[0-9]+$ ]] || usage
runs=$1

mapfile -t programs < <(find "$build" -type f -perm -u+x -name '*windowsystem_tests' | sort)
if [[ ${#programs[@]} -eq 0 ]]; then
  echo "no window-system test programs under $build: build it first" >&2
  exit 2
fi

logs=$(mktemp -d)
busy=()
running=
stop() {
  local pid
  for pid in $running "${busy[@]}"; do
    kill "$pid" 2>/dev/null
  done
  for pid in $running "${busy[@]}"; do
    wait "$pid" 2>/dev/null
  done
  busy=()
  running=
  rm -rf "$logs"
}
trap stop EXIT
trap 'exit 130' INT
trap 'exit 143' TERM

for ((i = 0; i < load; i++)); do
  bash -c 'while :; do :; done' &
  busy+=($!)
done

# As CTest runs them (see cmake/QxHelpers.cmake); the programs pick their
# own display and platform.
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp"
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

export QX_TEST_WM=$manager

echo "$runs runs of each of ${#programs[@]} programs under $build with $manager, $load busy loops"
declare -A failed_runs seconds failed_tests
total_failed=0
for program in "${programs[@]}"; do
  name=$(basename "$program")
  failed_runs[$name]=0
  start=$SECONDS
  for ((run = 1; run <= runs; run++)); do
    log=$logs/$name.$run
    # In the background, so that a signal stops the script at once.
    timeout --kill-after=10 300 "$program" >"$log" 2>&1 &
    running=$!
    wait "$running"
    status=$?
    running=
    # A run whose tests were skipped had no window manager to try.
    [[ $status -eq 0 ]] && grep -q '^\[  SKIPPED \]' "$log" && status=-1
    [[ $status -eq 0 ]] && continue
    failed_runs[$name]=$((failed_runs[$name] + 1))
    total_failed=$((total_failed + 1))
    if [[ $status -eq -1 ]]; then echo "=== $name run $run: skipped"; else echo "=== $name run $run: exit status $status"; fi
    # Each failure's message, then the tests that failed.
    awk '/: Failure$/ { show = 1 } /^\[ / { show = 0 } show' "$log"
    grep -m1 'no X server with a window manager' "$log"
    sed -n '/ ended during the tests:$/,$p' "$log" | head -n 20
    grep -E '^\[  FAILED  \] [^ ]+\.[^ ]+ \(' "$log"
    [[ $status -ge 124 ]] && tail -n 5 "$log"
    while read -r test; do
      failed_tests[$test]=$((${failed_tests[$test]:-0} + 1))
    done < <(sed -nE 's/^\[  FAILED  \] ([^ ]+\.[^ ]+) \(.*/\1/p' "$log")
  done
  seconds[$name]=$((SECONDS - start))
done

echo "=== summary"
for program in "${programs[@]}"; do
  name=$(basename "$program")
  echo "$name ($manager): $runs runs, ${failed_runs[$name]} failed, ${seconds[$name]} s"
done
for test in "${!failed_tests[@]}"; do
  echo "  $test failed ${failed_tests[$test]} times"
done
[[ $total_failed -eq 0 ]]
