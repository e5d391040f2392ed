/*
 * Checks the social channel: how MetaTovak creates its instance, how it reads rank lists and the
 * current user from JSON, and how calls into the game reach a stored handler. of_parse_id_name
 * asks whatever channel sInsTance points to, so SocialTest puts a scripted one there, while
 * of_parse_ranks works on the text it is given. Both sInsTance and the handler outlive a single
 * test, so the fixture puts the pointer back and clears the handler.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bridge/MetaTovak.h"

namespace {

// A channel object that answers from a table and records what it was asked.
class ScriptedPlat : public MetaTovak {
 public:
  void initMeta(void*) override {}
  // Each request is recorded before it is answered. Only kCurrentUser gets user_json; other codes
  // get an empty text.
  std::string invokeMeta(std::int32_t code, const std::string& argument) override {
    asked.emplace_back(code, argument);
    return code == kCurrentUser ? user_json : "";
  }
  std::string user_json;
  std::vector<std::pair<std::int32_t, std::string>> asked;
};

class SocialTest : public ::testing::Test {
 protected:
  void SetUp() override {
    saved_ = sInsTance;
    sInsTance = &plat_;
  }
  void TearDown() override {
    // plat_ dies with the fixture, so leaving its address in sInsTance would give later tests a
    // dangling pointer.
    sInsTance = saved_;
    MetaTovak::setOnInvokeGame(nullptr);
  }
  ScriptedPlat plat_;
  MetaTovak* saved_ = nullptr;
};

TEST(AndroidPlatTest, TheFirstInstanceIsAnAndroidObjectThatAnswersNothing) {
  MetaTovak* saved = sInsTance;
  // With the pointer cleared, getInstance has to create a new channel, whatever ran before.
  sInsTance = nullptr;
  MetaTovak* channel = MetaTovak::getInstance();
  ASSERT_NE(channel, nullptr);
  EXPECT_NE(dynamic_cast<AndroidPlat*>(channel), nullptr);
  EXPECT_EQ(MetaTovak::getInstance(), channel);  // kept
  channel->initMeta(nullptr);
  for (std::int32_t code : {768, 769, 770, 772, 773, 775, 778}) EXPECT_EQ(channel->invokeMeta(code, "x"), "");
  // The channel answers with an empty text, so the two strings must keep what they held.
  std::string id = "keep", name = "me";
  MetaTovak::of_parse_id_name(id, name);
  EXPECT_EQ(id, "keep");
  EXPECT_EQ(name, "me");
  // The new channel is deleted only when an earlier one takes its place. Otherwise it stays as the
  // instance, so that sInsTance never points to a deleted object.
  if (saved) {
    delete dynamic_cast<AndroidPlat*>(channel);
    sInsTance = saved;
  }
}

TEST_F(SocialTest, RanksKeepOnlyEntriesOfTheRightShapeHighestFirst) {
  struct Case {
    const char* label;
    std::string json;
    std::vector<std::pair<std::string, std::int64_t>> expected;  // id, score
  };
  // A bad entry is skipped without losing the rest of the list. The score must be a whole number
  // that fits 32 bits, so 1.5 and 4294967296 (2 to the power of 32) are dropped. Unknown extra
  // members do no harm, as entry "f" shows.
  const std::vector<Case> cases = {
      {"empty text", "", {}},
      {"not an array", "{\"a\":1}", {}},
      {"trailing text", "[]x", {}},
      {"comment", "[/*c*/]", {}},
      {"empty array", "[]", {}},
      {"sorted high first",
       R"([{"score":5,"user":{"id":"a","name":"A"}},{"score":-7,"user":{"id":"b","name":"B"}},)"
       R"({"score":40,"user":{"id":"c","name":"C"}}])",
       {{"c", 40}, {"a", 5}, {"b", -7}}},
      {"user without name skipped",
       R"([{"score":1,"user":{"id":"a"}},{"score":2,"user":{"id":"b","name":"B"}}])",
       {{"b", 2}}},
      {"wrong member types skipped",
       R"([{"score":"9","user":{"id":"a","name":"A"}},{"score":1,"user":"b"},)"
       R"({"score":1,"user":{"id":3,"name":"C"}},{"score":1.5,"user":{"id":"d","name":"D"}},)"
       R"({"score":4294967296,"user":{"id":"e","name":"E"}},7,null,)"
       R"({"score":3,"user":{"id":"f","name":"F","extra":[1]}}])",
       {{"f", 3}}},
      {"injected members", R"([{"score":1,"user":{"id":"a","name":"A"}}],"data":5)", {{"a", 1}}},
  };
  for (const auto& c : cases) {
    const auto ranks = MetaTovak::of_parse_ranks(c.json);
    // Comparing lists of pairs checks the order as well as the content.
    std::vector<std::pair<std::string, std::int64_t>> got;
    for (const auto& u : ranks) got.emplace_back(u.id, u.score);
    EXPECT_EQ(got, c.expected) << c.label;
  }
}

TEST_F(SocialTest, EqualScoresBothAppearAndNamesAreKept) {
  const auto ranks = MetaTovak::of_parse_ranks(
      R"([{"score":3,"user":{"id":"a","name":"Ann"}},{"score":3,"user":{"id":"b","name":"B\u00e9a"}}])");
  ASSERT_EQ(ranks.size(), 2u);
  EXPECT_EQ(ranks[0].score, 3);
  EXPECT_EQ(ranks[1].score, 3);
  EXPECT_NE(ranks[0].id, ranks[1].id);
  // The order of equal scores isn't fixed, so the name is chosen by id. The expected text is split
  // before its last letter because a hex escape takes in every hex digit that follows, and "a" is
  // one.
  for (const auto& u : ranks)
    EXPECT_EQ(u.name, u.id == "a" ? "Ann"
                                  : "B\xc3\xa9"
                                    "a");
  // The comparison is strict and goes by score: 3 against 3 is false, 4 against 3 is true.
  EXPECT_FALSE(ranks[0] > ranks[1]);
  EXPECT_TRUE((FaceBookUser{"x", "X", 4} > ranks[0]));
}

TEST_F(SocialTest, CurrentUserIsCopiedOnlyWhenBothTextsArePresent) {
  struct Case {
    std::string answer;
    bool copied;
  };
  const std::vector<Case> cases = {
      {R"({"uid":"u1","name":"Zoe"})", true},
      {R"({"uid":"u1"})", false},
      {R"({"uid":1,"name":"Zoe"})", false},
      {R"({"uid":"u1","name":null})", false},
      {R"(["uid","name"])", false},
      {"", false},
      {"{\"uid\":\"u1\",", false},
  };
  for (const auto& c : cases) {
    plat_.user_json = c.answer;
    // The same channel serves all cases, so old requests are dropped before counting this one's.
    plat_.asked.clear();
    // Either both strings are replaced or neither is. With only "uid" in the answer, id must stay
    // "old" although a valid value for it was there.
    std::string id = "old", name = "Old";
    MetaTovak::of_parse_id_name(id, name);
    ASSERT_EQ(plat_.asked.size(), 1u);
    EXPECT_EQ(plat_.asked[0].first, 773);
    EXPECT_EQ(plat_.asked[0].second, "");
    EXPECT_EQ(id, c.copied ? "u1" : "old") << c.answer;
    EXPECT_EQ(name, c.copied ? "Zoe" : "Old") << c.answer;
  }
}

TEST_F(SocialTest, OnInvokeGameCallsTheStoredHandler) {
  EXPECT_EQ(onInvokeGame(1, "a"), "");  // none stored
  MetaTovak::setOnInvokeGame(
      [](std::int32_t code, const std::string& arg) { return std::to_string(code) + "/" + arg; });
  EXPECT_EQ(onInvokeGame(7, "x"), "7/x");
  // Calling an empty std::function would throw, so the getter has to return something callable
  // even when no handler is stored; the last check covers that case.
  EXPECT_EQ(MetaTovak::getOnInvokeGame()(8, "y"), "8/y");
  // Setting a handler replaces the earlier one; they don't add up.
  MetaTovak::setOnInvokeGame([](std::int32_t, const std::string&) { return std::string("second"); });
  EXPECT_EQ(onInvokeGame(7, "x"), "second");
  MetaTovak::setOnInvokeGame(nullptr);
  EXPECT_EQ(onInvokeGame(7, "x"), "");
  EXPECT_EQ(MetaTovak::getOnInvokeGame()(8, "y"), "");
}

}  // namespace
