#include <gtest/gtest.h>

#include <vector>

#include "bridge/java_fixture.h"

namespace {

using plat::jni::Answer;
using plat::jni::Arg;
using plat::jni::StaticMethodInfo;
using plat::jni::Value;

class JniTest : public bridge_test::JavaFixture {};

TEST_F(JniTest, LookupFindsOnlyTheExactClassNameAndSignature) {
  reg().add_long("a/B", "q", 7);
  struct Case {
    const char* cls;
    const char* name;
    const char* sig;
    bool found;
  };
  // The first row matches, and each other row changes one part of the key: the class, the name,
  // the result type or the arguments.
  const std::vector<Case> cases = {
      {"a/B", "q", "()J", true},  {"a/C", "q", "()J", false},  {"a/B", "r", "()J", false},
      {"a/B", "q", "()V", false}, {"a/B", "q", "(J)J", false},
  };
  for (const auto& c : cases) {
    StaticMethodInfo info;
    const std::size_t refs = env().live_local_refs();
    EXPECT_EQ(plat::jni::find_static_method(info, c.cls, c.name, c.sig), c.found) << c.name << c.sig;
    if (c.found) {
      EXPECT_EQ(info.env, &env());
      EXPECT_EQ(env().live_local_refs(), refs + 1);  // the class reference
      EXPECT_EQ(env().call_static_long(info.cls, info.method), 7);
      // Only a hit hands out a class reference, so only this branch deletes one. The check after
      // it then holds for hits and misses alike.
      env().delete_local_ref(info.cls);
    }
    EXPECT_EQ(env().live_local_refs(), refs);
  }
  // Each miss and the one call are in the log, in order.
  ASSERT_EQ(reg().log().size(), 5u);
  // The matching row comes first in the table, so its call is record 0 and the four misses are
  // records 1 to 4.
  EXPECT_TRUE(reg().log()[0].found);
  for (std::size_t i = 1; i < 5; ++i) EXPECT_FALSE(reg().log()[i].found);
}

TEST_F(JniTest, CallsPassNumbersAndStringsAndLogThem) {
  std::vector<Arg> seen;
  reg().add("a/B", "f", "(Ljava/lang/String;JJ)V", [&](const std::vector<Arg>& args) {
    seen = args;
    return Answer{};
  });
  StaticMethodInfo info;
  ASSERT_TRUE(plat::jni::find_static_method(info, "a/B", "f", "(Ljava/lang/String;JJ)V"));
  const plat::jni::Ref s = env().new_string_utf("h\xc3\xa9llo");
  // 1LL << 40 is 1099511627776, which doesn't fit in 32 bits, so a cut to int on the way would
  // show. The negative number checks the sign.
  env().call_static_void(info.cls, info.method, {Value::l(s), Value::j(-3), Value::j(1LL << 40)});
  ASSERT_EQ(seen.size(), 3u);
  EXPECT_EQ(seen[0].text, "h\xc3\xa9llo");
  EXPECT_FALSE(seen[0].null);
  EXPECT_EQ(seen[1].number, -3);
  EXPECT_EQ(seen[2].number, 1LL << 40);
  const auto calls = reg().calls("f");
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].signature, "(Ljava/lang/String;JJ)V");
  EXPECT_EQ(calls[0].args, (std::vector<std::string>{"h\xc3\xa9llo", "-3", "1099511627776"}));
  EXPECT_TRUE(calls[0].found);
  // The string and the class are separate references, and the call takes neither over, so the test
  // deletes both.
  env().delete_local_ref(s);
  env().delete_local_ref(info.cls);
}

TEST_F(JniTest, ObjectCallsAnswerANewStringOrNull) {
  reg().add("a/B", "s", "(ILjava/lang/String;)Ljava/lang/String;", [](const std::vector<Arg>& args) {
    // An Answer without text becomes a null reference. With text it becomes a new string: "x"
    // gives "x!".
    if (args[0].number == 0) return Answer{};
    return Answer{0, args[1].text + "!"};
  });
  StaticMethodInfo info;
  ASSERT_TRUE(plat::jni::find_static_method(info, "a/B", "s", "(ILjava/lang/String;)Ljava/lang/String;"));
  const plat::jni::Ref arg = env().new_string_utf("x");
  // The answer is a reference of its own that the caller must delete, like the argument and the
  // class.
  const plat::jni::Ref answer = env().call_static_object(info.cls, info.method, {Value::i(1), Value::l(arg)});
  ASSERT_NE(answer, plat::jni::kNull);
  const char* chars = env().get_string_utf_chars(answer);
  ASSERT_NE(chars, nullptr);
  EXPECT_STREQ(chars, "x!");
  // The characters belong to the string, so they are released before its reference is deleted.
  env().release_string_utf_chars(answer, chars);
  EXPECT_EQ(env().call_static_object(info.cls, info.method, {Value::i(0), Value::l(arg)}), plat::jni::kNull);
  for (auto r : {answer, arg, info.cls}) env().delete_local_ref(r);
  EXPECT_EQ(env().get_string_utf_chars(answer), nullptr);  // deleted
}

TEST_F(JniTest, ArgumentsThatDoNotFitTheSignatureMakeNoCall) {
  int called = 0;
  reg().add("a/B", "g", "(J)V", [&](const std::vector<Arg>&) {
    ++called;
    return Answer{};
  });
  StaticMethodInfo info;
  ASSERT_TRUE(plat::jni::find_static_method(info, "a/B", "g", "(J)V"));
  // Arguments and result are checked against the signature before the handler runs. "(J)V" wants
  // exactly one long, and an int isn't widened to fit.
  env().call_static_void(info.cls, info.method, {});                           // too few
  env().call_static_void(info.cls, info.method, {Value::i(1)});                // wrong kind
  EXPECT_EQ(env().call_static_long(info.cls, info.method, {Value::j(1)}), 0);  // wrong result
  EXPECT_EQ(called, 0);
  // The refused calls leave the method id usable: a fitting call still gets through.
  env().call_static_void(info.cls, info.method, {Value::j(1)});
  EXPECT_EQ(called, 1);
  env().delete_local_ref(info.cls);
}

TEST_F(JniTest, ARemovedMethodIsNotFoundAndItsOldIdCallsNothing) {
  reg().add_long("a/B", "q", 5);
  StaticMethodInfo info;
  ASSERT_TRUE(plat::jni::find_static_method(info, "a/B", "q", "()J"));
  reg().remove("a/B", "q", "()J");
  EXPECT_FALSE(reg().has("a/B", "q", "()J"));
  // The id from before the removal is still held here. A call with it answers 0 and is logged
  // under the old name with found set to false.
  EXPECT_EQ(env().call_static_long(info.cls, info.method), 0);
  ASSERT_FALSE(reg().log().empty());
  EXPECT_EQ(reg().log().back().name, "q");
  EXPECT_FALSE(reg().log().back().found);
  // Registering it again gives a new id; the old one still calls nothing.
  reg().add_long("a/B", "q", 6);
  EXPECT_EQ(env().call_static_long(info.cls, info.method), 0);
  env().delete_local_ref(info.cls);
  // Only a new lookup reaches the method registered again; its answer 6 can't be confused with the
  // old 5.
  StaticMethodInfo fresh;
  ASSERT_TRUE(plat::jni::find_static_method(fresh, "a/B", "q", "()J"));
  EXPECT_EQ(env().call_static_long(fresh.cls, fresh.method), 6);
  env().delete_local_ref(fresh.cls);
}

TEST_F(JniTest, UnsupportedSignaturesAreRefused) {
  for (const char* sig : {"", "J", "()", "(V)V", "(F)V", "()I", "(J)Jx", "(Ljava/lang/Object;)V"}) {
    reg().add("a/B", "h", sig, [](const std::vector<Arg>&) { return Answer{}; });
    EXPECT_FALSE(reg().has("a/B", "h", sig)) << sig;
  }
}

TEST_F(JniTest, TheLogKeepsTheLatestRecords) {
  // None of these names is registered, so each lookup is a miss that adds one record, five more
  // than the limit.
  const std::size_t calls = plat::jni::Registry::kLogLimit + 5;
  for (std::size_t i = 0; i < calls; ++i) {
    StaticMethodInfo info;
    plat::jni::find_static_method(info, "a/B", "m" + std::to_string(i), "()V");
  }
  // The two bounds leave the registry free to drop old records in blocks, as long as at least half
  // the limit stays and the newest record is kept.
  EXPECT_LE(reg().log().size(), plat::jni::Registry::kLogLimit);
  EXPECT_GE(reg().log().size(), plat::jni::Registry::kLogLimit / 2);
  EXPECT_EQ(reg().log().back().name, "m" + std::to_string(calls - 1));
}

TEST_F(JniTest, AClassReferenceIsNotAString) {
  reg().add_long("a/B", "q", 1);
  StaticMethodInfo info;
  ASSERT_TRUE(plat::jni::find_static_method(info, "a/B", "q", "()J"));
  // The reference is valid but names a class, so it has no characters to give; kNull gets the same
  // answer.
  EXPECT_EQ(env().get_string_utf_chars(info.cls), nullptr);
  EXPECT_EQ(env().get_string_utf_chars(plat::jni::kNull), nullptr);
  env().delete_local_ref(info.cls);
}

}  // namespace
