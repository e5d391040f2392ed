// What the level inspector finds wrong with one level: what the loader noted, records that nothing
// reads, spawn-table keys it does not know, and goals that the level cannot meet.
#pragma once

#include <string>
#include <vector>

#include "level_report.h"
#include "model/VRK_CandyScreen.h"
#include "model/VRK_CandyScreenLoader.h"

namespace level_report {

// Every goal key of a level file, in slot order.
inline constexpr const char* goal_keys[] = {
    "target_score", "target_s0", "target_s1", "target_s2", "target_s3", "target_s4", "target_s5",
    "target_s6", "target_s7", "target_s12", "target_s13", "target_line", "target_bomb", "target_same",
    "target_line_line", "target_bomb_bomb", "target_bomb_line", "target_same_same", "target_same_line",
    "target_same_bomb", "target_stone_0", "target_stone_1", "target_stone_10", "target_stone_20",
    "target_movestone", "target_chocolate", "target_lock", "target_oil"};

// The problems of the level file `file` loaded from `texts` into `screen`.
std::vector<Problem> check_level(const std::string& file, const VRK_CandyScreenLoader::LevelTexts& texts,
                                 const VRK_CandyScreen& screen);

}  // namespace level_report
