/*
 * Checks the VRK_PFJava wrappers and invokeJFunc against methods that each test registers itself,
 * without installing host_java. A wrapper looks its method up by class, name and signature, and
 * the registry's log shows what arrived and whether it was found. Env's count of live local
 * references is compared around the calls, because a wrapper must release the class and strings it
 * takes. One test also changes the visible size and the clock, on which the local time answers
 * depend.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "bridge/VRK_PFJava.h"
#include "bridge/java_fixture.h"
#include "plat/clock.h"

namespace {

using bridge_test::kVanta;
using plat::jni::Answer;
using plat::jni::Arg;

class PFJavaTest : public bridge_test::JavaFixture {
 protected:
  // Registers an accepting method and returns nothing; the log tells what came.
  void accept(const char* name, const char* sig) {
    // The signature is part of the key: a wrapper that asks for the same name with another
    // signature finds nothing, and its record has found set to false.
    reg().add(kVanta, name, sig, [](const std::vector<Arg>&) { return Answer{}; });
  }
};

// One row of the wrapper table. call runs only after method and signature are registered, and args
// holds the arguments as the log writes them, with numbers as decimal text.
struct WrapperCase {
  const char* label;
  std::function<void()> call;
  const char* method;
  const char* signature;
  std::vector<std::string> args;
};

TEST_F(PFJavaTest, EveryWrapperCallsItsMethodWithItsArguments) {
  // In a signature J is a long and V is no result, so "(JJ)V" takes two longs. The sign-in flag of
  // of_static_call_submit_score isn't passed on; it picks the method. (0, 42, false) calls
  // of_google_submit_without_login with just "0" and "42".
  const std::vector<WrapperCase> cases = {
      {"by name",
       [] { VRK_PFJava::VRK_of_static_call_pubfun_void("of_pause_game"); },
       "of_pause_game",
       "()V",
       {}},
      {"leaderboard", [] { VRK_PFJava::of_static_show_leaderboard(); }, "of_goole_show", "()V", {}},
      {"submit, not signed in",
       [] { VRK_PFJava::of_static_call_submit_score(0, 42, false); },
       "of_google_submit_without_login",
       "(JJ)V",
       {"0", "42"}},
      {"submit, signed in",
       [] { VRK_PFJava::of_static_call_submit_score(3, 4, true); },
       "of_google_submit",
       "(JJ)V",
       {"3", "4"}},
      {"start", [] { VRK_PFJava::of_static_call_umeng_start(12); }, "of_umeng_start", "(J)V", {"12"}},
      {"succ", [] { VRK_PFJava::of_static_call_umeng_succ(12, 19); }, "of_umeng_succ", "(JJ)V", {"12", "19"}},
      {"fail", [] { VRK_PFJava::VRK_of_static_call_umeng_fail(9); }, "of_umeng_fail", "(J)V", {"9"}},
      {"use",
       [] { VRK_PFJava::of_static_call_umeng_use("hammer", 1, 50); },
       "of_umeng_use",
       "(Ljava/lang/String;JJ)V",
       {"hammer", "1", "50"}},
      {"buy",
       [] { VRK_PFJava::of_static_call_umeng_buy("tiger", 2, 30); },
       "of_umeng_buy",
       "(Ljava/lang/String;JJ)V",
       {"tiger", "2", "30"}},
      {"banner", [] { VRK_PFJava::of_banner(); }, "of_banner", "()V", {}},
      {"store",
       [] { EXPECT_TRUE(VRK_PFJava::of_buy("coin1000_1500")); },
       "of_money_buy1",
       "(Ljava/lang/String;)V",
       {"coin1000_1500"}},
      {"push",
       [] { VRK_PFJava::of_save_push_time(400, -5, 604800); },
       "of_save_push_time",
       "(JJJ)V",
       {"400", "-5", "604800"}},
      {"toast",
       [] { VRK_PFJava::of_static_call_text_void("of_toast", "Not enough coins."); },
       "of_toast",
       "(Ljava/lang/String;)V",
       {"Not enough coins."}},
      {"native ad",
       [] { VRK_PFJava::of_static_call_rect_void("of_oriad_play", 1, 2, 300, 250); },
       "of_oriad_play",
       "(JJJJ)V",
       {"1", "2", "300", "250"}},
  };
  for (const auto& c : cases) {
    // Only the current row's method may exist. A wrapper that calls a wrong name then shows up as
    // not found, instead of reaching a method left from an earlier row.
    reg().clear();
    reg().clear_log();
    accept(c.method, c.signature);
    // Taken after the registration and right before the call, so a difference can come only from
    // the wrapper.
    const std::size_t refs = env().live_local_refs();
    c.call();
    EXPECT_EQ(env().live_local_refs(), refs) << c.label;  // class and strings released
    ASSERT_EQ(reg().log().size(), 1u) << c.label;
    const auto& rec = reg().log()[0];
    EXPECT_EQ(rec.cls, kVanta) << c.label;
    EXPECT_EQ(rec.name, c.method) << c.label;
    EXPECT_EQ(rec.signature, c.signature) << c.label;
    EXPECT_EQ(rec.args, c.args) << c.label;
    EXPECT_TRUE(rec.found) << c.label;
  }
}

TEST_F(PFJavaTest, WithoutTheHelperClassNothingIsCalledAndEveryAnswerIsNo) {
  VRK_PFJava::VRK_of_static_call_pubfun_void("of_exit");
  VRK_PFJava::of_static_call_umeng_use("hammer", 1, 50);
  EXPECT_FALSE(VRK_PFJava::of_buy("coin100_300"));  // not sent
  EXPECT_FALSE(VRK_PFJava::of_static_is_yes("of_vedio_can_play"));
  EXPECT_EQ(VRK_PFJava::of_get_time_seconds(), 0);
  EXPECT_EQ(VRK_PFJava::of_get_today_number(), 0);
  EXPECT_EQ(VRK_PFJava::of_get_yesterday_number(), 0);
  EXPECT_EQ(invokeJFunc(kVanta, "anything", 1, "x"), "");
  // The failing path must not leave references behind either.
  EXPECT_EQ(env().live_local_refs(), 0u);
  for (const auto& rec : reg().log()) EXPECT_FALSE(rec.found) << rec.name;
  // One record for each of the eight calls above: a failed lookup is logged too, so the wrappers
  // did try to reach Java before giving their empty answers.
  EXPECT_EQ(reg().log().size(), 8u);
}

TEST_F(PFJavaTest, AQueryIsYesOnlyWhenItAnswersExactlyOne) {
  const std::vector<std::pair<std::int64_t, bool>> cases = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (const auto& [answer, yes] : cases) {
    // Registering the method again replaces its answer. of_static_call_long passes the number on
    // unchanged, while of_static_is_yes accepts 1 alone, so 2 and -1 count as no.
    reg().add_long(kVanta, "of_vedio_can_play", answer);
    EXPECT_EQ(VRK_PFJava::of_static_is_yes("of_vedio_can_play"), yes) << answer;
    EXPECT_EQ(VRK_PFJava::of_static_call_long("of_vedio_can_play"), answer);
  }
}

TEST_F(PFJavaTest, TheDevelopmentWindowSwitchesClockAndDayToLocalAnswers) {
  // The registered answers differ from the local ones, so each value shows its source: 555 or 1234
  // for the time, a 2024 date or 20000101 for the days.
  reg().add_long(kVanta, "of_get_current_time_seconds", 555);
  reg().add_long(kVanta, "of_get_today_number", 20240131);
  reg().add_long(kVanta, "of_get_yesterday_number", 20240130);
  // The fraction is cut, not rounded: 1234.99 is expected as 1234.
  plat::Clock::instance().reset(1234.99);
  struct Case {
    float w, h;
    bool dev;
  };
  // Both sides have to fit within 240 by 320. 240x321 fails by its height alone and 241x320 by its
  // width alone, while the smaller 100x100 passes.
  const std::vector<Case> cases = {
      {240, 320, true}, {240, 321, false}, {241, 320, false}, {100, 100, true}, {480, 800, false}};
  for (const auto& c : cases) {
    plat::Display::instance().set_visible_size({c.w, c.h});
    // The check for an empty log at the end of the loop must cover this size's calls only.
    reg().clear_log();
    EXPECT_EQ(VRK_PFJava::of_is_development_window(), c.dev) << c.w << "x" << c.h;
    EXPECT_EQ(VRK_PFJava::of_get_time_seconds(), c.dev ? 1234 : 555) << c.w << "x" << c.h;
    EXPECT_EQ(VRK_PFJava::of_get_today_number(), c.dev ? 20000101 : 20240131);
    EXPECT_EQ(VRK_PFJava::of_get_yesterday_number(), c.dev ? 20000101 : 20240130);
    // No Java call at all in the development window.
    EXPECT_EQ(reg().log().empty(), c.dev);
  }
}

TEST_F(PFJavaTest, InvokeJFuncPassesCodeAndTextAndReleasesItsReferences) {
  const char* sig = "(ILjava/lang/String;)Ljava/lang/String;";
  // The handler joins both arguments, so code 775 with text "12" must come back as "775:12". An
  // Answer without text stands for a null string. invokeJFunc turns that into "", the same as for
  // a missing method, so its caller can't tell the two apart.
  reg().add("x/Y", "echo", sig, [](const std::vector<Arg>& args) {
    if (args[1].text == "null") return Answer{};
    return Answer{0, std::to_string(args[0].number) + ":" + args[1].text};
  });
  EXPECT_EQ(invokeJFunc("x/Y", "echo", 775, "12"), "775:12");
  EXPECT_EQ(invokeJFunc("x/Y", "echo", 1, "null"), "");
  EXPECT_EQ(invokeJFunc("x/Y", "missing", 1, "a"), "");
  EXPECT_EQ(env().live_local_refs(), 0u);
}

}  // namespace
