#!/usr/bin/env bash
# Plays every level of the pack headless with the main program's autoplayer, seeds 1 and 2, and fails when a
# run does not reach its result panel within the play-test's bound of game time or trips one of the game's
# own checks (the main program names the level and seed). $1 is the test build directory.
set -euo pipefail
build=${1:?usage: playtest.sh <build dir>}
candy="$build/tools/candy/candy"
if [ ! -x "$candy" ]; then
  cmake --build "$build" --target candy >/dev/null
fi
save=$(mktemp -d)
trap 'rm -rf "$save"' EXIT
"$candy" --assets "$build/assets" --save "$save" --playtest --seeds 2
