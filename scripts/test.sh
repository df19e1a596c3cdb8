#!/usr/bin/env bash
# Builds Kelvara with AddressSanitizer and UndefinedBehaviorSanitizer and runs every test with CTest.
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
"$here/scripts/format.sh" --check
build="$here/build/test"
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DKELVARA_SANITIZE=ON -DKELVARA_WERROR=ON >/dev/null
# The benchmarks are built too (not run), so that a warning in them fails here and not only in a
# release build; they add a few seconds to a build of several minutes' CPU time.
cmake --build "$build" --target all benchmarks
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$build" --output-on-failure -j2 "$@"
