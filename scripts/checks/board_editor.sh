#!/usr/bin/env bash
# Opens the pack's board files with the map editor's own command-line tools (Debian package tiled, installed
# here when it is missing and can be): tmxrasterizer draws each board, and every cell of the picture must be
# the tiles of its layers from the generated tileset, so no tile is missing or shows the editor's placeholder;
# then the editor saves each board again, and the saved copy must load in the level inspector exactly as the
# packaged board does. Where the editor cannot be installed the check says so and is skipped.
# $1 is the test build directory.
set -euo pipefail
build=${1:?usage: board_editor.sh <build dir>}
root="$(cd "$(dirname "$0")/../.." && pwd)"
inspector="$build/tools/level_inspector/level_inspector"
if [ ! -x "$inspector" ]; then
  cmake --build "$build" --target level_inspector >/dev/null
fi
screen="$build/assets/screen"

have_editor() {
  command -v tmxrasterizer >/dev/null 2>&1 && command -v tiled >/dev/null 2>&1 && command -v python3 >/dev/null 2>&1
}
if ! have_editor; then
  sudo=""
  [ "$(id -u)" -ne 0 ] && command -v sudo >/dev/null 2>&1 && sudo="sudo -n"
  if [ "$(id -u)" -eq 0 ] || [ -n "$sudo" ]; then
    echo "installing the map editor (tiled) for the board file check"
    $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends tiled python3 >/dev/null 2>&1 ||
      { $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -qq >/dev/null 2>&1 &&
        $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends tiled python3 >/dev/null 2>&1; } ||
      true
  fi
fi
if ! have_editor; then
  echo "board file check skipped: the map editor (Debian package tiled) is not installed and cannot be installed here"
  exit 0
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# The editor's tools are Qt programs: headless they draw offscreen.
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$work/runtime"
mkdir -m 700 "$work/runtime" "$work/saved" "$work/saved/screen"

boards=("$screen"/level_*_standard1.tmx)
[ -e "${boards[0]}" ] || { echo "no board file in $screen" >&2; exit 1; }
pairs=()
for board in "${boards[@]}"; do
  name=$(basename "$board" .tmx)
  tmxrasterizer "$board" "$work/$name.png" >/dev/null 2>&1 || { echo "tmxrasterizer failed on $board" >&2; exit 1; }
  pairs+=("$work/$name.png" "$board")
done
python3 "$root/scripts/checks/board_raster.py" "${pairs[@]}"

for board in "${boards[@]}"; do
  file=$(basename "$board")
  number=${file#level_}
  number=$((10#${number%%_*}))
  tiled --export-map tmx "$board" "$work/saved/screen/$file" >/dev/null 2>&1 ||
    { echo "the map editor could not save $board" >&2; exit 1; }
  packaged=$("$inspector" --assets "$build/assets" --level "$number")
  saved=$("$inspector" --assets "$build/assets" --level "$number" --override "$work/saved/") || {
    echo "level $number: the board saved by the map editor does not load:" >&2
    echo "$saved" >&2
    exit 1
  }
  if [ "$packaged" != "$saved" ]; then
    echo "level $number: the board saved by the map editor loads otherwise than the packaged one:" >&2
    diff <(echo "$packaged") <(echo "$saved") >&2 || true
    exit 1
  fi
done
echo "${#boards[@]} board files drawn by the map editor with their tiles, and saved by it, load as packaged"
