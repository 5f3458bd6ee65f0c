#!/usr/bin/env bash
# Installs what is missing, builds in Release and starts the desktop program.
#   ./run.sh            the desktop program
#   ./run.sh --example  solves the bundled examples with the batch tool
set -euo pipefail
cd "$(dirname "$0")"
tools/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
if [ "${1:-}" = "--example" ]; then
  # The batch tool alone is enough for the examples.
  cmake --build build -j"$(nproc)" --target optsolve
  exec examples/run-examples.sh build/optsolve
fi
cmake --build build -j"$(nproc)" --target optwin optsolve
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display found: use the batch tool instead, for example: build/optsolve --help (or ./run.sh --example)"
  exit 1
fi
exec build/optwin "$@"
