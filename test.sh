#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source scripts/packages.sh

install_missing_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cmake --preset linux -DRANDOMCHART_TESTS=ON -DRANDOMCHART_WERROR=ON
cmake --build --preset linux
ctest --preset linux
