// The daily task (one of four kinds drawn each day, with the day's counters and its one reward) and the
// star-gift ladder of 17 tiers, each unlocked by a total of stars and claimed once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One tier of the star-gift ladder.
class VRK_VRK_VRK_CandyTaskStarGiftOne {
 public:
  VRK_VRK_VRK_CandyTaskStarGiftOne(std::int64_t stars_needed, std::int64_t coins, std::int64_t hammer,
                                   std::int64_t cross, std::int64_t same, std::int64_t exchange,
                                   std::int64_t reset);
  // How many of the coins and the five boosters are above 0.
  std::int64_t get_count_over_zero() const;

  std::int64_t stars_needed;
  std::int64_t coins;
  std::int64_t hammer;
  std::int64_t cross;
  std::int64_t same;
  std::int64_t exchange;
  std::int64_t reset;
  bool awarded = false;
};

class VRK_VRK_CandyTask {
 public:
  static constexpr const char* kStarGiftFile = "star_gift_award";
  static constexpr const char* kTaskFilePrefix = "today_task_";

  VRK_VRK_CandyTask();

  // Reads the star-gift file and the task file of today; a day whose file holds no readable task draws
  // one (one rand()) and saves, whatever task an earlier load left in memory. A load for another day
  // than the one in memory starts the day's counters and reward at 0.
  void of_load();
  // Writes the star-gift file, then the task file of the day the task was loaded for (today when it
  // was never loaded).
  void of_save();
  // 0-based index of the first tier not claimed yet; -1 when all are claimed. `stars` is not used.
  std::int64_t of_get_star_gift_index(std::int64_t stars) const;
  // The task file name of a day.
  static std::string of_task_file(std::int64_t day);

  std::int64_t today_target_play = 0;
  std::int64_t today_target_succ = 0;
  std::int64_t today_target_use_magic = 0;
  std::int64_t today_target_3star = 0;
  std::int64_t today_real_play = 0;
  std::int64_t today_real_succ = 0;
  std::int64_t today_real_use_magic = 0;
  std::int64_t today_real_3star = 0;
  bool today_have_award = false;
  std::vector<VRK_VRK_VRK_CandyTaskStarGiftOne> star_gifts;
  // The day (yyyymmdd) whose task this is; 0 until loaded.
  std::int64_t task_day = 0;
};
