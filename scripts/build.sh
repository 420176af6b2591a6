#!/usr/bin/env bash
# Configures and builds into a build folder: scripts/build.sh [FOLDER [CMAKE OPTIONS...]]
# With CORVANE_TARGET set, builds only that target and what it needs.
set -euo pipefail
cd "$(dirname "$0")/.."
folder=${1:-build}
shift || true
cmake -S . -B "$folder" -G Ninja "$@" >/dev/null
cmake --build "$folder" ${CORVANE_TARGET:+--target "$CORVANE_TARGET"}
