// Development tool: converts a level of the older "screen_brisolt/" format into the current level format.
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "plat/files.h"
#include "toolkit/PF.h"

namespace {

// One inner record of the level text: tag, value, tag and a bare "\n".
std::string record(const std::string& key, const std::string& value) {
  const std::string tag = "[" + key + "]";
  return tag + value + tag + "\n";
}

// A board layer: the tag, the matrix text and the tag, each on its own line.
std::string layer(const std::string& key, const std::string& value) {
  const std::string tag = "[" + key + "]\n";
  return tag + value + "\n" + tag;
}

// The decimal integer at the start of `text` (leading blanks skipped), 0 when there is none; values
// beyond the 32-bit range are held at its ends.
std::int64_t leading_int(const std::string& text) {
  const long long v = std::strtoll(text.c_str(), nullptr, 10);
  constexpr long long lo = std::numeric_limits<std::int32_t>::min();
  constexpr long long hi = std::numeric_limits<std::int32_t>::max();
  return v < lo ? lo : v > hi ? hi : v;
}

}  // namespace

std::string PF::of_trans_brisolt_screen(const std::string& name) {
  const plat::Files& files = plat::Files::instance();
  const std::string source = files.read_text(files.full_path("screen_brisolt/" + name));
  const auto value = [&source](const char* key) { return PF::key_format(source, key); };

  std::string out = "[config]\n";
  out += record("row_count", "9");
  out += record("column_count", "9");
  for (const char* key : {"color_count", "moves_total", "time_total"}) out += record(key, value(key));
  out += "[config]\n\n";

  out += "[radio]\n";
  out += record("radio_chocolate_1", value("radio_symbol_10"));
  out += record("radio_move_stone_1", value("radio_symbol_11"));
  out += record("radio_fruit_12", value("radio_symbol_12"));
  out += record("radio_fruit_13", value("radio_symbol_13"));
  out += record("radio_bomb_timer_20", value("radio_tool_8"));
  out += "[radio]\n\n";

  out += "[target]\n";
  out += record("target_score", value("target_score"));
  for (const char* n : {"0", "1", "2", "3", "4", "5", "12", "13"}) {
    out += record(std::string("target_s") + n, value((std::string("target_c") + n).c_str()));
  }
  // The older format gives one score; stars 2 and 3 are drawn between 1.3-1.498 and 1.7-2.096 times it.
  const std::int64_t s = leading_int(PF::key(source, "target_score_for_stars"));
  const int r1 = std::rand();
  const int r2 = std::rand();
  const auto star2 = static_cast<std::int64_t>((r1 % 100 * 0.2 / 100 + 1.3) * static_cast<double>(s));
  const auto star3 = static_cast<std::int64_t>((r2 % 100 * 0.4 / 100 + 1.7) * static_cast<double>(s));
  out += record("target_score_star1", std::to_string(s));
  out += record("target_score_star2", std::to_string(star2));
  out += record("target_score_star3", std::to_string(star3));
  out += "[clean_jelly]true[clean_jelly]\n";
  out += "[target]\n\n";

  std::string symbol = value("symbol");
  for (const auto& [from, to] :
       {std::pair{"7", "A"}, {"8", "B"}, {"9", "C"}, {"10", "H"}, {"11", "J"}, {"12", "X"}, {"13", "Y"}}) {
    PF::replaceall(symbol, from, to);
  }
  std::string tool = value("tool");
  // Highest first, so that a renamed value is not renamed again.
  for (const auto& [from, to] : {std::pair{"8", "10"}, {"7", "9"}, {"6", "8"}})
    PF::replaceall(tool, from, to);

  out += "[screen]\n";
  out += layer("map", value("map"));
  out += layer("new", value("array_create_new"));
  out += layer("from", value("array_from"));
  out += layer("exit", value("array_exit")) + "\n";
  out += layer("jelly", value("jelly"));
  out += layer("symbol", symbol);
  out += layer("tool", tool);
  out += layer("timer", value("timer"));
  out += layer("lock", value("lock"));
  out += "[screen]\n";

  PF::save_string(name, out);
  return out;
}
