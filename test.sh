#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
# A second, core-only build under AddressSanitizer runs the core tests (fuzz tests included).
set -euo pipefail
REMONT_TOP="$(cd "$(dirname "$0")" && pwd)"
source "$REMONT_TOP/scripts_common.sh"
remont_install_packages
jobs=$(nproc)

remont_configure "$REMONT_TOP/build"
cmake --build "$REMONT_TOP/build" -j"$jobs"
(cd "$REMONT_TOP/build" && ctest -j"$jobs" --output-on-failure --timeout 600)

remont_configure "$REMONT_TOP/build-asan" -DREMONT_CORE_ONLY=ON -DREMONT_ASAN=ON -DREMONT_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build "$REMONT_TOP/build-asan" -j"$jobs"
(cd "$REMONT_TOP/build-asan" && ctest -j"$jobs" --output-on-failure --timeout 900)
echo "remont: all tests passed"
