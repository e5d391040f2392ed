/*
 * Checks what the loaders give back for files that are absent, broken or oddly shaped. A table
 * pairs file content with a checker that loads it; the shared test runs the checker twice and
 * expects an empty result both times but a single report. Three further tests cover layouts that
 * are valid JSON yet hold wrong types, nest too deeply or include themselves, where loading keeps
 * what it can and cuts the rest.
 */
#include <gtest/gtest.h>

#include <functional>

#include "content_fixture.h"
#include "plat/label.h"
#include "plat/layout.h"
#include "plat/particle_system.h"
#include "plat/skeleton.h"
#include "plat/sprite_frame.h"

namespace content_test {
namespace {

// A file with this content (nullptr: no file at all), read twice by `load`, which returns whether the result is
// the empty or placeholder one.
struct BadFile {
  // Becomes the suffix of the test name, so it has to be unique and made of letters, digits and
  // underscores.
  const char* label;
  const char* name;
  // A C string, so content would end at its first zero byte; the binary case below has none.
  const char* content;
  std::function<bool(const std::string&)> load;
};

// Tree and timeline are read by separate calls, and both must come back non-null: a plain Node
// without children, and a timeline whose last frame is 0.
bool empty_layout(const std::string& name) {
  plat::Node* n = plat::Layout::load(name);
  plat::Timeline* t = plat::Layout::load_timeline(name);
  return n && std::string(n->kind()) == "Node" && n->children().empty() && t && t->last_frame() == 0;
}
// A refused sheet makes add_sheet return false and leaves no frame behind to be found.
bool empty_sheet(const std::string& name) {
  return !plat::SpriteFrameCache::instance().add_sheet(name) && !plat::SpriteFrameCache::instance().find("f0.png");
}
// An empty system counts as finished from the start, so a caller that waits for its end is not
// held up.
bool empty_particles(const std::string& name) {
  plat::ParticleSystem* p = plat::ParticleSystem::create(name);
  return p && p->finished() && p->total_particles() == 0;
}
// The file of skeleton_without_slots does define daiji, yet has_animation must be false: the file
// is refused as a whole, not used in part.
bool empty_skeleton(const std::string& name) {
  plat::SkeletonNode* s = plat::SkeletonNode::create(name, "spine/ok.atlas", 1);
  return s && !s->has_animation("daiji") && s->slot("body") == nullptr;
}
bool empty_font(const std::string& name) {
  plat::BitmapFontLabel* l = plat::BitmapFontLabel::create("12", name);
  return l && l->glyphs().empty();
}

class Malformed : public ContentTest, public testing::WithParamInterface<BadFile> {};

TEST_P(Malformed, GivesAnEmptyResultAndOneReportWithItsPath) {
  // The atlas skeletons use is fine, so that only the file under test is reported.
  write_solid_png("spine/ok.png", 4, 4);
  write_file("spine/ok.atlas", "<plist><dict><key>frames</key><dict/></dict></plist>");
  const BadFile& f = GetParam();
  if (f.content) write_file(f.name, f.content);
  // Run twice because the second load must be just as empty and must not add a report: there is
  // one per path, however often it is asked for.
  EXPECT_TRUE(f.load(f.name));
  EXPECT_TRUE(f.load(f.name));
  EXPECT_EQ(missing(), std::vector<std::string>{path(f.name)});
}

// Cases can share a path such as csb_ui1/bad.csb because each runs as a test of its own and writes
// its file first. layout_no_root asks for 30 frames, yet its timeline must end at 0: without a
// root object the rest of the file does not count.
INSTANTIATE_TEST_SUITE_P(
    Files, Malformed,
    testing::Values(
        BadFile{"layout_missing", "csb_ui1/none.csb", nullptr, empty_layout},
        BadFile{"layout_not_json", "csb_ui1/bad.csb", "{\"root\": {\"kind\": \"Node\",", empty_layout},
        BadFile{"layout_array", "csb_ui1/bad.csb", "[1, 2]", empty_layout},
        BadFile{"layout_no_root", "csb_ui1/bad.csb", "{\"timeline\": {\"frames\": 30}}", empty_layout},
        BadFile{"layout_root_not_object", "csb_ui1/bad.csb", "{\"root\": 3}", empty_layout},
        BadFile{"layout_binary", "csb_ui1/bad.csb", "\x01\x02\xff\xfe", empty_layout},
        BadFile{"sheet_missing", "tex/none.plist", nullptr, empty_sheet},
        BadFile{"sheet_broken_xml", "tex/bad.plist", "<plist><dict><key>frames</key><dict>", empty_sheet},
        BadFile{"sheet_without_frames", "tex/bad.plist", "<plist><dict><key>metadata</key><dict/></dict></plist>",
                empty_sheet},
        BadFile{"particle_missing", "particle/none.plist", nullptr, empty_particles},
        BadFile{"particle_without_count", "particle/bad.plist",
                "<plist><dict><key>duration</key><real>1</real></dict></plist>", empty_particles},
        BadFile{"particle_not_a_dict", "particle/bad.plist", "<plist><array><real>1</real></array></plist>",
                empty_particles},
        BadFile{"skeleton_missing", "spine/none.json", nullptr, empty_skeleton},
        BadFile{"skeleton_without_slots", "spine/bad.json", "{\"animations\": {\"daiji\": {\"duration\": 1}}}",
                empty_skeleton},
        BadFile{"skeleton_not_json", "spine/bad.json", "slots: body", empty_skeleton},
        BadFile{"font_missing", "fonts/none.fnt.json", nullptr, empty_font},
        BadFile{"font_without_chars", "fonts/bad.fnt.json", "{\"image\": \"a.png\"}", empty_font}),
    [](const testing::TestParamInfo<BadFile>& info) { return std::string(info.param.label); });

TEST_F(ContentTest, WrongTypesInsideALayoutAreIgnored) {
  // Each wrong value falls back by itself: the name to empty, the position to (0, 0), the
  // one-number scale to 1. The child 7 is no object and is dropped, which leaves two of three, and
  // the unknown kind becomes a plain Node that keeps its children.
  write_file("csb_ui1/odd.csb", R"({"root": {"name": 5, "pos": "here", "scale": [1], "children": [
    {"kind": "Rocket", "name": "unknown_kind", "children": [{"name": "inner"}]},
    7, {"kind": "Sprite", "name": "sp", "keys": "none"}],
    "keys": [{"frame": "x", "opacity": 3}]}})");
  plat::Node* root = plat::Layout::load("csb_ui1/odd.csb");
  EXPECT_EQ(root->name(), "");
  EXPECT_EQ(root->position(), plat::Vec2(0, 0));
  EXPECT_FLOAT_EQ(root->scale(), 1);
  ASSERT_EQ(root->children().size(), 2u);
  EXPECT_STREQ(root->find_by_name("unknown_kind")->kind(), "Node");
  EXPECT_NE(root->find_by_name("inner"), nullptr);
  // Neither the key with a text as its frame nor the "keys" that is no list makes the timeline any
  // longer.
  EXPECT_TRUE(plat::Layout::load_timeline("csb_ui1/odd.csb")->last_frame() == 0);
  EXPECT_TRUE(missing().empty());
}

TEST_F(ContentTest, DeeplyNestedLayoutLoadsWithoutExhaustingTheStack) {
  std::string text = "{\"root\": {\"name\": \"top\"";
  // Each level is an object inside an array, so the parser meets about 10000 nested brackets
  // besides the 5000 nested nodes.
  for (int i = 0; i < 5000; ++i) text += ", \"children\": [{\"name\": \"n\"";
  for (int i = 0; i < 5000; ++i) text += "}]";
  text += "}}";
  write_file("csb_ui1/deep.csb", text);
  plat::Node* root = plat::Layout::load("csb_ui1/deep.csb");
  EXPECT_EQ(root->name(), "top");
  int depth = 0;
  // Counts steps down the first-child chain, so the root is not included: 64 means 64 nodes below
  // it.
  for (plat::Node* n = root; !n->children().empty(); n = n->children().front()) ++depth;
  EXPECT_EQ(depth, 64);
}

TEST_F(ContentTest, SelfIncludingLayoutStopsAtTheNestingLimit) {
  // With two includes per file the tree can double at each level, so the limit bounds the node
  // count as well as the stack: level 9 alone could hold 2^9 = 512 nodes.
  write_file("csb_ui1/loop.csb", R"({"root": {"name": "loop", "children": [
    {"kind": "Include", "file": "csb_ui1/loop.csb"}, {"kind": "Include", "file": "csb_ui1/loop.csb"}]}})");
  plat::Node* root = plat::Layout::load("csb_ui1/loop.csb");
  int depth = 0;
  for (plat::Node* n = root; !n->children().empty(); n = n->children().front()) ++depth;
  EXPECT_EQ(depth, 9);
  // Both includes lead to the limit, yet it is reported once.
  EXPECT_EQ(missing().size(), 1u);
}

}  // namespace
}  // namespace content_test
