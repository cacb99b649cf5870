#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test through ctest.
# A second build under AddressSanitizer and UBSan (leak checking on) builds the program, the
# tools and the demo book too and runs every test again: core (fuzz tests included), widgets,
# platform and the application tests, which start the sanitized program itself.
set -euo pipefail
REMONT_TOP="$(cd "$(dirname "$0")" && pwd)"
source "$REMONT_TOP/scripts_common.sh"
remont_install_packages $REMONT_RUN_PACKAGES $REMONT_TEST_PACKAGES
jobs=$(nproc)

# Every source file keeps the project's format (.clang-format): a file that drifts fails here,
# before anything is built. clang-format -i on the file mends it.
mapfile -t sources < <(cd "$REMONT_TOP" && git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' \
  'tests/*.h' 'bench/*.cpp' 'bench/*.h' 'tools/*.cpp' 'tools/*.h' 2>/dev/null)
if [ "${#sources[@]}" -gt 0 ]; then
  (cd "$REMONT_TOP" && clang-format --dry-run --Werror "${sources[@]}")
fi

remont_configure "$REMONT_TOP/build"
cmake --build "$REMONT_TOP/build" -j"$jobs"
# --no-tests=error: a build that found no test framework must not pass as tested.
(cd "$REMONT_TOP/build" && ctest -j"$jobs" --no-tests=error --output-on-failure --timeout 600)

remont_configure "$REMONT_TOP/build-asan" -DREMONT_CORE_ONLY=OFF -DREMONT_LIBRARIES_ONLY=OFF \
  -DREMONT_ASAN=ON -DREMONT_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
cmake --build "$REMONT_TOP/build-asan" -j"$jobs"
(cd "$REMONT_TOP/build-asan" && ctest -j"$jobs" --no-tests=error --output-on-failure --timeout 900)
echo "remont: all tests passed"
