"""The level pack as a table: one entry per level, in the order a player meets them.

Goals that count obstacles never ask for more than the board holds at the start or its spawns bring
(chocolate may also grow, but a player who eats it every move stops the growth).

Drawings list the rows of the board from the top row down (the last line is row 0, the bottom row);
positions are (row, column) with row 0 at the bottom. make_pack.py turns each entry into the level
file's records. Keys of an entry:
  rows, cols, colours, moves or time, goals (level goal keys), star3, mechanics (for the design note)
  map ('1' playable, '0' hole, '2'..'4' cannon, '5' chocolate source), symbol (see make_pack.py),
  jelly, lock, oil, coin, wind (digit drawings), tool (tool drawing), timer [(row, col, moves)],
  color2 ('.' none, '*' random second colour), top_half (one digit per column), new, from, exits, bars,
  roads (list-layer lines), radio, radio_egg, radio_egg_good (chance tables),
  help {picture, points}, tmx (map, jelly, symbol, lock in the board file).
"""

LEVELS = []


def blank(rows, cols, ch):
    return [ch * cols for _ in range(rows)]


def put(drawing, cells, ch):
    """`drawing` with `ch` at each (row, col), row 0 being the last line."""
    lines = [list(line) for line in drawing]
    for (r, c) in cells:
        lines[len(lines) - 1 - r][c] = ch
    return ["".join(line) for line in lines]


def rect(r0, c0, r1, c1):
    return [(r, c) for r in range(r0, r1 + 1) for c in range(c0, c1 + 1)]


def level(**entry):
    entry["number"] = len(LEVELS) + 1
    jelly = sum(ch != "0" for line in entry.get("jelly", []) for ch in line)
    if "star3" not in entry:
        if entry.get("moves"):
            entry["star3"] = entry["moves"] * 100 + jelly * 1000
        else:
            entry["star3"] = entry["time"] * 30 + jelly * 1000
    LEVELS.append(entry)


def tutorial(lesson, *points):
    """A tutorial that asks for a tap on one of `points`; make_pack.py numbers its picture."""
    return {"lesson": lesson, "points": list(points)}


def tutorial_before(lesson):
    """A tutorial picture shown before the level, which any tap ends."""
    return {"lesson": lesson, "points": [], "before": True}


# ---- Group 1: sweet start (plain moves, jelly, stones) ----

level(rows=6, cols=6, colours=3, moves=15, goals={"target_score": 500}, mechanics="plain moves",
      symbol=put(blank(6, 6, "."), [(0, 2), (0, 3)], "0"), help=tutorial("tap", (0, 2)))
level(rows=7, cols=6, colours=3, moves=18, goals={"target_s0": 15}, mechanics="plain moves, collect a colour",
      symbol=put(blank(7, 6, "."), [(1, 1), (2, 1)], "0"), help=tutorial("collect", (1, 1)))
level(rows=7, cols=7, colours=4, moves=20, goals={"target_s1": 16, "target_s2": 16},
      mechanics="plain moves, five in a group makes a line",
      symbol=put(blank(7, 7, "."), rect(0, 0, 0, 4), "1"), help=tutorial("line", (0, 0)))
level(rows=8, cols=7, colours=4, moves=22, goals={"target_line": 3}, mechanics="line pieces",
      tool=put(put(blank(8, 7, "."), [(2, 1)], "1"), [(5, 5)], "2"),
      radio={"radio_tool_1": 14, "radio_tool_2": 14})
level(rows=7, cols=7, colours=4, moves=20, goals={}, mechanics="jelly",
      jelly=put(blank(7, 7, "0"), rect(2, 2, 4, 4), "1"),
      symbol=put(blank(7, 7, "."), [(3, 3), (3, 4)], "2"), help=tutorial("jelly", (3, 3)))
level(rows=8, cols=7, colours=4, moves=24, goals={"target_s3": 15}, mechanics="jelly, collect a colour",
      jelly=put(blank(8, 7, "0"), rect(0, 0, 1, 6), "1"))
level(rows=8, cols=8, colours=5, moves=32, goals={}, mechanics="double jelly, board file", tmx=True,
      jelly=put(blank(8, 8, "0"), rect(0, 0, 1, 1) + rect(0, 6, 1, 7) + rect(6, 0, 7, 1) + rect(6, 6, 7, 7), "2"))
level(rows=9, cols=7, colours=5, moves=28, goals={"target_bomb": 2}, mechanics="jelly ring, holes, bombs",
      map=put(blank(9, 7, "1"), [(4, 0), (4, 6)], "0"),
      jelly=put(blank(9, 7, "0"), [(r, c) for (r, c) in rect(2, 1, 6, 5) if r in (2, 6) or c in (1, 5)], "1"),
      tool=put(blank(9, 7, "."), [(1, 2), (7, 4)], "4"))
level(rows=7, cols=7, colours=4, moves=20, goals={"target_stone_0": 6}, mechanics="stones",
      symbol=put(put(blank(7, 7, "."), [(3, c) for c in range(7) if c != 3], "a"), [(2, 3), (2, 4)], "0"),
      help=tutorial("stone", (2, 3)))
level(rows=8, cols=7, colours=4, moves=25, goals={"target_stone_0": 12}, mechanics="stones of 2 hits, coins, board file",
      tmx=True, symbol=put(put(blank(8, 7, "."), [(4, c) for c in range(7) if c != 3] + [(3, 0), (3, 6)], "b"),
                           [(5, 0), (5, 6), (2, 3), (6, 3)], "a"),
      coin=put(put(blank(8, 7, "0"), [(0, 0), (0, 6)], "1"), [(1, 3)], "2"))
level(rows=9, cols=8, colours=5, moves=32, goals={"target_stone_0": 6, "target_s4": 20},
      mechanics="stones of 3 to 5 hits",
      symbol=put(put(put(blank(9, 8, "."), [(4, 1), (4, 6)], "e"), [(4, 2), (4, 5)], "d"),
                 [(4, 3), (4, 4), (2, 0), (2, 7)], "c"))
level(rows=9, cols=8, colours=5, moves=30, goals={"target_same": 2, "target_stone_0": 6},
      mechanics="colour bombs, fish, wheel",
      symbol=put(put(blank(9, 8, "."), [(3, 3), (3, 4), (6, 1), (6, 6), (1, 0), (1, 7)], "a"), [(0, 0), (0, 1)], "3"),
      tool=put(put(put(blank(9, 8, "."), [(0, 3)], "5"), [(8, 0)], "6"), [(8, 7)], "7"),
      radio={"radio_tool_5": 25, "radio_tool_6": 40},
      help=tutorial("special pieces", (0, 0)))

# ---- Group 2: locked lollies (locks, chocolate, oil, move stones) ----

level(rows=7, cols=7, colours=4, moves=20, goals={"target_lock": 8}, mechanics="locks",
      lock=put(blank(7, 7, "0"), rect(3, 1, 3, 4) + rect(4, 1, 4, 4), "1"),
      symbol=put(blank(7, 7, "."), [(1, 1), (1, 2)], "3"), help=tutorial("lock", (1, 1)))
level(rows=8, cols=7, colours=4, moves=25, goals={"target_lock": 12}, mechanics="double locks, jelly",
      lock=put(put(blank(8, 7, "0"), rect(5, 0, 5, 5), "2"), rect(2, 1, 2, 6), "1"),
      jelly=put(blank(8, 7, "0"), rect(2, 1, 2, 6), "1"))
level(rows=8, cols=8, colours=5, moves=28, goals={"target_lock": 12, "target_line_line": 1},
      mechanics="locks, line and line, board file", tmx=True,
      lock=put(blank(8, 8, "0"), rect(3, 0, 3, 5) + rect(5, 2, 5, 7), "1"),
      tool=put(put(blank(8, 8, "."), [(0, 3)], "1"), [(0, 4)], "2"), radio={"radio_tool_1": 20})
level(rows=7, cols=7, colours=4, moves=22, goals={"target_chocolate": 4}, mechanics="chocolate",
      symbol=put(put(blank(7, 7, "."), [(0, 0), (0, 1), (0, 5), (0, 6)], "h"), [(3, 3), (3, 4)], "1"),
      help=tutorial("chocolate", (3, 3)))
level(rows=8, cols=7, colours=5, moves=26, goals={"target_chocolate": 7, "target_bomb_bomb": 1},
      mechanics="thick chocolate, bomb and bomb",
      symbol=put(put(blank(8, 7, "."), [(0, 0), (0, 6), (1, 0), (1, 6), (0, 1), (0, 5)], "h"), [(0, 3)], "i"),
      tool=put(blank(8, 7, "."), [(5, 2), (5, 3)], "4"))
level(rows=9, cols=7, colours=5, moves=28, goals={"target_chocolate": 6}, mechanics="chocolate sources",
      map=put(blank(9, 7, "1"), [(0, 0), (0, 6)], "5"),
      symbol=put(blank(9, 7, "."), [(1, 0), (1, 6), (0, 1), (0, 5)], "h"))
level(rows=7, cols=7, colours=4, moves=22, goals={"target_oil": 8}, mechanics="oil",
      oil=put(blank(7, 7, "0"), rect(5, 0, 5, 3) + rect(5, 4, 6, 5), "1"),
      symbol=put(blank(7, 7, "."), [(1, 3), (2, 3)], "0"), help=tutorial("oil", (1, 3)))
level(rows=8, cols=7, colours=5, moves=26, goals={"target_oil": 10, "target_bomb_line": 1},
      mechanics="double oil, bomb and line",
      oil=put(put(blank(8, 7, "0"), [(6, 1), (6, 2), (6, 4), (6, 5)], "2"), rect(3, 0, 3, 5), "1"),
      tool=put(put(blank(8, 7, "."), [(0, 3)], "4"), [(0, 4)], "1"))
level(rows=8, cols=8, colours=5, moves=28, goals={"target_stone_1": 6, "target_oil": 4}, mechanics="oil stones",
      symbol=put(blank(8, 8, "."), [(3, 1), (3, 3), (3, 4), (3, 6), (5, 0), (5, 7)], "f"),
      oil=put(blank(8, 8, "0"), [(6, 2), (6, 3), (6, 4), (6, 5)], "1"))
level(rows=7, cols=7, colours=4, moves=22, goals={"target_movestone": 6}, mechanics="move stones",
      symbol=put(put(blank(7, 7, "."), [(5, 0), (5, 2), (5, 4), (5, 6), (6, 1), (6, 5)], "j"), [(1, 2), (1, 3)], "2"),
      help=tutorial("move stone", (1, 2)))
level(rows=8, cols=7, colours=5, moves=26, goals={"target_movestone": 8}, mechanics="move stones of 2 levels",
      symbol=put(put(blank(8, 7, "."), [(6, 1), (6, 3), (6, 5), (7, 3)], "k"), [(4, 0), (4, 6), (3, 2), (3, 4)], "j"),
      radio={"radio_move_stone_1": 40})
level(rows=9, cols=8, colours=5, moves=30, goals={"target_movestone": 6, "target_stone_0": 4, "target_same_line": 1},
      mechanics="move stones, stones, colour bomb and line, board file", tmx=True,
      symbol=put(put(blank(9, 8, "."), [(7, 1), (7, 3), (7, 4), (7, 6), (8, 0), (8, 7)], "j"),
                 [(3, 0), (3, 2), (3, 5), (3, 7)], "a"),
      tool=put(put(blank(9, 8, "."), [(0, 3)], "5"), [(0, 4)], "1"))

# ---- Group 3: candy works (goods, wind, roads, doors and refill sources, cannons) ----

level(rows=7, cols=7, colours=4, moves=22, goals={"target_s12": 3}, mechanics="goods brought down to the exits",
      symbol=put(put(blank(7, 7, "."), [(6, 1), (6, 5)], "x"), [(2, 3), (2, 4)], "3"),
      help=tutorial("goods", (2, 3)))
level(rows=8, cols=7, colours=4, moves=26, goals={"target_s12": 2, "target_s13": 3}, mechanics="two kinds of goods",
      symbol=put(put(blank(8, 7, "."), [(7, 0), (7, 6)], "y"), [(6, 3)], "x"), radio={"radio_fruit_13": 30})
level(rows=9, cols=7, colours=5, moves=30, goals={"target_s12": 4},
      mechanics="goods, holes, exits, a random-mode goods spawn under the hole, board file",
      tmx=True, map=put(blank(9, 7, "1"), [(0, 0), (0, 6), (1, 0), (1, 6), (8, 3)], "0"),
      new=["8,0", "8,1", "8,2", "7,3,1,0,1,1,false", "8,4", "8,5", "8,6"],
      symbol=put(blank(9, 7, "."), [(8, 1), (8, 5), (7, 3)], "x"))
level(rows=7, cols=7, colours=4, moves=22, goals={"target_s0": 20}, mechanics="wind",
      wind=put(blank(7, 7, "0"), [(4, 1), (4, 5), (5, 3)], "2"),
      symbol=put(blank(7, 7, "."), [(1, 2), (1, 3)], "0"), help=tutorial("wind", (1, 2)))
level(rows=8, cols=8, colours=5, moves=28, goals={"target_same_bomb": 1}, mechanics="wind, jelly, colour bomb and bomb",
      wind=put(blank(8, 8, "0"), [(5, 1), (5, 6), (2, 1), (2, 6)], "2"),
      jelly=put(blank(8, 8, "0"), rect(3, 2, 4, 5) + rect(0, 2, 0, 5), "1"),
      tool=put(put(blank(8, 8, "."), [(7, 3)], "5"), [(7, 4)], "4"))
level(rows=7, cols=7, colours=4, moves=24, goals={"target_s1": 20}, mechanics="conveyor road",
      roads=[",".join("3,%d" % c for c in range(7))],
      symbol=put(blank(7, 7, "."), [(1, 2), (1, 3)], "1"), help=tutorial("road", (1, 2)))
level(rows=8, cols=8, colours=5, moves=28, goals={"target_s2": 20}, mechanics="road around jelly, two-colour candies",
      roads=["2,2,2,3,2,4,2,5,3,5,4,5,5,5,5,4,5,3,5,2,4,2,3,2"],
      jelly=put(blank(8, 8, "0"), rect(3, 3, 4, 4), "1"),
      color2=put(blank(8, 8, "."), [(0, 0), (0, 7), (7, 0), (7, 7), (1, 3), (6, 4)], "*"))
level(rows=8, cols=7, colours=4, moves=24, goals={"target_stone_0": 6}, mechanics="doors (walls between cells)",
      bars=["%d,2,%d,3" % (r, r) for r in range(4)] + ["%d,3,%d,4" % (r, r) for r in range(4)] + ["6,0,5,0", "6,6,5,6"],
      symbol=put(put(blank(8, 7, "."), [(5, 0), (5, 6), (6, 2), (6, 4), (2, 1), (2, 5)], "a"), [(0, 3), (1, 3)], "2"),
      help=tutorial("door", (0, 3)))
level(rows=9, cols=7, colours=5, moves=28, goals={}, mechanics="refill sources under holes, empty cells",
      map=put(blank(9, 7, "1"), rect(4, 1, 4, 5), "0"),
      symbol=put(blank(9, 7, "."), [(3, 2), (3, 4)], "-"),
      **{"from": ["3,1:4,0", "3,5:4,6", "3,2:3,1", "3,4:3,5", "3,3:3,2"]},
      jelly=put(blank(9, 7, "0"), rect(0, 1, 2, 5), "1"))
level(rows=9, cols=8, colours=5, moves=30, goals={"target_lock": 6}, mechanics="doors and refill sources",
      map=put(blank(9, 8, "1"), [(5, 3), (5, 4)], "0"),
      bars=["2,0,2,1", "2,6,2,7", "6,2,5,2", "6,5,5,5"],
      **{"from": ["4,3:5,2", "4,4:5,5"]},
      lock=put(blank(9, 8, "0"), rect(1, 2, 1, 4) + rect(7, 3, 7, 5), "1"),
      jelly=put(blank(9, 8, "0"), rect(0, 3, 1, 4), "1"))
level(rows=9, cols=7, colours=5, moves=26, goals={"target_s3": 20}, mechanics="cannons",
      map=put(blank(9, 7, "1"), [(8, 1), (8, 3), (8, 5)], "3"), top_half="2000002",
      symbol=put(blank(9, 7, "."), [(1, 3), (2, 3)], "3"), help=tutorial("cannon", (1, 3)))
level(rows=9, cols=8, colours=6, moves=30, goals={"target_bomb": 2, "target_s5": 16}, mechanics="cannons of three kinds, six colours",
      map=put(put(put(blank(9, 8, "1"), [(8, 0), (8, 7)], "2"), [(8, 2), (8, 5)], "3"), [(8, 3), (8, 4)], "4"),
      tool=put(blank(9, 8, "."), [(3, 1), (3, 6)], "4"))

# ---- Group 4: tricky treats (timed bombs, bugs, cakes and blocks, special spawns, eggs, time, and the finale) ----

level(rows=7, cols=7, colours=4, moves=22, goals={"target_s0": 15}, mechanics="timed bombs",
      timer=[(5, 1, 18), (5, 5, 20), (6, 3, 22)],
      symbol=put(blank(7, 7, "."), [(1, 3), (1, 4)], "1"), help=tutorial("timer", (1, 3)))
level(rows=8, cols=7, colours=5, moves=26, goals={"target_line": 4}, mechanics="timed bombs, timer spawn, +5 moves",
      timer=[(6, 0, 16), (6, 6, 16), (4, 3, 20)], new=["7,0", "7,1", "7,2", "7,3,2,0,-1,6,true", "7,4", "7,5", "7,6"],
      tool=put(blank(8, 7, "."), [(2, 2), (2, 4)], "9"),
      radio={"radio_tool_1": 12, "radio_tool_2": 12, "radio_tool_9": 40, "radio_bomb_timer_20": 60,
             "bomb_timer_base_number": 18})
level(rows=9, cols=7, colours=5, moves=24, goals={"target_s2": 20}, mechanics="bugs that climb to a ceiling",
      map=put(blank(9, 7, "1"), [(5, 1), (6, 1), (5, 5), (6, 5)], "0"),
      symbol=put(put(blank(9, 7, "."), [(0, 1), (0, 5)], "n"), [(1, 3), (2, 3)], "2"),
      help=tutorial("bug", (1, 3)))
level(rows=9, cols=8, colours=5, moves=30, goals={"target_stone_0": 6, "target_s4": 18},
      mechanics="bugs, stones, board file", tmx=True,
      map=put(blank(9, 8, "1"), [(5, 1), (6, 1), (5, 4), (6, 4), (4, 6), (5, 6)], "0"),
      symbol=put(put(blank(9, 8, "."), [(0, 1), (0, 4), (1, 6)], "n"), [(3, 0), (3, 3), (7, 1), (7, 4), (2, 7), (7, 6)], "a"))
level(rows=8, cols=7, colours=4, moves=26, goals={"target_stone_10": 2}, mechanics="2x2 cakes",
      symbol=put(put(blank(8, 7, "."), [(3, 1), (3, 4)], "g"), [(0, 3), (1, 3)], "0"),
      help=tutorial("cake", (0, 3)))
level(rows=9, cols=8, colours=5, moves=32, goals={"target_stone_10": 3}, mechanics="2x2 cakes on jelly",
      symbol=put(blank(9, 8, "."), [(2, 1), (2, 5), (5, 3)], "g"),
      jelly=put(blank(9, 8, "0"), rect(0, 0, 0, 7), "1"))
level(rows=8, cols=7, colours=4, moves=32, goals={"target_stone_20": 1}, mechanics="coloured 2x2 block",
      symbol=put(put(blank(8, 7, "."), [(3, 2)], "m"), [(0, 0), (0, 1)], "2"),
      help=tutorial("block", (0, 0)))
level(rows=9, cols=8, colours=5, moves=40, goals={"target_stone_20": 2}, mechanics="coloured blocks, board file",
      tmx=True, symbol=put(blank(9, 8, "."), [(2, 1), (5, 5)], "m"))
level(rows=8, cols=7, colours=4, moves=30, goals={"target_s12": 3}, mechanics="special spawn position: goods under a cannon",
      map=put(blank(8, 7, "1"), [(7, 3)], "3"),
      new=["7,0", "7,1", "7,2", "6,3,1,0,-1,4,true", "7,4", "7,5", "7,6"],
      symbol=put(blank(8, 7, "."), [(1, 1), (1, 2)], "4"), help=tutorial("spawn", (1, 1)))
level(rows=9, cols=8, colours=5, moves=30, goals={"target_movestone": 5, "target_chocolate": 4},
      mechanics="special spawn positions: move stones and chocolate",
      map=put(blank(9, 8, "1"), [(8, 2), (8, 5)], "4"),
      new=["8,0", "8,1", "7,2,3,0,-1,3,true", "8,3", "8,4", "7,5,4,0,-1,5,true", "8,6", "8,7"],
      symbol=put(blank(9, 8, "."), [(0, 0), (0, 7)], "h"))
level(rows=8, cols=8, colours=5, moves=28, goals={"target_line": 4, "target_same": 1}, mechanics="eggs and luck eggs",
      tool=put(put(blank(8, 8, "."), [(2, 1), (2, 6), (5, 2), (5, 5)], "E"), [(0, 3), (7, 4)], "L"),
      symbol=put(blank(8, 8, "."), [(1, 3), (1, 4)], "0"), help=tutorial("egg", (1, 3)),
      radio={"radio_tool_11": 30, "radio_tool_5": 60},
      radio_egg={"radio_tool_1": 3, "radio_tool_2": 3, "radio_stone_1": 5, "radio_tool_12": 8},
      radio_egg_good={"radio_tool_5": 2, "radio_tool_4": 3, "radio_coin_1": 2})
level(rows=8, cols=7, colours=5, time=90, goals={"target_score": 1200}, mechanics="timed level, +5 seconds",
      tool=put(blank(8, 7, "."), [(3, 1), (3, 5)], "8"), radio={"radio_tool_8": 25},
      help=tutorial_before("the clock"))

# ---- Group 4, the finale ----

level(rows=9, cols=8, colours=5, time=100, goals={}, mechanics="timed level with jelly",
      jelly=put(blank(9, 8, "0"), rect(1, 1, 2, 6) + rect(6, 1, 7, 6), "1"), radio={"radio_tool_8": 20})
level(rows=9, cols=8, colours=5, moves=35, goals={"target_same_same": 1, "target_lock": 6, "target_chocolate": 4},
      mechanics="two colour bombs, locks, stones, chocolate", radio={"radio_chocolate_1": 50},
      tool=put(blank(9, 8, "."), [(8, 3), (8, 4)], "5"),
      lock=put(blank(9, 8, "0"), rect(4, 1, 4, 6), "1"),
      symbol=put(put(blank(9, 8, "."), [(0, 0), (0, 7)], "h"), [(2, 2), (2, 5)], "b"))
level(rows=10, cols=9, colours=5, moves=45, goals={"target_s12": 2, "target_movestone": 4, "target_stone_0": 6},
      mechanics="the largest board: double jelly, move stones, stones, goods, board file", tmx=True,
      jelly=put(blank(10, 9, "0"), rect(0, 2, 3, 6), "2"),
      symbol=put(put(put(blank(10, 9, "."), [(9, 1), (9, 7)], "x"), [(8, 0), (8, 8), (8, 3), (8, 5)], "j"),
                 [(5, 0), (5, 2), (5, 4), (5, 6), (5, 8), (4, 4)], "b"))
level(rows=10, cols=9, colours=5, moves=40, goals={"target_stone_10": 1, "target_stone_20": 1, "target_oil": 4},
      mechanics="finale: cake, block, bug, wind, road, timed bomb, oil",
      map=put(blank(10, 9, "1"), [(6, 8), (7, 8)], "0"),
      symbol=put(put(put(blank(10, 9, "."), [(2, 1)], "g"), [(2, 5)], "m"), [(0, 8)], "n"),
      wind=put(blank(10, 9, "0"), [(7, 1), (7, 6)], "2"),
      roads=["9,0,9,1,9,2,9,3,9,4,9,5,9,6,9,7"],
      timer=[(6, 4, 25)],
      oil=put(blank(10, 9, "0"), [(4, 1), (4, 3), (4, 5), (4, 7)], "1"))

# The playable groups, in order, covering every level. The group page gives a button to every group of the
# stage list but the last, in at most four slots, so there are at most four of them, and make_pack.py ends
# the stage list with CLOSING_GROUP, which holds no level (it starts past the last one).
GROUPS = [
    ("Sweet start", 1, 12),
    ("Locked lollies", 13, 24),
    ("Candy works", 25, 36),
    ("Tricky treats and the finale", 37, 52),
]
GROUP_BUTTON_SLOTS = 4
CLOSING_GROUP = "More to come"
