#!/usr/bin/env bash
# Loads every level of the packaged stage list through the model with the level inspector and fails when
# a level does not load or holds something the loader does not know. $1 is the test build directory.
set -euo pipefail
build=${1:?usage: level_pack.sh <build dir>}
inspector="$build/tools/level_inspector/level_inspector"
if [ ! -x "$inspector" ]; then
  cmake --build "$build" --target level_inspector >/dev/null
fi
"$inspector" --assets "$build/assets" --quiet
