#!/usr/bin/env python3
"""Writes the level pack under assets/screen/ from the table in levels.py.

Run from anywhere: python3 tools/levelpack/make_pack.py. The output is deterministic; commit it.
Each level of the table becomes the level file "screen/level_NNN" (tagged text), and a level marked
`tmx` also gets its board file "screen/level_NNN_standard1.tmx", which then carries the layers map,
jelly, symbol and lock. The stage list is "screen/stages_001"; the design note is assets/screen/README.md.

Board files are maps of the Tiled map editor (Debian package `tiled`). They name the tileset "board_tiles.tsx",
which the asset generator draws from the game's own pieces and writes beside them into the built asset tree;
assets/screen/README.md ("Editing a board in the map editor") says how to open, paint and check a board there
and how to bring it back into levels.py, as the files written here are regenerated.
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from levels import CLOSING_GROUP, GROUP_BUTTON_SLOTS, GROUPS, LEVELS  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "screen")

# Symbol drawing characters: '.' a random candy, '0'..'5' a colour, '-' nothing, letters as the loader
# reads them (a..e stones, f oil stone, g cake, m coloured block, h/i chocolate, j/k move stones, n bug,
# x/y goods).
SYMBOL_CODES = {".": "*", "-": "-1"}
SYMBOL_CODES.update({str(d): str(d) for d in range(6)})
SYMBOL_CODES.update({ch: ch for ch in "abcdefghijkmnxy"})
# The same drawing as TMX tile numbers (only what the board file can hold).
TMX_SYMBOL_TILES = {".": 11, "-": 0, "h": 12, "m": 16, "x": 17, "j": 18, "a": 19, "b": 20, "c": 21, "n": 22}
TMX_SYMBOL_TILES.update({str(d): 4 + d for d in range(6)})
# The tileset the board files name: written beside them into the built asset tree by the asset generator
# (tools/assetgen), a tile for every tile number above, labelled with its code.
BOARD_TILESET = "board_tiles.tsx"
# Tool drawing characters.
TOOL_CODES = {".": 0, "1": 1, "2": 2, "4": 4, "5": 5, "6": 6, "7": 7, "8": 8, "9": 9, "E": 11, "L": 12}
GOAL_KEYS = ["target_score", "target_s0", "target_s1", "target_s2", "target_s3", "target_s4", "target_s5",
             "target_s12", "target_s13", "target_line", "target_bomb", "target_same", "target_line_line",
             "target_bomb_bomb", "target_bomb_line", "target_same_same", "target_same_line",
             "target_same_bomb", "target_stone_0", "target_stone_1", "target_stone_10", "target_stone_20",
             "target_movestone", "target_chocolate", "target_lock", "target_oil"]


def rec(key, value):
    return "[%s]%s[%s]\n" % (key, value, key)


def block(key, body):
    return "[%s]\n%s[%s]\n" % (key, body, key)


def layer(key, lines):
    return "[%s]\n%s\n[%s]\n" % (key, "\n".join(lines), key)


def grid(level, name, default):
    """A drawing of the level (top row first), or a full grid of `default`."""
    rows, cols = level["rows"], level["cols"]
    drawing = level.get(name) or [default * cols] * rows
    if len(drawing) != rows or any(len(line) != cols for line in drawing):
        sys.exit("level %d: layer %s is not %dx%d" % (level["number"], name, rows, cols))
    return drawing


def at(drawing, row, col):
    """The character of board position (row, col); row 0 is the last line of the drawing."""
    return drawing[len(drawing) - 1 - row][col]


def positions(drawing, test):
    return [(r, c) for r in range(len(drawing)) for c in range(len(drawing[0])) if test(at(drawing, r, c))]


def spawn_lines(level, mapd):
    """Explicit spawn positions: the given ones, or the highest playable cell of each column when the
    top row is not wholly playable."""
    if "new" in level:
        return level["new"]
    if all(ch == "1" for ch in mapd[0]):
        return []
    lines = []
    for c in range(level["cols"]):
        tops = [r for r in range(level["rows"]) if at(mapd, r, c) == "1"]
        if tops:
            lines.append("%d,%d" % (max(tops), c))
    return lines


def exit_lines(level, mapd):
    if "exits" in level:
        return level["exits"]
    if all(ch == "1" for ch in mapd[-1]):
        return []
    lines = []
    for c in range(level["cols"]):
        lows = [r for r in range(level["rows"]) if at(mapd, r, c) == "1"]
        if lows:
            lines.append("%d,%d" % (min(lows), c))
    return lines


def check_help(level, mapd, symd, lockd, oild, windd):
    """A tutorial point must be playable, tappable and part of a fixed group of two or more."""
    if not level["help"].get("before") and not level["help"]["points"]:
        sys.exit("level %d: a tutorial without a point" % level["number"])
    for (r, c) in level["help"]["points"]:
        ch = at(symd, r, c)
        if at(mapd, r, c) != "1" or ch not in "012345" or at(lockd, r, c) != "0" or at(oild, r, c) != "0" \
                or at(windd, r, c) != "0":
            sys.exit("level %d: tutorial point %d,%d is not a free fixed candy" % (level["number"], r, c))
        around = [(r, c + 1), (r, c - 1), (r + 1, c), (r - 1, c)]
        if not any(0 <= rr < level["rows"] and 0 <= cc < level["cols"] and at(symd, rr, cc) == ch
                   for rr, cc in around):
            sys.exit("level %d: tutorial point %d,%d has no partner of its colour" % (level["number"], r, c))


def guard_tutorial_lines(level, symd):
    """Pins one random cell of each row and column through a tutorial point to another colour, so that
    no row or column of one colour is cleared by itself before the tutorial's tap."""
    rows, cols = level["rows"], level["cols"]
    for (r, c) in level["help"]["points"]:
        colour = at(symd, r, c)
        other = str((int(colour) + 1) % level["colours"])
        for line in ([(r, k) for k in range(cols)], [(k, c) for k in range(rows)]):
            if any(at(symd, rr, cc) not in (".", colour) for rr, cc in line):
                continue
            free = [(rr, cc) for rr, cc in line if at(symd, rr, cc) == "."]
            symd = put_char(symd, free[-1], other)
    return symd


def put_char(drawing, pos, ch):
    lines = [list(line) for line in drawing]
    lines[len(lines) - 1 - pos[0]][pos[1]] = ch
    return ["".join(line) for line in lines]


def tmx_text(level, layers):
    rows, cols = level["rows"], level["cols"]
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<map version="1.0" orientation="orthogonal" renderorder="right-down" width="%d" height="%d" '
           'tilewidth="64" tileheight="64">' % (cols, rows),
           ' <tileset firstgid="1" source="%s"/>' % BOARD_TILESET]
    for name, tiles in layers:
        out.append(' <layer name="%s" width="%d" height="%d">' % (name, cols, rows))
        out.append('  <data encoding="csv">')
        lines = [",".join(str(t) for t in row) for row in tiles]
        out.append(",\n".join(lines))
        out.append('</data>')
        out.append(' </layer>')
    out.append('</map>')
    return "\n".join(out) + "\n"


def level_text(level):
    n = level["number"]
    rows, cols = level["rows"], level["cols"]
    mapd = grid(level, "map", "1")
    symd = grid(level, "symbol", ".")
    jellyd = grid(level, "jelly", "0")
    lockd = grid(level, "lock", "0")
    oild = grid(level, "oil", "0")
    toold = grid(level, "tool", ".")
    tmx = level.get("tmx", False)
    if "help" in level and level["help"]["points"]:
        symd = guard_tutorial_lines(level, symd)

    text = block("config", rec("row_count", rows) + rec("column_count", cols) + rec("color_count", level["colours"])
                 + rec("moves_total", level.get("moves", 0)) + rec("time_total", level.get("time", 0)))
    goals = level["goals"]
    for key in goals:
        if key not in GOAL_KEYS:
            sys.exit("level %d: unknown goal %s" % (n, key))
    target = "".join(rec(k, goals[k]) for k in GOAL_KEYS if k in goals)
    target += rec("target_score_star1", 0) + rec("target_score_star2", 0) + rec("target_score_star3", level["star3"])
    text += block("target", target)
    text += rec("magic_select", level.get("magic_select", "hammer,cross,same"))
    text += rec("magic_gaming", level.get("magic_gaming", "hammer,exchange,reset,cross,same"))
    for key in ("radio", "radio_egg", "radio_egg_good"):
        table = level.get(key, {})
        text += block(key, "".join(rec(k, table[k]) for k in sorted(table)))

    screen = ""
    tmx_layers = []
    if tmx:
        if any(ch not in "01" for line in mapd for ch in line):
            sys.exit("level %d: a board file holds only playable cells and holes in its map" % n)
        tmx_layers.append(("map", [[int(ch) for ch in line] for line in mapd]))
        tmx_layers.append(("jelly", [[{"0": 0, "1": 3, "2": 2}[ch] for ch in line] for line in jellyd]))
        try:
            tmx_layers.append(("symbol", [[TMX_SYMBOL_TILES[ch] for ch in line] for line in symd]))
        except KeyError as e:
            sys.exit("level %d: symbol %s cannot go into a board file" % (n, e))
        tmx_layers.append(("lock", [[{"0": 0, "1": 23}[ch] for ch in line] for line in lockd]))
    else:
        screen += layer("map", mapd)
        if "jelly" in level:
            screen += layer("jelly", jellyd)
        screen += layer("symbol", [",".join(SYMBOL_CODES[ch] for ch in line) for line in symd])
        if "lock" in level:
            screen += layer("lock", lockd)
    if "top_half" in level:
        screen += layer("map_top_half", [level["top_half"]])
    for key, lines in (("new", spawn_lines(level, mapd)), ("from", level.get("from", [])),
                       ("exit", exit_lines(level, mapd)), ("bar", level.get("bars", [])),
                       ("road", level.get("roads", []))):
        if lines:
            screen += layer(key, lines)
    if "tool" in level:
        screen += layer("tool", [",".join(str(TOOL_CODES[ch]) for ch in line) for line in toold])
    if "timer" in level:
        timers = [[0] * cols for _ in range(rows)]
        for (r, c, v) in level["timer"]:
            timers[rows - 1 - r][c] = v
        screen += layer("timer", [",".join(str(v) for v in row) for row in timers])
    for key in ("color2",):
        if key in level:
            screen += layer(key, [",".join({".": "-1", "*": "*"}.get(ch, ch) for ch in line) for line in level[key]])
    for key in ("oil", "coin", "wind"):
        if key in level:
            screen += layer(key, grid(level, key, "0"))
    text += block("screen", screen)

    help_body = ""
    if "help" in level:
        check_help(level, mapd, symd, lockd, oild, grid(level, "wind", "0"))
        points = level["help"]["points"]
        picture = "csb_ui1/pic/help_%d.png" % level["help"]["picture"]
        if level["help"].get("before"):
            help_body += rec("help_png_before", picture)
        else:
            mask = ["".join("1" if (rows - 1 - i, c) in points else "0" for c in range(cols)) for i in range(rows)]
            help_body += rec("help_png_begin", picture)
            help_body += layer("help_screen", mask) + layer("help_points", ["%d,%d" % p for p in points])
    if help_body:
        text += block("help", help_body)
    return text, (tmx_text(level, tmx_layers) if tmx else None)


def describe_goals(level):
    parts = []
    names = {"target_score": "score", "target_s12": "goods x", "target_s13": "goods y",
             "target_stone_0": "stones", "target_stone_1": "oil stones", "target_stone_10": "cakes",
             "target_stone_20": "coloured blocks", "target_movestone": "move stones",
             "target_chocolate": "chocolate", "target_lock": "locks", "target_oil": "oil"}
    for key in GOAL_KEYS:
        if key in level["goals"]:
            label = names.get(key) or (("colour " + key[-1]) if key[-2] == "s" else key[len("target_"):])
            parts.append("%s %d" % (label, level["goals"][key]))
    jelly = sum(ch != "0" for line in (level.get("jelly") or []) for ch in line)
    if jelly:
        parts.append("jelly %d cells" % jelly)
    return ", ".join(parts)


def stage_groups():
    """The playable groups and the closing group after them, checked: the playable groups follow each other
    from level 1 to the last level and fit the group page's button slots, so every level has a button."""
    if len(GROUPS) > GROUP_BUTTON_SLOTS:
        sys.exit("%d playable groups, but the group page has %d button slots" % (len(GROUPS), GROUP_BUTTON_SLOTS))
    expected = 1
    for (title, first, last) in GROUPS:
        if first != expected or last < first:
            sys.exit("group %s: levels %d-%d do not follow on from level %d" % (title, first, last, expected - 1))
        expected = last + 1
    if expected != len(LEVELS) + 1:
        sys.exit("the groups end at level %d, but there are %d levels" % (expected - 1, len(LEVELS)))
    return GROUPS + [(CLOSING_GROUP, expected, expected)]


def main():
    os.makedirs(OUT, exist_ok=True)
    groups = stage_groups()
    # Tutorial pictures are the sprite frames "help_1.png", "help_2.png", ... in level order.
    tutorials = [level for level in LEVELS if "help" in level]
    for k, level in enumerate(tutorials, 1):
        level["help"]["picture"] = k
    for name in os.listdir(OUT):
        if name.startswith("level_") or name.startswith("stages_"):
            os.remove(os.path.join(OUT, name))
    stage_lines = []
    readme = ["# The level pack", "",
              "Written by `tools/levelpack/make_pack.py` from the table in `tools/levelpack/levels.py`: change a",
              "level there and run the script again (never edit the files here by hand). Check the result with",
              "the level inspector: `cmake --build build/release --target level_inspector`, then",
              "`build/release/tools/level_inspector/level_inspector --level N` prints level N as the game loads it",
              "and names every problem it finds (the pack check of `scripts/test` runs it over every level).", "",
              "Stage list: `screen/stages_001`. Level N is the file `screen/level_NNN`; a level marked *tmx* keeps",
              "its map, jelly, symbol and lock layers in `screen/level_NNN_standard1.tmx` instead.", "",
              "## Editing a board in the map editor", "",
              "The board files are maps of the Tiled map editor (Debian package `tiled`). Their tileset",
              "`board_tiles.tsx`, with the picture `board_tiles.png`, is drawn by the asset generator",
              "(`tools/assetgen`) from the game's own pieces and cells, and the build writes it beside the board files",
              "in the built asset tree, not here. So:", "",
              "1. Build the pack: `cmake --build build/release --target asset_pack`.",
              "2. Open `build/release/assets/screen/level_NNN_standard1.tmx` in the editor. Its layers are, bottom to",
              "   top, `map`, `jelly`, `symbol` and `lock`. Each tile shows the cell or piece as the game draws it,",
              "   labelled with the code the game reads (pieces top left, the cell bottom left, jelly bottom right,",
              "   the lock top right); a tile's properties give its code for each layer that reads it.",
              "3. Paint each layer with its own tiles only: `map` the cell `1` (a playable cell; erase a cell for a",
              "   hole), `jelly` one (`1`) or two (`2`) layers, `symbol` the colours `0`..`5`, `*` a random colour,",
              "   `-1` no piece, stones `A`..`C` (1 to 3 hits), chocolate `H`, a coloured 2x2 block `M` (on its",
              "   lower-left cell), goods `X`, a move stone `J` and a bug `N`; `lock` the lock. No layer reads the",
              "   crossed-out tiles. Cannons, chocolate sources and the pieces without a tile (stones of 4 or 5",
              "   hits, oil stones, cakes, chocolate and move stones of level 2, goods `y`) are drawn only in the",
              "   level file, so a level with them has no board file.",
              "4. Keep the map's size (the level file's `row_count` and `column_count`) and, in the map's",
              "   properties, the Tile Layer Format CSV: the game reads only CSV layers, and the level inspector",
              "   names any layer saved otherwise.",
              "5. Save, and check the board as the game loads it:",
              "   `build/release/tools/level_inspector/level_inspector --assets build/release/assets --level N`.",
              "   A saved copy elsewhere is checked as the game's developer override folder would read it: put it",
              "   in `DIR/screen/` and add `--override DIR`.",
              "6. The files here are written by the script: carry the board into the level's drawing in",
              "   `tools/levelpack/levels.py` and run the script again. Whenever a file here changes, the build",
              "   copies it over the built tree, so a board left edited only there is lost.", "",
              "Every level is meant to be won with the moves or seconds given: goals that count pieces stay",
              "well below what the moves clear (a tap clears at least 2 candies), obstacles to clear are on the",
              "board from the start, and goods come from the board, from special spawn positions or from the",
              "refill, which forces goods in while the goals need some and none is on the board.", "",
              "Tutorials: a level's \"help\" record names the picture \"csb_ui1/pic/help_N.png\" (the sprite frame",
              "\"help_N.png\"), numbered in level order. The tutorial's tap cell and a neighbour hold a fixed colour",
              "so that the asked-for tap always clears a group; the generator refuses a tutorial that breaks this.", "",
              "Special spawn positions: counted mode in levels 38, 45 and 46 (level 45's `6,3,1,0,-1,4,true`: goods",
              "every 4 moves); random mode only in level 27 (`7,3,1,0,1,1,false`), as a random-mode position always gives",
              "its second type, so anything but goods (which come only while the goals need them) would fill its",
              "column with timers, move stones or chocolate. Between its pieces a special spawn position gives nothing",
              "and its column fills sideways from the columns beside it.", "",
              "Left out on purpose: the goals \"target_s6\" and \"target_s7\" (a board has at most 6 colours, so no",
              "candy of colour 6 or 7 exists), and booster lessons (\"helping_magic_gaming\"): the game has no",
              "control that readies a booster for a tap on the board, and while a lesson names a booster the",
              "player owns, every tap on the board is refused, so the level could not be played.", "",
              "Groups: the group page gives a button to every group of the stage list but the last, in at most",
              "four slots. So the levels lie in at most four playable groups, and the list ends with a closing group",
              "that holds no level (it starts past the last one), which the page does not show.", ""]
    for g, (title, first, last) in enumerate(GROUPS, 1):
        readme.append("## Group %d: %s (levels %d-%d)" % (g, title, first, last))
        readme.append("")
        readme.append("| Level | Board | Mechanics | Goals | Limit | Tutorial |")
        readme.append("|---|---|---|---|---|---|")
        for level in LEVELS[first - 1:last]:
            limit = ("%d moves" % level["moves"]) if level.get("moves") else ("%d s" % level["time"])
            board = "%dx%d, %d colours%s" % (level["rows"], level["cols"], level["colours"],
                                             ", tmx" if level.get("tmx") else "")
            tut = ("help_%d: %s" % (level["help"]["picture"], level["help"]["lesson"])) if "help" in level else ""
            readme.append("| %d | %s | %s | %s | %s | %s |" % (level["number"], board, level["mechanics"],
                                                              describe_goals(level), limit, tut))
        readme.append("")
    for level in LEVELS:
        name = "screen/level_%03d" % level["number"]
        text, tmx = level_text(level)
        with open(os.path.join(ROOT, "assets", name), "w", newline="\n") as f:
            f.write(text)
        if tmx:
            with open(os.path.join(ROOT, "assets", name + "_standard1.tmx"), "w", newline="\n") as f:
                f.write(tmx)
        stage_lines.append("%s,%s" % ("true" if level["number"] == 1 else "false", name))
    readme.append("## Closing group %d: %s (no levels yet)" % (len(groups), CLOSING_GROUP))
    readme.append("")
    group_lines = ["%s,%d,%d" % ("true" if g == 0 else "false", first, last)
                   for g, (_, first, last) in enumerate(groups)]
    with open(os.path.join(OUT, "stages_001"), "w", newline="\n") as f:
        f.write(block("stage", "\n".join(stage_lines) + "\n") + block("group", "\n".join(group_lines) + "\n"))
    with open(os.path.join(OUT, "README.md"), "w", newline="\n") as f:
        f.write("\n".join(readme))


if __name__ == "__main__":
    main()
