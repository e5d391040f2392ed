// The asset pack against what the screens ask of it: every layout with every node name they look up (of
// the kind they use), every sheet frame, picture, character map, font, particle file, skeleton animation and
// sound, and the preload list. Nothing may be reported missing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "plat/files.h"
#include "plat/font.h"
#include "plat/layout.h"
#include "plat/log.h"
#include "plat/particle_system.h"
#include "plat/ref.h"
#include "plat/skeleton.h"
#include "plat/sprite.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "plat/ui.h"
#include "support/engine_fixture.h"

namespace {


// Node kinds as the screens use them: B button, T text of either kind, F bitmap-font text, S sprite,
// L loading bar, V scroll view, N any node.
bool has_kind(plat::Node* n, char kind) {
  // as<> gives null for a node of another type, so a case passes on a non-null result. T accepts
  // both text classes and F only the bitmap one. A letter with no case passes like N: a mistyped
  // kind checks only that the name exists.
  switch (kind) {
    case 'B': return n->as<plat::Button>() != nullptr;
    case 'T': return n->as<plat::Text>() || n->as<plat::BitmapText>();
    case 'F': return n->as<plat::BitmapText>() != nullptr;
    case 'S': return n->as<plat::Sprite>() != nullptr;
    case 'L': return n->as<plat::LoadingBar>() != nullptr;
    case 'V': return n->as<plat::ScrollView>() != nullptr;
    default: return true;
  }
}

struct LayoutCase {
  const char* path;
  const char* names;  // "name:K" (kind letter, N when absent), "outer>inner" for a node found inside another
  int min_frames;     // the last timeline frame must be at least this (0: no timeline needed)
  int max_frames;     // and at most this (one-shot effects end quickly; 0: no bound)
};

// Added to the names of each path is_dialog accepts, so the rows don't list it themselves. The
// test takes only the first word, so a second name put here would go unchecked.
const char* const kDialog = "sprite_dialog_back:S ";

// The bounds follow a few patterns: 60 and 0 wants a timeline of 60 frames or more with no upper
// limit, 1 and 90 a short effect that ends by frame 90, and 0 and 0 leaves the length unchecked.
const LayoutCase kLayouts[] = {
    {"csb_ui1/ad_target/dialog_ad_gift.csb", "node_ad_gift button_play:B button_gift:B label_level:T node_gift", 60, 0},
    {"csb_ui1/ad_target/effect_lihe.csb", "", 1, 90},
    {"csb_ui1/panel_target.csb", "button_target:B sprite_label_time:S sprite_label_move:S panel_target", 41, 0},
    {"csb_ui1/effect_word_readygo.csb", "", 1, 90},
    {"csb_ui1/effect_word_succ.csb", "", 1, 90},
    {"csb_ui1/effect_word_bonustime.csb", "", 1, 90},
    {"csb_ui1/effect_word_combo_1.csb", "", 1, 90},
    {"csb_ui1/effect_word_combo_2.csb", "", 1, 90},
    {"csb_ui1/effect_word_combo_3.csb", "", 1, 90},
    {"csb_ui1/effect_word_combo_4.csb", "", 1, 90},
    {"csb_ui1/effect_word_nomovemoves.csb", "", 1, 90},
    {"csb_ui1/effect_word_nomoretime.csb", "", 1, 90},
    {"csb_ui1/effect_word_nomorematch.csb", "", 1, 90},
    {"csb_ui1/effect_word_noway.csb", "", 1, 90},
    {"csb_ui1/panel_up.csb",
     "panel_target label_level:F label_score:F label_moves:F label_time:F button_pause:B sp_move_title:S "
     "sp_time_title:S progress_score:L progress_score>sp_star1 progress_score>sp_star2 progress_score>sp_star3 node_girl",
     0, 0},
    {"csb_ui1/movie1/bug_failing.csb", "", 1, 0},
    {"csb_ui1/dialog_succ.csb", "button_retry:B button_next:B button_home:B label_level:T label_score:T xx1 xx2 xx3", 1, 0},
    {"csb_ui1/dialog_succ_oriad.csb",
     "button_retry:B button_next:B button_home:B label_level:T label_score:T xx1 xx2 xx3 sp_oriad", 1, 0},
    {"csb_ui1/dialog_fail.csb", "button_retry:B button_home:B button_group:B label_level:T label_score:T xx1 xx2 xx3", 1, 0},
    {"csb_ui1/dialog_fail_oriad.csb",
     "button_retry:B button_home:B button_group:B label_level:T label_score:T xx1 xx2 xx3 sp_oriad", 1, 0},
    {"csb_ui1/node_stars_par.csb", "", 0, 0},
    {"csb_ui1/dialog_pause.csb",
     "button_close:B button_home:B button_retry:B button_sound:B button_sound2:B button_music:B button_music2:B", 60, 0},
    {"csb_ui1/dialog_pause_oriad.csb",
     "button_close:B button_home:B button_retry:B button_sound:B button_sound2:B button_music:B button_music2:B sp_oriad",
     60, 0},
    {"csb_ui1/dialog_outmove.csb", "button_close:B button_goon:B label_coins:T node_coin>label_coin node_coin>button_add_coin",
     60, 0},
    {"csb_ui1/dialog_outtime.csb", "button_close:B button_goon:B label_coins:T node_coin>label_coin node_coin>button_add_coin",
     60, 0},
    {"csb_ui1/dialog_continue_video.csb",
     "node_ui_vedio node_ui_rate button_close:B button_vedio:B button_rate:B node_ui_vedio>sprite_5moves "
     "node_ui_vedio>sprite_20seconds node_ui_rate>sprite_5moves node_ui_rate>sprite_20seconds loadingbar_percent:L "
     "sp_progress_frame",
     60, 0},
    {"csb_ui1/dialog_rate.csb", "button_close:B button_like_it:B button_suggest:B", 60, 0},
    {"csb_effect1/effect_door.csb", "", 1, 0},
    {"csb_effect1/effect_bomb.csb", "", 1, 90},
    {"csb_effect1/effect_same_exp.csb", "", 1, 90},
    {"csb_effect1/effect_hecheng.csb", "", 1, 90},
    {"csb_ui1/movie1/bingdu1.csb", "", 1, 90},
    {"csb_ui1/movie1/bingdu2.csb", "", 1, 90},
    {"csb_ui1/movie1/bug_normal.csb", "", 1, 90},
    {"csb_ui1/panel_loading.csb", "loadingbar_percent:L sp_oriad", 0, 0},
    {"csb_ui1/panel_menu.csb",
     "button_play:B button_music1:B button_music2:B button_sound1:B button_sound2:B button_rate:B button_rank:B", 1, 0},
    {"csb_ui_dialog/dialog_login.csb", "button_get_it:B button_close:B", 60, 0},
    {"csb_ui_dialog/dialog_daily.csb",
     "button_get_it:B button_close:B node_checked node_checked_frame daily_award0 daily_award1 daily_award2 daily_award3 "
     "daily_award4 daily_award5 daily_award6",
     60, 0},
    {"csb_ui1/panel_map.csb", "scrollview_map:V scrollview_map>node_map_cont", 0, 0},
    {"csb_ui1/panel_map_little.csb", "scrollview_map:V scrollview_map>node_map_cont", 0, 0},
    {"csb_ui1/panel_map_up.csb", "button_setting:B button_shop:B node_coin button_add_coin:B button_add_life:B", 0, 0},
    {"csb_ui_dialog/dialog_facebook_login.csb", "button_facebook_login:B button_close:B", 60, 0},
    {"csb_ui1/dialog_setting.csb",
     "panel_pub2 button_close:B button_leaderboard:B button_help:B button_rate:B button_music:B button_music2:B "
     "button_sound:B button_sound2:B button_facebook_login:B button_facebook_login_coin:B button_facebook_logout:B "
     "sprite_coin_50:S",
     60, 0},
    {"csb_ui1/dialog_help.csb",
     "button_close:B button_next:B button_ok:B help_page1:S help_page2:S help_page3:S help_page4:S help_page5:S "
     "help_page6:S help_page7:S",
     60, 0},
    {"csb_ui1/dialog_select.csb",
     "panel_pub2 button_close:B button_play:B button_facebook_login:B button_facebook_login_coin:B "
     "button_facebook_invite:B panel_target sprite_label_move:S sprite_label_time:S sprite_coin_50:S node_facebook_list "
     "facebook_icon_frame_1:S facebook_icon_frame_2:S facebook_icon_frame_3:S label_score1:T label_score2:T label_score3:T",
     60, 0},
    {"csb_ui1/dialog_login_dailytask.csb",
     "button_close:B button_get_it:B task_type0 task_type1 task_type2 task_type3 label_target_0:T label_target_1:T "
     "label_target_2:T label_target_3:T label_real_0:T label_real_1:T label_real_2:T label_real_3:T",
     60, 0},
    {"csb_ui1/dialog_login_stargiftbag.csb", "panel_pub1 button_close:B button_get_it:B label_target:T label_real:T", 60, 0},
    {"csb_ui_dialog/dialog_thanks.csb", "button_get_it:B panel_pub1", 60, 0},
    {"csb_ui1/dialog_coins.csb",
     "button_close:B button_buy_price0:B button_buy_price1:B button_buy_price2:B button_buy_price3:B button_buy_price4:B "
     "button_buy_price5:B node_coin>button_add_coin node_coin>label_coin:F",
     60, 0},
    {"csb_ui1/dialog_buylives.csb",
     "button_close:B button_buy_price0:B button_buy_price1:B button_buy_price2:B button_buy_price3:B", 60, 0},
    {"csb_ui1/dialog_buy_discount.csb",
     "button_close:B button_buy_price0:B button_buy_price1:B button_buy_price2:B button_buy_price3:B button_buy_price4:B "
     "button_buy_price5:B node_discount0 node_discount1 node_discount2 node_discount3 node_discount4 node_discount5",
     60, 0},
    {"csb_ui1/dialog_buytool.csb", "button_close:B button_buy:B sprite_magic:S label_coins:F", 60, 0},
    {"csb_ui1/dialog_tiger.csb",
     "panel_pie>sprite_0:S panel_pie>sprite_1:S panel_pie>sprite_2:S panel_pie>sprite_3:S panel_pie>sprite_4:S "
     "panel_pie>sprite_5:S panel_pie>sprite_6:S panel_pie>sprite_7:S button_close:B button_spin:B button_spin_buy:B "
     "lable_price_tiger:T node_panel_tiger",
     60, 0},
};

// Splits at any whitespace; runs of blanks and line ends count as one separator. Neighbouring
// literals in the tables are joined by the language with nothing between them, so each piece but
// the last has to end in a blank, or the last name of one line and the first of the next fuse into
// one.
std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  return {std::istream_iterator<std::string>(in), std::istream_iterator<std::string>()};
}

bool is_dialog(const std::string& path) {
  return path.find("dialog_") != std::string::npos;
}

// Base of the tests that read the real asset pack. Beyond what each test expects, TearDown fails
// it for whatever the log lists as missing, so a load whose result a test ignores is still
// covered.
class AssetContract : public testing_support::EngineFixture {
 protected:
  void TearDown() override {
    plat::AutoreleasePool::instance().drain();
    // The streamed part is evaluated only when the expectation fails, and then the list has at
    // least one entry, so front() is valid.
    EXPECT_TRUE(plat::Log::instance().missing().empty())
        << "first missing asset: " << plat::Log::instance().missing().front();
    EngineFixture::TearDown();
  }
  // Returns the file's bytes with no newline translation. A file that can't be opened gives an
  // empty string and no failure of its own, so a caller has to check the size or content.
  std::string read(const std::string& name) {
    std::ifstream f(plat::Files::instance().full_path(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
  }
};

// Each row loads its layout, finds every name and then checks the timeline. A missing node stops
// the whole test, as the kind check would dereference it; a wrong kind or length is only recorded
// and the run goes on.
TEST_F(AssetContract, EveryLayoutHoldsTheNamesItsScreenLooksUp) {
  for (const LayoutCase& c : kLayouts) {
    SCOPED_TRACE(c.path);
    plat::RefPtr<plat::Node> root(plat::Layout::load(c.path));
    ASSERT_FALSE(root->children().empty()) << "empty layout";
    std::vector<std::string> names = words(c.names);
    if (is_dialog(c.path)) names.push_back(words(kDialog).front());
    for (const std::string& entry : names) {
      std::string name = entry, outer;
      char kind = 'N';
      // Takes off the kind first: label_level:T leaves the name label_level and kind T. The comma
      // puts both assignments under the condition, and the letter must be read before resize()
      // cuts it away.
      if (auto colon = name.find(':'); colon != std::string::npos) kind = name[colon + 1], name.resize(colon);
      // With the kind gone, node_coin>label_coin splits into outer node_coin and name label_coin.
      // outer is filled first because the second assignment overwrites the text it comes from.
      if (auto gt = name.find('>'); gt != std::string::npos) outer = name.substr(0, gt), name = name.substr(gt + 1);
      // The outer node matters where a name occurs twice, as sprite_5moves does under
      // node_ui_vedio and node_ui_rate: a search from the root could find the same one both times.
      plat::Node* scope = outer.empty() ? root.get() : root->find_by_name(outer);
      ASSERT_NE(scope, nullptr) << outer;
      plat::Node* n = scope->find_by_name(name);
      ASSERT_NE(n, nullptr) << entry;
      EXPECT_TRUE(has_kind(n, kind)) << entry << " is a " << n->kind();
    }
    // Loaded even when both bounds are 0, so whatever the load logs as missing still fails the
    // test in TearDown.
    plat::RefPtr<plat::Timeline> timeline(plat::Layout::load_timeline(c.path));
    if (c.min_frames > 0) {
      EXPECT_GE(timeline->last_frame(), c.min_frames);
    }
    if (c.max_frames > 0) {
      EXPECT_LE(timeline->last_frame(), c.max_frames);
    }
  }
}

TEST_F(AssetContract, LineBlastMoviesExistForEveryColourAndTheTwoStrayOnes) {
  for (int n = -1; n <= 8; ++n) {
    std::string path = "csb_effect1/effect_shubaozha_" + std::to_string(n) + ".csb";
    SCOPED_TRACE(path);
    plat::RefPtr<plat::Node> root(plat::Layout::load(path));
    EXPECT_FALSE(root->children().empty());
    plat::RefPtr<plat::Timeline> timeline(plat::Layout::load_timeline(path));
    EXPECT_GT(timeline->last_frame(), 0);
    EXPECT_LE(timeline->last_frame(), 60);
  }
}

// Frame names of every sheet, by the sheet they must be in ("" for any loaded sheet).
const char* const kFramePatterns[] = {
    "f%0-7 f12 f13 row_tool col_tool target_bomb bird0 bird1 same wheel egg%0-7 luck%0-7 stone%1-5 stone_oil "
    "cake_left_bottom%1-3 cake_left_top%1-3 cake_right_top%1-3 cake_right_bottom%1-3 move_stone1 move_stone2 "
    "move_stone_bug batch_back_128 add5seconds add5moves num%0-30 bomb_timer_frame symbol_line%0-3 coin1 coin2 change "
    "jelly%1-5 oil1 oil2 lock1 lock2 wind_broken wind pie_frame selected_frame target_score target_line target_same "
    "target_line_line target_bomb_bomb target_bomb_line target_same_same target_same_line target_same_bomb "
    "target_stone_10 target_stone_20 chocolate1 effect_bomb_timer_exp movie_same_arrow%0-3 target_back_right pic_star "
    "movie_light coin_big light_big help_page_frame help_hand group_b%0-3 group_lock group_aa1 group_aa2 group_end "
    "level_backward1 level_backward2 level_foreward1 level_foreward2 level_back level_title%1-12 level_locked "
    "level_star%0-3 level_dot1 level_dot2 button_group%1-12 button_group_lock level_title_back level_star_back "
    "map_lock map_star%0-3 stage_map_current stage_map_current_facebook button_play1 button_play2 button_close1 "
    "button_close2 button_facebook1 button_facebook2 t_unlock t_free select_coin t_select_check help_fruit2 "
    "help_arrow1 magic_hammer magic_exchange magic_reset magic_cross magic_same magic_lock magic_frame_one "
    "select_frame_number down_magic_add title_group1",
};
// Every frame here must lie on the same texture as map_cell_1.png. A frame moved to another sheet
// would still be found by name, but the pointer comparison in the test would fail.
const char* const kMapFrames =
    "map_cell_1 map_cell_2 map_exit map_chocolate map_chocolate_twist map_canon map_bomb map_move_stone map_fruit12 "
    "map_bar_outer_%0-3 map_bar_inner_%0-3 map_bar_line_%0-3 map_bar_d0 map_bar_d1 map_road_bar map_road_angle "
    "map_road_bar_c map_road_bar_h map_road_bar_v";
const char* const kParticleFrames =
    "particle_collect particle_star_light particle_jelly1 particle_jelly2 particle_lock1 particle_lock2 particle_oil1 "
    "particle_oil2 particle_move_stone1 particle_move_stone2 particle_chocolate1 particle_stone_oil "
    "particle_stone%1-5 particle_f%0-7 particle_light_big effect_egg%0-7 effect_luck%0-7 particle_yuanhua";

// Expands "name%a-b" into name<a> .. name<b>, and adds ".png".
std::vector<std::string> expand(const std::string& list) {
  std::vector<std::string> out;
  for (const std::string& w : words(list)) {
    auto pct = w.find('%');
    if (pct == std::string::npos) {
      out.push_back(w + ".png");
      continue;
    }
    // For egg%0-7 the first stoi reads 0 and stops at the dash, and the second reads the 7 behind
    // it. The dash is searched from the % on, so one earlier in the name does no harm. A % needs
    // its dash: without one, npos + 1 wraps to 0 and stoi gets the word from its start, which
    // throws when that is a letter.
    int a = std::stoi(w.substr(pct + 1)), b = std::stoi(w.substr(w.find('-', pct) + 1));
    // Both ends are included and numbers aren't padded: num%0-30 gives 31 names, num0.png to
    // num30.png. A range whose end is below its start adds nothing.
    for (int i = a; i <= b; ++i) out.push_back(w.substr(0, pct) + std::to_string(i) + ".png");
  }
  return out;
}

// Returns the words between the first two occurrences of [key]; the same tag opens and closes a
// record. With key stage, "[stage]a b[stage]" gives a and b. An absent record and one without its
// closing tag both give an empty result, so a caller can't tell them from a record with nothing in
// it.
std::vector<std::string> preload_record(const std::string& text, const std::string& key) {
  std::string tag = "[" + key + "]";
  auto a = text.find(tag);
  if (a == std::string::npos) return {};
  a += tag.size();
  auto b = text.find(tag, a);
  return words(text.substr(a, b == std::string::npos ? 0 : b - a));
}

// The order matters: the listed sheets and the particle sheet are added first, then frames are
// looked up by name, then textures are compared. Finding a name shows only that some sheet has it;
// the texture checks tell which picture it lies in.
TEST_F(AssetContract, PreloadedSheetsHoldEveryFrameAndTheMapAndParticlesHaveTheirOwnTextures) {
  auto& cache = plat::SpriteFrameCache::instance();
  std::string preload = read("config/ormel_preload");
  std::vector<std::string> sheets = preload_record(preload, "picture");
  ASSERT_FALSE(sheets.empty());
  for (const std::string& s : sheets) EXPECT_TRUE(cache.add_sheet(s + ".plist")) << s;
  ASSERT_TRUE(cache.add_sheet("tex/particle_tex.plist"));
  for (const char* list : kFramePatterns)
    for (const std::string& f : expand(list)) EXPECT_NE(cache.find(f), nullptr) << f;
  // Five pieces of 480 x 960 make up a map of 480 x 4800, since 5 * 960 = 4800; the position test
  // below uses that height.
  for (int m = 1; m <= 5; ++m) {
    plat::SpriteFrame* f = cache.find("stagemap_" + std::to_string(m) + ".jpg");
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->original_size().width, 480);
    EXPECT_EQ(f->original_size().height, 960);
  }
  plat::Texture* map = cache.find("map_cell_1.png")->texture();
  for (const std::string& f : expand(kMapFrames)) {
    ASSERT_NE(cache.find(f), nullptr) << f;
    EXPECT_EQ(cache.find(f)->texture(), map) << f;
  }
  // The checks above would also pass if all sheets shared one picture, so a frame outside the map
  // list has to be on a different one.
  EXPECT_NE(cache.find("f0.png")->texture(), map);
  plat::Texture* particles = plat::TextureCache::instance().get("tex/particle_tex.png");
  for (const std::string& f : expand(kParticleFrames)) {
    ASSERT_NE(cache.find(f), nullptr) << f;
    EXPECT_EQ(cache.find(f)->texture(), particles) << f;
  }
  EXPECT_EQ(cache.find("f0.png")->original_size().width, 128);
}

// The level map's positions: one line per level of the pack, each button (its lock or star frame at the
// map's scale 1.2) inside the 480 x 4800 painted map and clear of every other; the star frames hold the
// level number's place (23, 26) at their centre.
TEST_F(AssetContract, MapPositionsPlaceEveryLevelOfThePackWithoutOverlaps) {
  auto& cache = plat::SpriteFrameCache::instance();
  ASSERT_TRUE(cache.add_sheet("tex/ui.plist"));
  float w = 0, h = 0;
  // Takes the largest width and height over the lock and the four star frames, so the box below
  // fits a button in whichever of these states it is. The 46 x 52 star frames alone make it at
  // least 55.2 x 62.4 at scale 1.2.
  for (const std::string& f : expand("map_lock map_star%0-3")) {
    ASSERT_NE(cache.find(f), nullptr) << f;
    w = std::max(w, cache.find(f)->original_size().width * 1.2f);
    h = std::max(h, cache.find(f)->original_size().height * 1.2f);
  }
  for (const std::string& f : expand("map_star%0-3")) {
    EXPECT_EQ(cache.find(f)->original_size().width, 46) << f;
    EXPECT_EQ(cache.find(f)->original_size().height, 52) << f;
  }
  const std::string stages = read("screen/stages_001");
  const std::size_t levels = preload_record(stages, "stage").size();
  // Without levels the size comparison below would hold as 0 == 0 and the test would pass having
  // checked nothing.
  ASSERT_GT(levels, 0u);
  // Each position must be one word such as 100,200, because the record is split at whitespace; a
  // blank after the comma would make two entries.
  const std::vector<std::string> lines = preload_record(read("pic_stage_map/stage_map_positions"), "position");
  ASSERT_EQ(lines.size(), levels);
  std::vector<plat::Vec2> at;
  for (const std::string& line : lines) {
    const auto comma = line.find(',');
    ASSERT_NE(comma, std::string::npos) << line;
    // Maps the file's coordinates onto the painted map: both are scaled by 1.5575 and y is then
    // lowered by 10, so 100,200 becomes (155.75, 301.5). The limits below use this point as the
    // button's centre, with half the box on each side.
    const plat::Vec2 p{std::stof(line.substr(0, comma)) * 1.5575f, std::stof(line.substr(comma + 1)) * 1.5575f - 10};
    EXPECT_GE(p.x - w / 2, 0) << line;
    EXPECT_LE(p.x + w / 2, 480) << line;
    EXPECT_GE(p.y - h / 2, 0) << line;
    EXPECT_LE(p.y + h / 2, 4800) << line;
    // at holds only the levels before this one, as p is added after the loop. So each pair is
    // compared once and no button is compared with itself.
    for (std::size_t k = 0; k < at.size(); ++k) {
      // Two boxes of equal size are clear of each other when their centres differ by a full width
      // or a full height; touching edges count as clear. With a box of 55.2 x 62.4, centres 60
      // apart in x pass at any y, while 40 apart in x need at least 62.4 in y.
      const bool apart = std::abs(at[k].x - p.x) >= w || std::abs(at[k].y - p.y) >= h;
      EXPECT_TRUE(apart) << "level " << k + 1 << " and level " << at.size() + 1;
    }
    at.push_back(p);
  }
}

TEST_F(AssetContract, TutorialPicturesTheLevelFilesNameAreFrames) {
  auto& cache = plat::SpriteFrameCache::instance();
  for (const std::string& s : preload_record(read("config/ormel_preload"), "picture")) cache.add_sheet(s + ".plist");
  const std::string prefix = "csb_ui1/pic/", tag = "[help_png_begin]";
  int named = 0;
  std::error_code ec;
  // Given ec, the constructor doesn't throw for a folder it can't open but yields the end
  // iterator, so the loop doesn't run and the count at the end fails the test.
  for (const auto& entry : std::filesystem::directory_iterator(testing_support::asset_dir() + "/screen", ec)) {
    std::ifstream f(entry.path(), std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
    // Opening and closing tags read the same, so the loop visits both and lets the text behind
    // each decide. a moves past the tag before the next search, which keeps the loop from finding
    // one tag forever.
    for (auto a = text.find(tag); a != std::string::npos; a = text.find(tag, a)) {
      a += tag.size();
      // The name runs to the next bracket. With no bracket left, find() gives npos and the length
      // is far too large, which substr cuts to the end of the text.
      std::string picture = text.substr(a, text.find('[', a) - a);
      if (picture.rfind(prefix, 0) != 0) continue;  // the record's closing tag, or an empty record
      EXPECT_NE(cache.find(picture.substr(prefix.size())), nullptr) << entry.path() << ": " << picture;
      ++named;
    }
  }
  EXPECT_GT(named, 0) << "no level names a tutorial picture";
}

TEST_F(AssetContract, PicturesLoadAtTheSizesTheScreensLayOut) {
  struct Pic {
    const char* path;
    int w, h;  // 0: any size
  };
  const Pic pics[] = {
      {"background/back_game.jpg", 480, 800}, {"background/back_homepage.jpg", 480, 800}, {"background/back_level.jpg", 480, 800},
      {"pic_background/background_loading.jpg", 480, 800}, {"pic_background/background_game1.png", 480, 800},
      {"pic/pic_480_480.png", 480, 480}, {"pic/pic_128.png", 128, 128}, {"pic/pic_480_800.png", 480, 800},
      {"pic/white_rect.png", 0, 0}, {"pic/white_rect_light.png", 0, 0}, {"pic/pic_black.png", 0, 0},
      {"pic/ad_icon.png", 0, 0}, {"pic/icon_coin.png", 0, 0}, {"pic/particle_explode1.png", 32, 32},
      {"tex/black_tex.png", 0, 0}, {"tex/particle_tex.png", 0, 0}, {"csb_ui1/pic_ui1/panel_up_bar.png", 0, 0},
      {"magicnew/magic_new_killbug1.png", 0, 0}, {"magicnew/magic_new_clearbomber1.png", 0, 0},
      {"magicnew/magic_new_clearred1.png", 0, 0}, {"panel/panel_target.png", 480, 256}, {"panel/panel_select.png", 0, 0},
      {"panel/panel_help.png", 0, 0}, {"panel/target_wenhao.png", 0, 0}, {"csb_ui1/pic/buytool_.png", 0, 0},
      {"tiger/tiger_light.png", 0, 0},
  };
  for (const Pic& p : pics) {
    SCOPED_TRACE(p.path);
    plat::Texture* t = plat::TextureCache::instance().get(p.path);
    EXPECT_FALSE(t->is_placeholder());
    // Only w decides whether sizes are compared, so a row gives both sizes or neither.
    if (p.w) {
      EXPECT_EQ(t->width(), p.w);
      EXPECT_EQ(t->height(), p.h);
    }
  }
  // Every group-button slot (the highest at y 880 in the picture's own coordinates) lies on the group page.
  EXPECT_GT(plat::TextureCache::instance().get("background/back_group.jpg")->height(), 880);
  for (const char* set : {"c_%1-10", "h_%1-5", "d_%1-5", "a_%1-3"}) {
    for (std::string f : expand(set)) {
      f = "tiger/tiger_" + f;
      // "c_1.png" -> "c_01.png"
      auto us = f.rfind('_');
      // Pads one-digit numbers. The length from the last underscore is 6 for "_1.png", so
      // tiger_c_1.png becomes tiger_c_01.png, and 7 for "_10.png", which stays. It has to be the
      // last underscore because the name has others before it.
      if (f.size() - us == 6) f.insert(us + 1, "0");
      EXPECT_FALSE(plat::TextureCache::instance().get(f)->is_placeholder()) << f;
    }
  }
}

TEST_F(AssetContract, CharacterMapsHoldTheirCellsAtTheirCellSizes) {
  struct Map {
    const char* path;
    int w, h;
    int cells;
  };
  const Map maps[] = {
      {"number/up_number_time.png", 20, 27, 11}, {"number/number_up_move.png", 16, 21, 11},
      {"number/up_number_level.png", 13, 16, 11}, {"number/up_number_moves.png", 43, 52, 11},
      {"number/up_number_score.png", 15, 18, 11}, {"number/up_number_target.png", 12, 15, 11},
      {"number/select_number_coin.png", 12, 13, 11}, {"number/number_finish_best.png", 14, 18, 11},
      {"number/select_number_level.png", 25, 29, 11}, {"number/number_target_level.png", 25, 30, 11},
      {"number/number_stage_a_group.png", 12, 13, 11}, {"number/down_number_magic_count.png", 19, 21, 11},
      {"number/target_dialog_number_target.png", 18, 21, 11}, {"number/number_text.png", 33, 35, 11},
      {"number/number_pub.png", 29, 38, 11}, {"number/number_target.png", 24, 30, 11},
      {"number/number_target_small.png", 14, 17, 11},
      {"number/number_bomb_timer.png", 29, 38, 11}, {"number/number_map_level.png", 14, 15, 11},
      {"number/number_price.png", 26, 33, 11}, {"pic_number/number_time.png", 61, 79, 11},
      {"pic_number/number_combo.png", 48, 70, 11}, {"pic_number/number_score.png", 17, 21, 11},
      {"pic_number/number_score_adding.png", 22, 32, 15}, {"pic_number/number_finish_level.png", 37, 47, 11},
      {"pic_number/number_finish_score.png", 24, 29, 11}, {"pic_number/number_stage_a_level.png", 28, 35, 11},
      {"pic_number/number_stage_a_group.png", 31, 39, 11}, {"pic_number/up_number_time.png", 14, 17, 11},
      {"pic_number/up_number_level.png", 18, 19, 11}, {"pic_number/up_mumber_target.png", 27, 32, 11},
      {"pic_number/up_number_score.png", 11, 15, 11}, {"pic_stage_map/stage_map_number_text.png", 18, 18, 11},
      {"pic_stage_map/stage_map_number_big.png", 21, 24, 11}, {"pic_stage_map/stage_map_number_little.png", 20, 20, 11},
      {"pic_number/number_score0.png", 26, 30, 11}, {"pic_number/number_score1.png", 26, 30, 11},
      {"pic_number/number_score2.png", 26, 30, 11}, {"pic_number/number_score3.png", 26, 30, 11},
      {"pic_number/number_score4.png", 26, 30, 11}, {"pic_number/number_score5.png", 26, 30, 11},
  };
  for (const Map& m : maps) {
    SCOPED_TRACE(m.path);
    plat::Texture* t = plat::TextureCache::instance().get(m.path);
    ASSERT_FALSE(t->is_placeholder());
    EXPECT_EQ(t->height(), m.h);
    // The division drops a remainder, so spare pixels at the right edge are allowed if they are
    // narrower than a cell: with 11 cells of 20, widths from 220 to 239 pass.
    EXPECT_EQ(t->width() / m.w, m.cells);
    // The last cell is drawn (its picture is not empty).
    int opaque = 0;
    // Counts the pixels of the last cell whose alpha exceeds 128; for 11 cells of width 20 these
    // are columns 200 to 219. At least 5 are required, so a few stray pixels don't pass for a
    // picture.
    for (int y = 0; y < m.h; ++y)
      for (int x = (m.cells - 1) * m.w; x < m.cells * m.w; ++x) opaque += t->image().pixel(x, y)[3] > 128;
    EXPECT_GT(opaque, 4);
  }
}

TEST_F(AssetContract, FontsParticlesAndSkeletonsLoad) {
  EXPECT_NE(plat::TtfFont::load("fonts/font_normal.ttf"), nullptr);
  for (const char* f : {"fonts/font_ui.fnt.json", "fonts/font_hud.fnt.json", "fonts/font_dark.fnt.json"}) {
    auto font = plat::BitmapFont::load(f);
    ASSERT_NE(font, nullptr) << f;
    for (char32_t c = U'0'; c <= U'9'; ++c) EXPECT_TRUE(font->glyphs.count(c)) << f;
    EXPECT_TRUE(font->glyphs.count(U'A'));
  }
  // finite marks effects that have to end by themselves; the others are checked only for their
  // particle count and texture.
  struct Burst {
    const char* path;
    bool finite;
  };
  const Burst bursts[] = {
      {"particle/particle_power_collect.plist", true}, {"particle/particle_power_collect_same.plist", true},
      {"particle/particle_same_same_exp.plist", true}, {"particle/particle_tool_light.plist", true},
      {"particle_clear/particle_exp_big.plist", true}, {"particle_clear/particle_exp_little.plist", true},
      {"particle_clear/particle_exp_symbol.plist", true}, {"particle_clear/particle_exp_symbol_light.plist", true},
      {"particle/particle_egg.plist", true}, {"particle/particle_yuanhua_exp0.plist", true},
      {"particle/particle_yuanhua_exp1.plist", true}, {"particle/particle_target_ok.plist", true},
      {"particle/particle_lihe.plist", true}, {"particle/particle_group_button.plist", false},
  };
  for (const Burst& b : bursts) {
    SCOPED_TRACE(b.path);
    plat::ParticleConfig config;
    ASSERT_TRUE(plat::ParticleConfig::load(b.path, config));
    EXPECT_GT(config.total, 0);
    if (b.finite) {
      EXPECT_GT(config.duration, 0);
      // A particle emitted at the last moment lives for life plus at most life_var, so the sum is
      // when the effect is surely over. For example 0.5 + 1 + 0.3 = 1.8 s is within the limit of
      // 3.
      EXPECT_LT(config.duration + config.life + config.life_var, 3.0);
    }
    // Loading the config doesn't show that its picture was found, so the system is built as well
    // and asked for its texture.
    plat::RefPtr<plat::ParticleSystem> system(plat::ParticleSystem::create(b.path));
    EXPECT_NE(system->texture(), nullptr);
  }
  struct Skel {
    const char* json;
    const char* atlas;
    const char* animations;
  };
  const Skel skels[] = {
      {"spine/ad/lihe.json", "spine/ad/lihe.atlas", "animation3_2 animation3_3"},
      {"spine/jam.json", "spine/jam.atlas",
       "daiji gaoxing shengli shengli_a shengli_b shibai1 shibai2 konghuang1 konghuang2 haipa1 haipa2"},
      {"spine/lihe.json", "spine/lihe.atlas", "animation"},
  };
  for (const Skel& s : skels) {
    SCOPED_TRACE(s.json);
    plat::RefPtr<plat::SkeletonNode> node(plat::SkeletonNode::create(s.json, s.atlas, 1));
    EXPECT_FALSE(node->children().empty());
    for (const std::string& a : words(s.animations)) EXPECT_TRUE(node->has_animation(a)) << a;
  }
}

TEST_F(AssetContract, EverySoundIsAnOggVorbisFileAndThePreloadListNamesOnlyThem) {
  const char* const effects =
      "award bonus_time button_buy button_clicked cheers clear_box clear_chocolate clear_fruit clear_stone coin combo "
      "create create_chocolate finish_star1 finish_star2 finish_star3 gameover land msg_in msg_out no_swap "
      "panel_target_in pop_star power_collect readygo road shuffle starshow succ switch target_collect target_full "
      "throw time_out time_over tool_bomb tool_bomb_line tool_line tool_same warn_move warning";
  std::vector<std::string> files;
  for (const std::string& e : words(effects)) files.push_back("music/sound_" + e + ".ogg");
  // A lost blank between two of the literals above would fuse two names, and this count shows it.
  // It is taken before the four music files join the list.
  EXPECT_EQ(files.size(), 41u);
  for (const char* m : {"music_fail", "music_gaming", "music_menu", "music_succ"}) files.push_back(std::string("music/") + m + ".ogg");
  for (const std::string& f : files) {
    std::string bytes = read(f);
    ASSERT_GT(bytes.size(), 100u) << f;
    // An Ogg stream starts with OggS, but the container can hold other codecs, so the word from
    // the Vorbis header is looked for too. Nothing is decoded: damage further into the file would
    // not show.
    EXPECT_EQ(bytes.substr(0, 4), "OggS") << f;
    EXPECT_NE(bytes.find("vorbis"), std::string::npos) << f;
  }
  std::vector<std::string> preload = preload_record(read("config/ormel_preload"), "sound");
  EXPECT_FALSE(preload.empty());
  // Entries here carry their extension, unlike the picture record. For a file that can't be opened
  // the four-byte piece is empty and the comparison fails.
  for (const std::string& s : preload) EXPECT_EQ(read("music/" + s).substr(0, 4), "OggS") << s;
}

}  // namespace
