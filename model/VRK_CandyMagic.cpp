// The economy's save file, lives, timers, daily sign-in and notification delays.
#include "model/VRK_CandyMagic.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bridge/VRK_PFJava.h"
#include "toolkit/PF.h"

namespace magic_save {

namespace {
// 10^15 lies below 2^53, so the limit converts to double exactly, and it leaves ample room for
// adding rewards to a loaded value.
constexpr std::int64_t kSavedLimit = 1000000000000000LL;  // 10^15
}

std::int64_t clamp_saved(std::int64_t v) { return std::clamp(v, -kSavedLimit, kSavedLimit); }

// Text without a leading number gives the fallback, while "12abc" reads as 12. strtoll answers an
// overflow with the largest or smallest long long, which the clamp then cuts to the limit.
std::int64_t read_int(const std::string& text, const std::string& key, std::int64_t fallback) {
  const std::string value = PF::key(text, key);
  const char* begin = value.c_str();
  char* end = nullptr;
  const long long v = std::strtoll(begin, &end, 10);
  if (end == begin) return fallback;
  return clamp_saved(v);
}

double read_real(const std::string& text, const std::string& key, double fallback) {
  const std::string value = PF::key(text, key);
  const char* begin = value.c_str();
  char* end = nullptr;
  const double v = std::strtod(begin, &end);
  // strtod accepts "inf" and "nan" and returns infinity on overflow. These give the fallback here,
  // whereas an oversized integer is clamped.
  if (end == begin || !std::isfinite(v)) return fallback;
  return std::clamp(v, -static_cast<double>(kSavedLimit), static_cast<double>(kSavedLimit));
}

}  // namespace magic_save

namespace {

using magic_save::read_int;
using magic_save::read_real;

std::int64_t now_seconds() { return VRK_PFJava::of_get_time_seconds(); }

// "m:ss" up to 3599 seconds, else "h:mm:ss"; negative values show as 0.
std::string countdown_text(std::int64_t seconds) {
  const long long s = std::max<std::int64_t>(seconds, 0);
  char buf[64];
  if (s <= 3599) {
    std::snprintf(buf, sizeof buf, "%01lld:%02lld", s / 60, s % 60);
  } else {
    // For 3661 seconds this gives 1, then 61 % 60 = 1, then 1, so the text is "1:01:01".
    std::snprintf(buf, sizeof buf, "%01lld:%02lld:%02lld", s / 3600, s / 60 % 60, s % 60);
  }
  return buf;
}

// Coins and lives of each day of the sign-in streak.
struct SignReward {
  std::int64_t coins;
  std::int64_t lives;
};
// Day d uses entry d - 1. The length is tied to the limit of 7 in of_everyday_signed_count, so
// both have to change together.
constexpr SignReward kSignRewards[7] = {{0, 2}, {2, 2}, {3, 3}, {3, 6}, {3, 9}, {4, 12}, {5, 15}};

// The first records of the economy file, in file order (the purchase total and the continues follow).
struct IntRecord {
  const char* key;
  std::int64_t VRK_CandyMagic::*field;
};
// of_load and of_save share this table, which keeps the keys they use identical. Renaming a key
// would make existing saves fall back to the default for that field.
constexpr IntRecord kIntRecords[] = {
    {"pub_money1", &VRK_CandyMagic::pub_money1},
    {"pub_money2", &VRK_CandyMagic::pub_money2},
    {"pub_life", &VRK_CandyMagic::pub_life},
    {"last_life_second", &VRK_CandyMagic::last_life_second},
    {"last_tiger_second", &VRK_CandyMagic::last_tiger_second},
    {"last_discount_second", &VRK_CandyMagic::last_discount_second},
    {"life_free_second", &VRK_CandyMagic::life_free_second},
};

}  // namespace

VRK_CandyMagic::VRK_CandyMagic() {
  const struct {
    const char* name;
    const char* image;
    std::int64_t price;
    std::int64_t select_price;
  } kBoosters[] = {
      {booster_name::hammer, "magic_hammer.png", 50, 8000},
      {booster_name::exchange, "magic_exchange.png", 65, 15000},
      {booster_name::reset, "magic_reset.png", 80, 15000},
      {booster_name::cross, "magic_cross.png", 100, 15000},
      {booster_name::same, "magic_same.png", 120, 15000},
  };
  // The boosters must be in place before of_load, because loading and saving walk this container:
  // one that is missing here is neither read nor written back.
  for (const auto& b : kBoosters) {
    boosters.emplace(b.name, VRK_VRK_CandyMagicOne(b.name, b.image, b.image, "magic_lock.png", b.price,
                                                   b.select_price, 999));
  }
  // id, price, coins, lives, continues
  products = {
      {"coin100_300", 3, 100, 0, 0},
      {"coin220_500", 5, 220, 0, 0},
      {"coin500_900", 9, 500, 0, 0},
      {"coin1000_1500", 15, 1000, 0, 0},
      {"coin2000_2500", 25, 2000, 0, 0},
      {"coin3000_2900", 29, 3000, 0, 0},
      {"com.marlowin.zorbelle.lives10", 0, 0, 10, 0},
      {"com.marlowin.zorbelle.lives25", 1, 0, 25, 0},
      {"com.marlowin.zorbelle.lives60", 3, 0, 60, 0},
      {"com.marlowin.zorbelle.lives100", 5, 0, 100, 0},
      {"com.marlowin.zorbelle.coin110", 0, 110, 0, 0},
      {"com.marlowin.zorbelle.coin240", 4, 240, 0, 0},
      {"com.marlowin.zorbelle.coin560", 9, 560, 0, 0},
      {"com.marlowin.zorbelle.coin1400", 19, 1400, 0, 0},
      {"com.marlowin.zorbelle.coin5625", 49, 5625, 0, 0},
      {"com.marlowin.zorbelle.coin12750", 99, 12750, 0, 0},
      {"com.marlowin.zorbelle.move5", 0, 0, 0, 1},
      {"com.marlowin.zorbelle.second20", 0, 0, 0, 1},
  };
}

void VRK_CandyMagic::of_load() {
  const std::string text = PF::read_string(save_file);
  // Text under 20 characters counts as no save. The spin then starts a full wait from now, and the
  // early return skips the boosters, the purchases and the life marker.
  if (text.size() < 20) {
    const std::int64_t now = now_seconds();
    last_tiger_second = now;
    // An age of 3601 seconds is the first one is_discount_enabled rejects, so the discount starts
    // switched off.
    last_discount_second = now - 3601;
    of_save();
    return;
  }
  // The field's current value serves as the fallback, so a key without a readable number leaves it
  // unchanged.
  for (const IntRecord& r : kIntRecords) this->*r.field = read_int(text, r.key, this->*r.field);
  pub_money_buyed_total = static_cast<float>(read_real(text, "pub_money_buyed_total", pub_money_buyed_total));
  // The value passes through float, so fractions are cut off and counts above 2^24 may be rounded.
  // The clamp in read_real keeps the final cast within range.
  pub_can_goon_times = static_cast<std::int64_t>(
      static_cast<float>(read_real(text, "pub_can_goon_times", static_cast<double>(pub_can_goon_times))));
  for (auto& [name, booster] : boosters) booster.of_load(text);
  of_load_buyed();

  // The marker is compared exactly as spelled. Changing the spelling would make existing markers
  // fail and set the lives to life_max once more.
  if (PF::read_string(kLifeInitFile) != "ture") {
    PF::save_string(kLifeInitFile, "ture");
    pub_life = life_max;
  }
}

void VRK_CandyMagic::of_save() {
  std::string text;
  for (const IntRecord& r : kIntRecords) text += PF::create_key(r.key, this->*r.field);
  text += PF::create_key("pub_money_buyed_total", pub_money_buyed_total);
  text += PF::create_key("pub_can_goon_times", pub_can_goon_times);
  for (const auto& [name, booster] : boosters) text += booster.of_get_save_string();
  PF::save_string(save_file, text);
}

bool VRK_CandyMagic::of_cal_life() {
  const std::int64_t now = now_seconds();
  // Lives may exceed life_max through sign-in rewards and are left alone. Moving the stamp along
  // means the wait for a new life starts only once lives drop below the maximum.
  if (pub_life >= life_max) {
    last_life_second = now;
    return false;
  }
  // Whole intervals only; a clock set back gives a result below 1 and so no lives.
  const std::int64_t n = (now - last_life_second) / life_seconds;
  if (n < 1) return false;
  pub_life += n;
  if (pub_life >= life_max) {
    pub_life = life_max;
    last_life_second = now;
  } else {
    // Advancing by whole intervals keeps the remainder: after two and a half intervals, two lives
    // are added and the half counts towards the next.
    last_life_second += n * life_seconds;
  }
  of_save();
  return true;
}

bool VRK_CandyMagic::of_use_life_do() {
  // Has to come first: with full lives it stamps the current time. Otherwise an old stamp would
  // make the next calculation give the spent life straight back.
  of_cal_life();
  // During free time, its last second included, no life is taken. At zero lives the count stays at
  // zero and the method still returns true.
  if (now_seconds() > life_free_second) pub_life = std::max<std::int64_t>(pub_life - 1, 0);
  of_save();
  return true;
}

bool VRK_CandyMagic::is_life_free_time() { return now_seconds() <= life_free_second; }

void VRK_CandyMagic::of_cal_other_second(bool spin_used, bool discount_start, bool discount_end) {
  const std::int64_t now = now_seconds();
  if (spin_used) last_tiger_second = now;
  // A start wins over an end, and both win over the weekly restart after 604800 seconds, which is
  // seven days. If none applies and no spin was used, nothing has changed and the save is skipped.
  if (discount_start) {
    last_discount_second = now;
  } else if (discount_end) {
    last_discount_second = now - 3601;
  } else if (now - last_discount_second >= 604800) {
    last_discount_second = now;
  } else if (!spin_used) {
    return;
  }
  of_save();
}

// In whole seconds, more than 7199 means at least 7200, the same moment at which
// of_get_tiger_second_string reaches 0:00.
bool VRK_CandyMagic::is_tiger_enabeld() { return now_seconds() - last_tiger_second > 7199; }

bool VRK_CandyMagic::is_discount_enabled() {
  const std::int64_t d = now_seconds() - last_discount_second;
  // The lower bound rejects a start that lies in the future, as after the clock is set back.
  return d >= 0 && d < 3601;
}

std::string VRK_CandyMagic::of_get_life_second_string() {
  if (pub_life >= life_max) return "";
  // This does not add lives itself, so an overdue life shows as 0:00 until of_cal_life runs.
  return countdown_text(last_life_second + life_seconds - now_seconds());
}

std::string VRK_CandyMagic::of_get_tiger_second_string() {
  return countdown_text(last_tiger_second + 7200 - now_seconds());
}

std::string VRK_CandyMagic::of_get_discount_second_string() {
  return countdown_text(last_discount_second + 3600 - now_seconds());
}

// Answers the day that signing in now would give, 1 to 7, or -1 when today is already signed. It
// writes nothing. With yesterday's date, a stored count of 3 gives day 4, and a stored 7 gives 8,
// which restarts at 1.
std::int32_t VRK_CandyMagic::of_everyday_signed_count() {
  const std::string text = PF::read_string(kSignedFile);
  if (text.size() <= 9) return 1;
  const std::int64_t date = read_int(text, "date", 0);
  const std::int64_t c = read_int(text, "count", 0) + 1;
  if (date == VRK_PFJava::of_get_today_number()) return -1;
  // A streak goes on from yesterday up to day 7; anything else (a broken streak, day 8, a damaged
  // count) starts again at day 1.
  if (date == VRK_PFJava::of_get_yesterday_number() && c >= 1 && c <= 7) return static_cast<std::int32_t>(c);
  return 1;
}

std::int32_t VRK_CandyMagic::VRK_of_everyday_signed_do() {
  const std::int32_t d = of_everyday_signed_count();
  if (d < 0) return -1;
  // The sign-in is recorded before the reward is added, so a stop between the two saves cannot
  // grant the same day twice.
  PF::save_string(kSignedFile, PF::create_key("date", VRK_PFJava::of_get_today_number()) +
                                   PF::create_key("count", static_cast<std::int64_t>(d)));
  pub_money1 += kSignRewards[d - 1].coins;
  pub_life += kSignRewards[d - 1].lives;
  of_save();
  return d;
}

void VRK_CandyMagic::VRK_of_send_push_second() {
  const std::int64_t now = now_seconds();
  // With full lives the delay is a fixed twelve hours.
  std::int64_t lives_delay = 43200;
  if (pub_life < life_max) {
    const std::int64_t wait_left = std::max<std::int64_t>(last_life_second + life_seconds - now, 0);
    lives_delay = life_seconds * (life_max - pub_life) - wait_left;
  }
  // The 7200 and 604800 seconds repeat the waits used by the spin and the weekly discount restart,
  // so they must change along with them.
  VRK_PFJava::of_save_push_time(lives_delay, last_tiger_second + 7200 - now,
                                last_discount_second + 604800 - now);
}
