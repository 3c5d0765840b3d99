#!/usr/bin/env bash
# Installs what the builds and the tests need, builds the Linux and the Windows
# programs with their tests, and runs every test and check.
#   ./test.sh           everything
#   ./test.sh --quick   the builds and every test and check but the sanitizers,
#                       the fuzzer and the mutation check (which test the same
#                       code again; CI runs them once, on one release)
set -euo pipefail
deep=1
case "${1:-}" in
  "") ;;
  --quick) deep=0 ;;
  *) echo "usage: ./test.sh [--quick]" >&2; exit 2 ;;
esac
cd "$(dirname "$0")"
source scripts/packages.sh

# Each step's time, printed at the end however the run ends: where its minutes went.
steps=()
step_start=$SECONDS
step() {
  steps+=("$(printf '%5d s  %s' $((SECONDS - step_start)) "$1")")
  step_start=$SECONDS
}
trap 'printf "test.sh: %s\n" "${steps[@]}" "$(printf "%5d s  in all" "$SECONDS")"' EXIT

# What the builds need first; what only the tests run is installed meanwhile.
needed=()
for p in "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${WINDOWS_PACKAGES[@]}" "${CHECK_PACKAGES[@]}" \
  "${WEB_PACKAGES[@]}"; do
  [[ " ${TEST_RUNTIME_PACKAGES[*]} " == *" $p "* ]] || needed+=("$p")
done
install_missing_packages "${needed[@]}"
install_missing_commands "${TEST_COMMANDS[@]}"
step "packages for the builds (apt)"
mkdir -p build
install_missing_packages "${TEST_RUNTIME_PACKAGES[@]}" >build/test-packages.log 2>&1 &
test_packages=$!
(cd tests/web && npm ci --no-audit --no-fund)
step "the browser tests' packages (npm)"

# The web page (and its test build); the Linux tests open it in Chromium.
cmake --preset web -DRANDOMCHART_TESTS=ON -DRANDOMCHART_WERROR=ON
cmake --build --preset web

cmake --preset windows -DRANDOMCHART_TESTS=ON -DRANDOMCHART_WERROR=ON
cmake --build --preset windows
# The Linux end-to-end tests also run the Windows program under Wine, and the
# browser tests the web page.
cmake --preset linux -DRANDOMCHART_TESTS=ON -DRANDOMCHART_WERROR=ON \
  -DRANDOMCHART_WINDOWS_BUILD="$PWD/build/windows" -DRANDOMCHART_WEB_BUILD="$PWD/build/web"
cmake --build --preset linux
if ((deep)); then
  cmake --preset linux-asan -DRANDOMCHART_WERROR=ON
  cmake --build --preset linux-asan
  cmake --preset fuzz -DRANDOMCHART_WERROR=ON
  cmake --build --preset fuzz
  # The mutation check's scratch builds, beside the style check and the first
  # tests: done early, they leave the cores to the browser and end-to-end tests.
  /usr/bin/python3 scripts/mutants.py --build-only >build/mutants-build.log 2>&1 &
  scratch_builds=$!
  step "builds: web, Windows, Linux, sanitizers, fuzzer"
else
  step "builds: web, Windows, Linux"
fi

if ! wait "$test_packages"; then
  cat build/test-packages.log >&2
  echo "error: installing the packages the tests run failed (build/test-packages.log)" >&2
  exit 1
fi
grep -h '^Installing' build/test-packages.log || true
step "waiting for the tests' packages (apt)"

status=0
scripts/check-style.sh || status=1
step "style check"
if ((deep)); then
  # The fuzzer takes one core for its minute; the Windows tests, under Wine, the other.
  scripts/fuzz.sh 60 & fuzz=$!
  ctest --preset windows || status=1
  wait "$fuzz" || status=1
  step "Windows tests under Wine, beside the fuzzer"
  ctest --preset linux-asan || status=1
  step "sanitizer tests"
else
  ctest --preset windows || status=1
  step "Windows tests under Wine"
fi
ctest --preset linux || status=1
step "Linux tests"
((deep)) || exit "$status"
# Small faults put into a scratch copy, one at a time: a test must catch each.
if wait "$scratch_builds"; then
  /usr/bin/python3 scripts/mutants.py || status=1
else
  cat build/mutants-build.log >&2
  echo "error: the mutation check's scratch builds failed (build/mutants-build.log)" >&2
  status=1
fi
step "mutation check"
exit "$status"
