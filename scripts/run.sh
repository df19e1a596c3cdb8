#!/usr/bin/env bash
# Builds Kelvara in Release and starts the desktop program.
# Arguments are passed to the program, e.g.: scripts/run.sh --lang pl --data-dir ~/kelvara-data
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
"$here/scripts/setup.sh"
# Only what the program needs: the tests and benchmarks are built by scripts/test.sh.
cmake -S "$here" -B "$here/build/release" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKELVARA_TESTS=OFF -DKELVARA_BENCH=OFF >/dev/null
cmake --build "$here/build/release"
bin="$here/build/release/bin"
# The loggers' UDP port 80 is privileged: the programs that talk to loggers get that one right,
# so that any user of this machine can download with the build (as root this script can grant it;
# a rebuilt program file loses it, so it is granted after every build).
if [ "$(id -u)" -eq 0 ]; then
  for program in "$bin/kelvara" "$bin/kelvara-cli"; do
    if ! setcap cap_net_bind_service=+ep "$program" 2>/dev/null; then
      echo "Note: could not give $program the right to use UDP port 80 (no setcap, or no file capabilities here)." >&2
    fi
  done
fi
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ "${QT_QPA_PLATFORM:-}" = "" ]; then
  echo "No display found. Run Kelvara in a virtual X server instead:"
  echo "  xvfb-run -a $bin/kelvara $*"
  exit 1
fi
# A session without a login manager (root on a console, ssh) has no runtime folder; Qt then
# warns on every start and falls back to a shared one. Give it a private one of the build's.
if [ -z "${XDG_RUNTIME_DIR:-}" ]; then
  export XDG_RUNTIME_DIR="$here/build/release/runtime"
  mkdir -p "$XDG_RUNTIME_DIR"
  chmod 700 "$XDG_RUNTIME_DIR"
fi
exec "$bin/kelvara" "$@"
