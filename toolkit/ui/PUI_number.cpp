// Number labels: character maps chosen by a kind name.
#include <string_view>

#include "plat/label.h"
#include "toolkit/ui/PUI.h"
#include "toolkit/ui/ui_detail.h"

namespace {

using pui_detail::CharMap;
using pui_detail::find_kind;

// The kind is both the lookup key and the file name of the image, so renaming an entry also
// changes which picture is loaded.
struct NumberKind {
  std::string_view kind;
  int cell_width;
  int cell_height;
};

// Cell sizes of the "number/" + kind + ".png" images; the last entry stands for every other kind.
constexpr NumberKind kNumberKinds[] = {
    {"up_number_time", 20, 27},
    {"number_up_move", 16, 21},
    {"up_number_level", 13, 16},
    {"up_number_moves", 43, 52},
    {"up_number_score", 15, 18},
    {"up_number_target", 12, 15},
    {"select_number_coin", 12, 13},
    {"number_finish_best", 14, 18},
    {"select_number_level", 25, 29},
    {"number_target_level", 25, 30},
    {"number_stage_a_group", 12, 13},
    {"down_number_magic_count", 19, 21},
    {"target_dialog_number_target", 18, 21},
    {"number_text", 33, 35},
};

// Here the map carries its full image path, so the kind is only a lookup key and need not match
// the file name.
struct KindMap {
  std::string_view kind;
  CharMap map;
  float kerning;
};

// Kinds of the scaled factory; the last entry stands for every other kind.
constexpr KindMap kScaledKinds[] = {
    {"stage_map", {"number/number_map_level.png", 14, 15, 48}, -3},
    {"price", {"number/number_price.png", 26, 33, 48}, -5},
    {"target_gaming", {"number/number_target_small.png", 14, 17, 48}, -1},
};

// The last number is the character code of the first cell: 48 is '0', so the image's cells start
// at that digit and follow the character codes from there.
constexpr CharMap kLevelMap{"number/number_pub.png", 29, 38, 48};
constexpr CharMap kTargetMap{"number/number_target.png", 24, 30, 48};
constexpr CharMap kBombTimerMap{"number/number_bomb_timer.png", 29, 38, 48};

}  // namespace

// Gives null when the label cannot be created, and nothing is then added to the parent. With a
// null parent the label comes back unattached, and the caller has to attach or retain it.
plat::CharMapLabel* pui_detail::make_number(plat::Node* parent, const CharMap& map, float kerning, float x,
                                            float y, float sx, float sy, std::int32_t z,
                                            const std::string& text) {
  plat::CharMapLabel* label =
      plat::CharMapLabel::create(text, map.image, map.cell_width, map.cell_height, map.first);
  if (!label) return nullptr;
  label->set_additional_kerning(kerning);
  label->set_anchor({0.5f, 0.5f});
  label->set_position(x, y);
  label->set_scale(sx, sy);
  return attach(parent, label, z);
}

// An unknown kind falls back to the table's last entry, "number_text" with cells of 33 x 35. The
// path is built from the entry found and not from the argument, so image and cell size stay
// matched even then.
plat::CharMapLabel* PUI::create_number(std::string kind, plat::Node* parent, float x, float y, std::int32_t z,
                                       const std::string& text, float kerning) {
  const NumberKind& k = find_kind(kNumberKinds, kind);
  // This string has to live until make_number returns, because the CharMap below only points into
  // it.
  const std::string image = "number/" + std::string(k.kind) + ".png";
  return pui_detail::make_number(parent, {image.c_str(), k.cell_width, k.cell_height, 48}, kerning, x, y, 1,
                                 1, z, text);
}

// Takes image, cell size and kerning from one table entry: "price" gives cells of 26 x 33 with
// kerning -5, and an unknown kind gets the "target_gaming" entry. The one scale is used for both
// axes.
plat::CharMapLabel* PUI::VRK_VRK_of_create_number(const std::string& kind, plat::Node* parent, float x,
                                                  float y, float scale, std::int32_t z,
                                                  const std::string& text) {
  const KindMap& k = find_kind(kScaledKinds, kind);
  return pui_detail::make_number(parent, k.map, k.kerning, x, y, scale, scale, z, text);
}

// Starts with an empty text at scale 1, for callers that set the text later.
plat::CharMapLabel* PUI::VRK_VRK_of_create_number(const std::string& kind, plat::Node* parent, float x,
                                                  float y, std::int32_t z) {
  return VRK_VRK_of_create_number(kind, parent, x, y, 1.0f, z, "");
}

// Accepts only the exact name "font_normal"; other names give null instead of a fallback entry.
// The label starts out showing "0". The types of the last two arguments tell this overload from
// the character-map one with as many parameters: a number and z here, z and a text there.
plat::TtfLabel* PUI::VRK_VRK_of_create_number(const std::string& font, plat::Node* parent, float x, float y,
                                              float /*unused*/, float font_size, std::int32_t z) {
  if (font != "font_normal") return nullptr;
  plat::TtfLabel* label =
      plat::TtfLabel::create("0", "fonts/font_normal.ttf", font_size, "0", plat::TextAlign::Center);
  if (!label) return nullptr;
  label->set_anchor({0.5f, 0.5f});
  label->set_position(x, y);
  return pui_detail::attach(parent, label, z);
}

// The map and the kerning of -1 are fixed, so callers control only place, scale, z and text.
plat::CharMapLabel* PUI::VRK_VRK_of_create_number_level(plat::Node* parent, float x, float y, float scale,
                                                        std::int32_t z, const std::string& text) {
  return pui_detail::make_number(parent, kLevelMap, -1, x, y, scale, scale, z, text);
}

// Gives the same label as the level factory; it is smaller only if the caller passes a smaller
// scale.
plat::CharMapLabel* PUI::VRK_VRK_of_create_number_level_little(plat::Node* parent, float x, float y,
                                                               float scale, std::int32_t z,
                                                               const std::string& text) {
  return VRK_VRK_of_create_number_level(parent, x, y, scale, z, text);
}

plat::CharMapLabel* PUI::VRK_VRK_of_create_number_target(plat::Node* parent, float x, float y, float scale,
                                                         std::int32_t z, const std::string& text) {
  return pui_detail::make_number(parent, kTargetMap, -1, x, y, scale, scale, z, text);
}

// The cells measure the same as those of the level map, but the picture is a different one.
plat::CharMapLabel* PUI::VRK_VRK_of_create_number_bomb_timer(plat::Node* parent, float x, float y,
                                                             float scale, std::int32_t z,
                                                             const std::string& text) {
  return pui_detail::make_number(parent, kBombTimerMap, -1, x, y, scale, scale, z, text);
}
