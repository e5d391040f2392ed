// The Java helper class as this machine provides it: host implementations of every static method the
// game calls on "org/tovakhost/help/plugin/VantaPub", registered in the engine's Java bridge registry.
// The clock and day queries answer from the local clock and date, "of_exit" calls the exit handler, the
// ad, rating, mail, leaderboard, analytics, notification and toast calls are accepted (the registry logs
// them), every ad query answers 0 ("can't play") unless a setting or a test lets ads play (then every
// "can play" query answers 1 and a video ad counts as watched to its end at once: the game grants its reward
// without waiting for an answer), and a store request answers "failed" (this machine has no store) unless a
// setting or a test chooses another answer.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace host_java {

// How the store answers a purchase request.
enum class StoreAnswer {
  Failed,  // the purchase comes back failed at once (the default)
  Done,    // the purchase comes back done at once
  Silent,  // no answer: the request stays waiting
};

// Called with the product id and whether the purchase was done; the game's native purchase entry.
using PurchaseSink = std::function<void(const std::string& product_id, bool done)>;

struct Options {
  // Seconds since 1970; the wall clock when empty.
  std::function<std::int64_t()> clock;
  // Called by "of_exit" (the app ends its loop).
  std::function<void()> on_exit;
  // Where a purchase's outcome goes.
  PurchaseSink on_purchase;
  // When unset: the environment variable CANDY_STORE_ANSWER ("done", "failed" or "silent"), else Failed.
  std::optional<StoreAnswer> store;
  // Whether ads can play; when unset: the environment variable CANDY_ADS is "play", else they cannot.
  std::optional<bool> ads_play;
};

// Registers every method of the helper class (replacing earlier ones).
void install(Options options);
// Removes every method of the helper class.
void uninstall();
// Removes the methods and forgets the options: no clock (the wall clock), no exit or purchase handler, the
// store answering Failed (tests).
void reset();

// The settings can change after installing.
void set_exit_handler(std::function<void()> on_exit);
void set_store_answer(StoreAnswer answer);
void set_ads_play(bool play);
void set_clock(std::function<std::int64_t()> clock);

// The local date of a clock second as yyyymmdd.
std::int64_t day_number(std::int64_t seconds);

// "done" / "failed" / "silent"; nullopt for any other text.
std::optional<StoreAnswer> parse_store_answer(const std::string& text);
// Whether a CANDY_ADS text lets ads play: "play" only.
bool parse_ads_play(const std::string& text);

}  // namespace host_java
