#!/usr/bin/env bash
# Builds Kelvara in Release and starts the desktop program.
# Arguments are passed to the program, e.g.: scripts/run.sh --lang pl --data-dir ~/kelvara-data
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$here/build/release"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  echo "No display found. Run Kelvara in a virtual X server instead:"
  echo "  xvfb-run -a $here/build/release/bin/kelvara $*"
  exit 1
fi
exec "$here/build/release/bin/kelvara" "$@"
