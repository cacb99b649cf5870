#!/usr/bin/env bash
# Installs what is missing, builds the program and the demo book, and opens the book.
set -euo pipefail
REMONT_TOP="$(cd "$(dirname "$0")" && pwd)"
source "$REMONT_TOP/scripts_common.sh"

# Without a display the program cannot open a window: say so before installing or building.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "remont: there is no display (DISPLAY and WAYLAND_DISPLAY are empty)." >&2
  echo "  Run it on a desktop, or under a virtual one: xvfb-run -a ./run.sh (Debian package xvfb)," >&2
  echo "  or without any screen: QT_QPA_PLATFORM=offscreen ./run.sh" >&2
  exit 1
fi

# Only what building and running the program needs; ./test.sh installs the rest.
remont_install_packages $REMONT_RUN_PACKAGES
remont_configure "$REMONT_TOP/build"
cmake --build "$REMONT_TOP/build" -j"$(nproc)" --target remont demo_book
exec "$REMONT_TOP/build/bin/remont" "$@"
