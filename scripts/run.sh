#!/usr/bin/env bash
# Installs what is needed, builds, and starts the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
bash scripts/build.sh build
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display: starting the program on a virtual one (xvfb-run)." >&2
  exec xvfb-run -a -s "-screen 0 1280x1024x24" ./build/shell/zev200
fi
exec ./build/shell/zev200
