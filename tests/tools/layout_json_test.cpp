// The asset generator's layout writer: JSON a reader takes back as written, texts escaped, numbers kept.
#include "tools/assetgen/layout_node.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <string>

namespace {

// Passing the size lets the parser see the whole string instead of stopping at a zero byte. A
// failed parse is recorded with the text and the function still returns, since gtest's ASSERT
// macros need a void function.
rapidjson::Document parse(const std::string& text) {
  rapidjson::Document doc;
  doc.Parse(text.c_str(), text.size());
  EXPECT_FALSE(doc.HasParseError()) << text;
  return doc;
}

TEST(LayoutJson, ALayoutReadsBackAsBuilt) {
  gen::N root;
  root.name("node_root").size(480, 800);
  gen::N button;
  button.kind = "Button";
  // Quote, backslash and newline each need a JSON escape, so this name breaks the parse or comes
  // back changed if one is written raw.
  button.name("button_\"quoted\"\\slash\nline").set("normal", gen::file_ref("ui/btn.png")).at(0.7f, -12.5f).hidden();
  // The keys mix value types on purpose: a fraction, a whole number, an x/y pair and a bool, and
  // scale appears both as one number and as a pair.
  button.key(0, {{"scale", 0.2}, {"opacity", 0}}).key(14, {{"scale", gen::xy(1.08f, 1)}, {"visible", true}});
  root.add(std::move(button));
  const rapidjson::Document doc = parse(gen::layout_json({std::move(root), 60}));

  EXPECT_EQ(doc["layout"].GetInt(), 1);
  EXPECT_EQ(doc["timeline"]["fps"].GetInt(), 60);
  EXPECT_EQ(doc["timeline"]["frames"].GetInt(), 60);
  const auto& r = doc["root"];
  EXPECT_STREQ(r["kind"].GetString(), "Node");
  EXPECT_STREQ(r["name"].GetString(), "node_root");
  // A whole number must be written without a decimal point, or the reader would take 480 as a
  // double.
  EXPECT_TRUE(r["size"][0].IsInt());
  EXPECT_EQ(r["size"][1].GetInt(), 800);
  const auto& b = r["children"][0];
  EXPECT_STREQ(b["kind"].GetString(), "Button");
  EXPECT_STREQ(b["name"].GetString(), "button_\"quoted\"\\slash\nline");
  EXPECT_STREQ(b["normal"]["file"].GetString(), "ui/btn.png");
  EXPECT_DOUBLE_EQ(b["pos"][0].GetDouble(), 0.7);  // the float's six digits, not 0.699999988
  EXPECT_DOUBLE_EQ(b["pos"][1].GetDouble(), -12.5);
  EXPECT_FALSE(b["visible"].GetBool());
  EXPECT_EQ(b["keys"][0]["frame"].GetInt(), 0);
  EXPECT_DOUBLE_EQ(b["keys"][0]["scale"].GetDouble(), 0.2);
  EXPECT_TRUE(b["keys"][0]["opacity"].IsInt());
  EXPECT_EQ(b["keys"][1]["frame"].GetInt(), 14);
  EXPECT_DOUBLE_EQ(b["keys"][1]["scale"][0].GetDouble(), 1.08);
  EXPECT_TRUE(b["keys"][1]["visible"].GetBool());
}

TEST(LayoutJson, PropertiesKeepTheirOrderAndNoTimelineIsWrittenWithoutFrames) {
  gen::N n;
  n.kind = "Sprite";
  // The file is set before the name, so a writer that sorts its properties or puts the name first
  // fails the order check below.
  n.set("file", "a.png").name("b").z(3);
  const rapidjson::Document doc = parse(gen::layout_json({n, 0}));
  EXPECT_FALSE(doc.HasMember("timeline"));
  std::string order;
  for (const auto& m : doc["root"].GetObject()) order += std::string(m.name.GetString()) + " ";
  EXPECT_EQ(order, "kind file name z ");
}

}  // namespace
