#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test: the suite in a normal build, the suite again
# under AddressSanitizer and UndefinedBehaviorSanitizer, and every fuzz target for a bounded time;
# in between, the Debian package is built, installed and tried as an ordinary user would
# (scripts/package-test.sh, as root). ZEV_QUICK=1 runs the normal build's suite only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/packages.sh
export QT_QPA_PLATFORM=offscreen
bash scripts/build.sh build -DZEV_WERROR=ON
ctest --test-dir build --output-on-failure -j"$(nproc)"
[ "${ZEV_QUICK:-0}" = "1" ] && exit 0

if [ "$(id -u)" -eq 0 ]; then
  bash scripts/package-test.sh build
else
  sudo bash scripts/package-test.sh build
fi

bash scripts/build.sh build-asan -DZEV_SANITIZE=ON -DZEV_WERROR=ON
# Qt's own caches (fonts, plugins) live until exit and are not ours to free.
ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan --output-on-failure -j"$(nproc)"

bash scripts/fuzz.sh "${ZEV_FUZZ_SECONDS:-60}"
