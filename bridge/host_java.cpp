/*
 * Stands in for the Java helper class by registering C++ functions under its class path, method
 * names and signatures. install settles the store and ad settings, keeps the options in one shared
 * State and adds what methods() lists; uninstall walks the same list to remove it. The registered
 * functions hold no settings themselves but read State when they are called, so the setters work
 * at once without a new install. A purchase is answered through the on_purchase handler from
 * inside the request itself.
 */
#include "bridge/host_java.h"

#include <cstdlib>
#include <ctime>
#include <utility>
#include <vector>

#include "bridge/VRK_PFJava.h"
#include "plat/jni.h"

namespace host_java {

namespace {

using plat::jni::Answer;
using plat::jni::Arg;

// store and ads_play hold the settled choices that the methods read. The optional fields of the
// same name inside options are just the input of install and do not follow later changes by the
// setters.
struct State {
  Options options;
  StoreAnswer store = StoreAnswer::Failed;
  bool ads_play = false;
};

State& state() {
  static State s;
  return s;
}

std::int64_t now_seconds() {
  // The clock is looked up at each call, so one set later also moves the day numbers, which are
  // worked out from this value.
  const auto& clock = state().options.clock;
  return clock ? clock() : static_cast<std::int64_t>(std::time(nullptr));
}

std::int64_t yyyymmdd(const std::tm& tm) {
  // tm counts years from 1900 and months from 0: tm_year 124, tm_mon 0, tm_mday 5 gives 20240000 +
  // 100 + 5 = 20240105.
  return (tm.tm_year + 1900) * 10000LL + (tm.tm_mon + 1) * 100LL + tm.tm_mday;
}

std::int64_t yesterday_number(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return 0;
  // Steps back one calendar day rather than 86400 seconds, since a local day can last 23 or 25
  // hours when the clocks change. On 1 March the day becomes 0, which mktime turns into the last
  // day of February.
  tm.tm_mday -= 1;
  // Yesterday may lie on the other side of a clock change, so mktime has to work out daylight
  // saving itself instead of keeping today's flag.
  tm.tm_isdst = -1;
  std::mktime(&tm);  // normalises the day before the 1st
  return yyyymmdd(tm);
}

Answer number(std::int64_t v) { return Answer{v, std::nullopt}; }

// The methods that are accepted and only logged, by signature.
const std::vector<std::pair<const char*, const char*>>& accepted_calls() {
  // Name and signature must both match what the game asks for; a method whose argument list
  // changes in VRK_PFJava needs the same change here.
  static const std::vector<std::pair<const char*, const char*>> calls = {
      {"of_pause_game", "()V"},
      {"of_resume_game", "()V"},
      {"of_show_full_ad_0", "()V"},
      {"of_show_full_ad_1", "()V"},
      {"of_show_full_ad_0_succ", "()V"},
      {"of_show_full_ad_0_fail", "()V"},
      {"of_show_full_ad_1_succ", "()V"},
      {"of_show_full_ad_1_fail", "()V"},
      {"of_oriad_play", "(JJJJ)V"},
      {"of_oriad_hide", "()V"},
      {"of_iconad_play", "()V"},
      {"of_vedio_play", "()V"},
      {"of_banner", "()V"},
      {"of_rate", "()V"},
      {"of_mail", "()V"},
      {"of_toast", "(Ljava/lang/String;)V"},
      {"of_goole_show", "()V"},
      {"of_google_submit_without_login", "(JJ)V"},
      {"of_google_submit", "(JJ)V"},
      {"of_umeng_start", "(J)V"},
      {"of_umeng_succ", "(JJ)V"},
      {"of_umeng_fail", "(J)V"},
      {"of_umeng_use", "(Ljava/lang/String;JJ)V"},
      {"of_umeng_buy", "(Ljava/lang/String;JJ)V"},
      {"of_save_push_time", "(JJJ)V"},
  };
  return calls;
}

// The "()J" queries whether an ad of a kind can play: 1 when ads play here, else 0.
const std::vector<const char*>& ad_queries() {
  static const std::vector<const char*> queries = {
      "of_oriad_can_play", "of_oriad_can_play_with_full", "of_iconad_can_play", "of_screenad_can_play",
      "of_vedio_can_play",
  };
  return queries;
}

// The "()J" queries that answer 0: the full-ad ratio (unused) and the test unlock.
const std::vector<const char*>& no_queries() {
  static const std::vector<const char*> queries = {"of_get_full_ad_radio", "of_game_unlock_all"};
  return queries;
}

Answer money_buy(const std::vector<Arg>& args) {
  const State& s = state();
  // Silent, a missing handler and a missing argument all end without an outcome, so the request
  // stays waiting.
  if (s.store == StoreAnswer::Silent || !s.options.on_purchase || args.empty()) return {};
  // Runs before the game's of_buy call returns, so the game may find the outcome already there
  // when it starts to wait.
  s.options.on_purchase(args[0].text, s.store == StoreAnswer::Done);
  return {};
}

struct Method {
  std::string name;
  std::string signature;
  plat::jni::HostMethod fn;
};

// Every method of the helper class this machine provides.
std::vector<Method> methods() {
  std::vector<Method> all;
  for (const auto& [name, signature] : accepted_calls()) {
    all.push_back({name, signature, [](const std::vector<Arg>&) { return Answer{}; }});
  }
  for (const char* name : ad_queries()) {
    // Reads the setting inside the function, not while the list is built, so set_ads_play changes
    // the answer of methods already registered.
    all.push_back({name, "()J", [](const std::vector<Arg>&) { return number(state().ads_play ? 1 : 0); }});
  }
  for (const char* name : no_queries()) {
    all.push_back({name, "()J", [](const std::vector<Arg>&) { return number(0); }});
  }
  all.push_back({"of_exit", "()V", [](const std::vector<Arg>&) {
                   if (state().options.on_exit) state().options.on_exit();
                   return Answer{};
                 }});
  all.push_back(
      {"of_get_current_time_seconds", "()J", [](const std::vector<Arg>&) { return number(now_seconds()); }});
  all.push_back({"of_get_today_number", "()J",
                 [](const std::vector<Arg>&) { return number(day_number(now_seconds())); }});
  all.push_back({"of_get_yesterday_number", "()J",
                 [](const std::vector<Arg>&) { return number(yesterday_number(now_seconds())); }});
  all.push_back({"of_money_buy1", "(Ljava/lang/String;)V", money_buy});
  return all;
}

}  // namespace

std::optional<StoreAnswer> parse_store_answer(const std::string& text) {
  // The match is exact and case-sensitive: "Done" or "done " gives nullopt, which install turns
  // into Failed.
  if (text == "done") return StoreAnswer::Done;
  if (text == "failed") return StoreAnswer::Failed;
  if (text == "silent") return StoreAnswer::Silent;
  return std::nullopt;
}

bool parse_ads_play(const std::string& text) { return text == "play"; }

std::int64_t day_number(std::int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm tm{};
  // 0 stands for a time that cannot be turned into a local date.
  return localtime_r(&t, &tm) ? yyyymmdd(tm) : 0;
}

void install(Options options) {
  State& s = state();
  s.store = StoreAnswer::Failed;
  // An explicit option wins over the environment variable, which is read here and not again until
  // the next install.
  if (options.store) {
    s.store = *options.store;
  } else if (const char* env = std::getenv("CANDY_STORE_ANSWER")) {
    s.store = parse_store_answer(env).value_or(StoreAnswer::Failed);
  }
  if (options.ads_play) {
    s.ads_play = *options.ads_play;
  } else {
    const char* env = std::getenv("CANDY_ADS");
    // The null test comes first because a std::string must not be made from a null pointer.
    s.ads_play = env && parse_ads_play(env);
  }
  // The move comes after the optional settings have been read from options, and before the methods
  // are registered, so that they find their handlers in place.
  s.options = std::move(options);
  auto& reg = plat::jni::Registry::instance();
  for (const Method& m : methods()) reg.add(VRK_PFJava::kClassPath, m.name, m.signature, m.fn);
}

void uninstall() {
  auto& reg = plat::jni::Registry::instance();
  // Builds the list anew just for its names and signatures, so a method added to methods() is
  // removed here too.
  for (const Method& m : methods()) reg.remove(VRK_PFJava::kClassPath, m.name, m.signature);
}

void reset() {
  uninstall();
  // Also turns ads off. The environment variables count again at the next install.
  state() = State{};
}

void set_exit_handler(std::function<void()> on_exit) { state().options.on_exit = std::move(on_exit); }

void set_store_answer(StoreAnswer answer) { state().store = answer; }

void set_ads_play(bool play) { state().ads_play = play; }

void set_clock(std::function<std::int64_t()> clock) { state().options.clock = std::move(clock); }

}  // namespace host_java
