#!/usr/bin/env bash
# Loads every level of the packaged stage list through the model with the level inspector and fails when
# a level does not load or holds something the loader does not know. Then makes sure the inspector
# itself fails on a small broken pack and names each broken file and key. $1 is the test build directory.
set -euo pipefail
build=${1:?usage: level_pack.sh <build dir>}
root="$(cd "$(dirname "$0")/../.." && pwd)"
inspector="$build/tools/level_inspector/level_inspector"
if [ ! -x "$inspector" ]; then
  cmake --build "$build" --target level_inspector >/dev/null
fi

"$inspector" --assets "$build/assets" --quiet

broken="$root/tests/model/levels/fixtures/broken_pack"
if report=$("$inspector" --assets "$broken" --quiet 2>&1); then
  echo "level inspector passed a broken pack" >&2
  exit 1
fi
for expected in 'screen/bad_code: key "symbol": unknown code "q" at row 2, column 1' \
                'screen/bad_code: key "moves_totl": a record that nothing reads' \
                'screen/missing: key "stage": level 2 fails to load' \
                'screen/bad_tile_standard1.tmx: key "lock": unknown tile "77"' \
                'screen/bad_tile_standard1.tmx: key "lock": line 4 has 4 values but the level has 3 columns' \
                'screen/bad_code: key "target_score_star3": the star scores 0, 0 and 0 are not rising and positive' \
                'screen/stages_001: key "group": levels 1-3 lie in no group that has a button on the group page'; do
  if ! grep -qF "$expected" <<<"$report"; then
    echo "level inspector did not report: $expected" >&2
    echo "$report" >&2
    exit 1
  fi
done
echo "broken pack reported as expected"
