// VRK_PFJava: the static wrappers through which the game reaches the static methods of its Java helper
// class. Every call looks the method up anew; a method that cannot be found makes no call: a void call
// does nothing, a query answers 0 (no), a text answer is "".
#pragma once

#include <cstdint>
#include <string>

class VRK_PFJava {
 public:
  static constexpr const char* kClassPath = "org/tovakhost/help/plugin/VantaPub";
  // Day number the callers use in the development window.
  static constexpr std::int64_t kDevelopmentDay = 20000101;

  // The generic call by name: the named method, "()V".
  static void VRK_of_static_call_pubfun_void(const std::string& method);
  static void of_static_show_leaderboard();
  // of_google_submit when `signed_in`, else of_google_submit_without_login; both "(JJ)V".
  static void of_static_call_submit_score(std::int64_t first, std::int64_t second, bool signed_in);
  static void of_static_call_umeng_start(std::int64_t level);
  static void of_static_call_umeng_succ(std::int64_t level, std::int64_t used);
  static void VRK_of_static_call_umeng_fail(std::int64_t level);
  static void of_static_call_umeng_use(const std::string& item, std::int64_t count, std::int64_t value);
  static void of_static_call_umeng_buy(const std::string& item, std::int64_t count, std::int64_t price);
  static void of_banner();
  // Asks the store for a product (of_money_buy1). True when the request was sent, false when the Java
  // method cannot be found: the caller must not wait for an answer that never comes.
  static bool of_buy(const std::string& product_id);
  static void of_save_push_time(std::int64_t lives, std::int64_t spin, std::int64_t discount);
  // Whole seconds: the engine clock in the development window, else of_get_current_time_seconds (0 when
  // it cannot be found).
  static std::int64_t of_get_time_seconds();

  // ---- The direct calls' convention, in one place ----

  // A "()J" query's answer; 0 when the method cannot be found.
  static std::int64_t of_static_call_long(const std::string& method);
  // A yes/no "()J" query: yes exactly when it answers 1.
  static bool of_static_is_yes(const std::string& method);
  // A "(Ljava/lang/String;)V" call (of_toast).
  static void of_static_call_text_void(const std::string& method, const std::string& text);
  // A "(JJJJ)V" call (of_oriad_play).
  static void of_static_call_rect_void(const std::string& method, std::int64_t x, std::int64_t y,
                                       std::int64_t w, std::int64_t h);
  // Today and yesterday as yyyymmdd: 20000101 in the development window, else of_get_today_number /
  // of_get_yesterday_number (0 when they cannot be found).
  static std::int64_t of_get_today_number();
  static std::int64_t of_get_yesterday_number();

  // The development window: the visible size, asked anew, is under 241 wide and under 321 high.
  static bool of_is_development_window();
};

// Exported for the platform side (nothing in the library calls it): calls the static method
// `method` of `class_path` with the signature "(ILjava/lang/String;)Ljava/lang/String;" and answers its
// text; "" when the lookup fails or the method answers null. Releases every reference it made.
// The symbol is unmangled for the platform side, which is C++ and shares this declaration.
#if defined(__clang__)
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif
extern "C" std::string invokeJFunc(const std::string& class_path, const std::string& method,
                                   std::int32_t code, const std::string& argument);
#if defined(__clang__)
#pragma clang diagnostic pop
#endif
