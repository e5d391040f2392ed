#include "model/VRK_VRK_CandyTask.h"

#include <cstdlib>

#include "bridge/VRK_PFJava.h"
#include "model/VRK_CandyMagic.h"
#include "toolkit/PF.h"

namespace {

// A record followed by one more line end, as both files write them.
template <typename T>
std::string task_record(const std::string& key, const T& value) {
  return PF::create_key(key, value) + "\n";
}

std::string award_key(std::int64_t stars_needed) { return "have_award_" + PF::tostring(stars_needed); }

// The task file's number records, in file order ("today_have_award" follows).
struct CountRecord {
  const char* key;
  std::int64_t VRK_VRK_CandyTask::*field;
};
constexpr CountRecord kCountRecords[] = {
    {"today_target_play", &VRK_VRK_CandyTask::today_target_play},
    {"today_target_succ", &VRK_VRK_CandyTask::today_target_succ},
    {"today_target_use_magic", &VRK_VRK_CandyTask::today_target_use_magic},
    {"today_target_3star", &VRK_VRK_CandyTask::today_target_3star},
    {"today_real_play", &VRK_VRK_CandyTask::today_real_play},
    {"today_real_succ", &VRK_VRK_CandyTask::today_real_succ},
    {"today_real_use_magic", &VRK_VRK_CandyTask::today_real_use_magic},
    {"today_real_3star", &VRK_VRK_CandyTask::today_real_3star},
};
// The first four records are the targets.
constexpr std::size_t kTargetRecords = 4;

// A task file holds the day's task when it is longer than 9 characters and one of its targets is set.
bool holds_task(const std::string& text) {
  if (text.size() <= 9) return false;
  for (std::size_t i = 0; i < kTargetRecords; ++i) {
    if (magic_save::read_int(text, kCountRecords[i].key, 0) > 0) return true;
  }
  return false;
}

}  // namespace

VRK_VRK_VRK_CandyTaskStarGiftOne::VRK_VRK_VRK_CandyTaskStarGiftOne(std::int64_t stars_needed_,
                                                                   std::int64_t coins_, std::int64_t hammer_,
                                                                   std::int64_t cross_, std::int64_t same_,
                                                                   std::int64_t exchange_,
                                                                   std::int64_t reset_)
    : stars_needed(stars_needed_),
      coins(coins_),
      hammer(hammer_),
      cross(cross_),
      same(same_),
      exchange(exchange_),
      reset(reset_) {}

std::int64_t VRK_VRK_VRK_CandyTaskStarGiftOne::get_count_over_zero() const {
  std::int64_t n = 0;
  for (std::int64_t v : {coins, hammer, cross, same, exchange, reset}) n += v > 0 ? 1 : 0;
  return n;
}

VRK_VRK_CandyTask::VRK_VRK_CandyTask() {
  star_gifts = {
      {5, 5, 0, 0, 0, 0, 0},     {10, 7, 0, 0, 0, 0, 0},    {15, 9, 0, 0, 0, 0, 0},
      {20, 12, 0, 0, 0, 0, 0},   {25, 15, 1, 0, 0, 0, 0},   {30, 18, 0, 0, 0, 1, 0},
      {40, 22, 0, 0, 0, 0, 1},   {50, 26, 0, 1, 0, 0, 0},   {60, 30, 0, 0, 1, 0, 0},
      {80, 35, 2, 0, 0, 0, 0},   {100, 40, 0, 0, 0, 2, 0},  {120, 50, 0, 0, 0, 0, 2},
      {150, 70, 0, 2, 0, 0, 0},  {180, 100, 0, 0, 2, 0, 0}, {210, 150, 2, 2, 2, 2, 2},
      {250, 200, 3, 3, 3, 3, 3}, {300, 500, 5, 5, 5, 5, 5},
  };
}

std::string VRK_VRK_CandyTask::of_task_file(std::int64_t day) { return kTaskFilePrefix + PF::tostring(day); }

void VRK_VRK_CandyTask::of_load() {
  const std::string gifts = PF::read_string(kStarGiftFile);
  for (auto& tier : star_gifts) {
    if (PF::key_format(gifts, award_key(tier.stars_needed)) == "true") tier.awarded = true;
  }

  const std::int64_t day = VRK_PFJava::of_get_today_number();
  if (task_day != 0 && task_day != day) {
    // The task in memory belongs to another day: its targets, counters and reward do not carry over.
    for (const CountRecord& r : kCountRecords) this->*r.field = 0;
    today_have_award = false;
  }
  task_day = day;
  const std::string text = PF::read_string(of_task_file(task_day));
  if (holds_task(text)) {
    for (const CountRecord& r : kCountRecords) this->*r.field = magic_save::read_int(text, r.key, 0);
    if (PF::key(text, "today_have_award") == "true") today_have_award = true;
    return;
  }
  // The day's file gives no task (none yet, or damaged): draw one. Only the file decides this, never
  // the targets still held in memory from an earlier load.
  today_target_play = today_target_succ = today_target_use_magic = today_target_3star = 0;
  switch (std::rand() % 4) {
    case 0:
      today_target_play = 10;
      break;
    case 1:
      today_target_succ = 7;
      break;
    case 2:
      today_target_3star = 5;
      break;
    default:
      today_target_use_magic = 1;
      break;
  }
  of_save();
}

void VRK_VRK_CandyTask::of_save() {
  std::string gifts;
  for (const auto& tier : star_gifts) {
    gifts += task_record(award_key(tier.stars_needed), std::string(tier.awarded ? "true" : "false"));
  }
  PF::save_string(kStarGiftFile, gifts);

  std::string text;
  for (const CountRecord& r : kCountRecords) text += task_record(r.key, this->*r.field);
  text += task_record("today_have_award", std::string(today_have_award ? "true" : "false"));
  PF::save_string(of_task_file(task_day != 0 ? task_day : VRK_PFJava::of_get_today_number()), text);
}

std::int64_t VRK_VRK_CandyTask::of_get_star_gift_index(std::int64_t) const {
  for (std::size_t i = 0; i < star_gifts.size(); ++i) {
    if (!star_gifts[i].awarded) return static_cast<std::int64_t>(i);
  }
  return -1;
}
