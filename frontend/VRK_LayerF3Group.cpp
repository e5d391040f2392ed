/*
 * Builds a page of picture buttons and turns a tap into a pushed level scene. init makes the
 * background, the menu and the key listener once; on_enter then rebuilds the buttons from
 * g->stage, which is also where enter_group leaves the chosen group for the next page. The two
 * button lists are indexed by group and hold null where a group has no button. busy keeps a second
 * pulse from starting, while closing is tested in enter_group, where the paths into a group meet.
 */
#include "frontend/VRK_LayerF3Group.h"

#include <algorithm>

#include "frontend/VRK_LayerStageA.h"
#include "frontend/page_kit.h"
#include "model/VRK_CandyManager.h"
#include "plat/action.h"
#include "plat/director.h"
#include "plat/label.h"
#include "plat/menu.h"
#include "plat/particle_system.h"
#include "plat/scene.h"
#include "plat/sprite.h"
#include "toolkit/ui/PUI.h"

namespace {

// The pulse of the pulsing handler.
constexpr float kPulseScale = 1.2f;
// A full pulse takes 0.2 + 0.2 + 0.1 = 0.5 seconds before the group is entered; a button caught
// while enlarged needs 0.1 + 0.1 = 0.2.
constexpr double kPulseGrow = 0.2;
constexpr double kPulseShrink = 0.2;
constexpr double kPulseSettle = 0.1;
constexpr double kPulseWait = 0.1;
// The particle sits this far left of the group button's centre.
constexpr float kParticleShift = 10;

// The level map's digit pictures by kind.
struct MapDigits {
  const char* kind;
  const char* image;
  int cell_width;
  int cell_height;
};
// The last row is the fallback for unknown kinds, so it must stay last.
constexpr MapDigits kMapDigits[] = {
    {"text", "pic_stage_map/stage_map_number_text.png", 18, 18},
    {"big", "pic_stage_map/stage_map_number_big.png", 21, 24},
    {"", "pic_stage_map/stage_map_number_little.png", 20, 20},
};

}  // namespace

plat::Scene* VRK_LayerF3Group::createScene() { return page_kit::create_scene<VRK_LayerF3Group>(); }

VRK_LayerF3Group* VRK_LayerF3Group::of_layer_of(plat::Scene* scene) {
  return page_kit::layer_of<VRK_LayerF3Group>(scene);
}

std::string VRK_LayerF3Group::of_group_frame(int group) { return "group_b" + std::to_string(group) + ".png"; }

// The key listener's callback holds this, so it must be gone before the page is.
VRK_LayerF3Group::~VRK_LayerF3Group() { listeners.remove_all(); }

int VRK_LayerF3Group::group_count() {
  return g && g->stage ? static_cast<int>(g->stage->groups.size()) : 0;
}

bool VRK_LayerF3Group::init() {
  if (!plat::Layer::init()) return false;
  busy = false;
  closing = false;
  g->VRK_of_set_test_data();
  VRK_VRK_of_init_buttons_nullptr();
  VRK_of_init_background();
  listeners.listen(this, [this](plat::KeyCode code) { onKey(code); });
  return true;
}

void VRK_LayerF3Group::on_enter() {
  plat::Layer::on_enter();
  VRK_of_init_buttons();
}

void VRK_LayerF3Group::VRK_VRK_of_init_buttons_nullptr() {
  const int count = group_count();
  for (int d = 0; d < count; ++d) {
    group_buttons.push_back(nullptr);
    badge_buttons.push_back(nullptr);
  }
}

void VRK_LayerF3Group::VRK_of_init_background() {
  const plat::Size vs = plat::Director::instance().visible_size();
  background = PUI::VRK_of_create_sprite_by_rect(this, plat::Rect(0, 0, vs.width, vs.height), kBackground, 0);
  button_menu = plat::Menu::create();
  button_menu->set_position(0, 0);
  background->add_child(button_menu, kZButtonMenu);
}

void VRK_LayerF3Group::VRK_of_init_buttons() {
  if (!g->stage) return;
  // The opened flags are refreshed first because both the enabled states and the particle's place
  // depend on them.
  g->stage->of_refresh_group_info();
  const int count = group_count();
  // A stage list that grew since set-up still finds a slot for each group.
  if (static_cast<int>(group_buttons.size()) < count) {
    group_buttons.resize(count, nullptr);
    badge_buttons.resize(count, nullptr);
  }
  // The last opened group wins, even after a gap: with groups 0, 1 and 3 opened this ends as 3.
  int highest = 0;
  for (int d = 0; d < count; ++d) {
    VRK_VRK_of_init_buttons_single(d);
    if (g->stage->groups[d].opened) highest = d;
  }
  // No group, or a highest opened group without a button: no particle.
  if (highest >= static_cast<int>(group_buttons.size()) || !group_buttons[highest]) return;
  plat::SpriteEntry* button = group_buttons[highest];
  plat::ParticleSystem* particle = plat::ParticleSystem::create(kParticle);
  if (!particle) return;
  const plat::Size size = button->content_size();
  particle->set_position(size.width / 2 - kParticleShift, size.height / 2);
  particle->set_scale(1);
  // As a child of the button, the particle goes when the button is rebuilt, so returning to the
  // page doesn't stack a second one.
  button->add_child(particle);
}

// of_group_has_button also keeps d within the four rows of the slot tables.
void VRK_LayerF3Group::VRK_VRK_of_init_buttons_single(int d) {
  if (!g->stage || !g->stage->of_group_has_button(d) || d >= static_cast<int>(group_buttons.size())) return;
  // The old pair leaves the menu before its replacement is made; otherwise each enter would add
  // another pair on top.
  for (auto* list : {&group_buttons, &badge_buttons}) {
    if ((*list)[d]) (*list)[d]->remove_from_parent(true);
    (*list)[d] = nullptr;
  }
  const std::string frame = of_group_frame(d);
  plat::Sprite* locked = plat::Sprite::create_with_frame_name(frame);
  plat::Sprite* lock = plat::Sprite::create_with_frame_name(kLockFrame);
  const plat::Size locked_size = locked->content_size();
  lock->set_position(locked_size.width / 2, locked_size.height / 2);
  locked->add_child(lock, 1);
  const auto enter = [this, d](plat::Ref*) { VRK_on_button_post(d); };
  plat::SpriteEntry* button = plat::SpriteEntry::create(plat::Sprite::create_with_frame_name(frame),
                                                        page_kit::pressed_sprite(frame, kPressedScale), locked,
                                                        enter);
  page_kit::centre_pressed(button);
  PUI::of_set_menuitemimage(button_menu, kGroupSlots[d][0], kGroupSlots[d][1], 0, button);
  plat::SpriteEntry* badge =
      page_kit::frame_entry(kBadgeFrame, kBadgeFrame, kPressedScale, kBadgeDisabledFrame, enter);
  PUI::of_set_menuitemimage(button_menu, kBadgeSlots[d][0], kBadgeSlots[d][1], 0, badge);
  const bool opened = g->stage->groups[d].opened;
  button->set_enabled(opened);
  badge->set_enabled(opened);
  group_buttons[d] = button;
  badge_buttons[d] = badge;
}

// The stage fields are set before createScene runs, so the level page can find its group while it
// sets itself up. Whether the group is opened isn't tested here: a closed group's taps are held
// back by its disabled entries.
void VRK_LayerF3Group::enter_group(int d) {
  if (closing || !g->stage || d < 0 || d >= group_count()) return;
  VRK_CandyStage& stage = *g->stage;
  stage.group = d;
  stage.group_first = stage.groups[d].first;
  stage.group_last = stage.groups[d].last;
  plat::Director::instance().push_scene(VRK_LayerStageA::createScene());
}

// busy is cleared even when enter_group refuses, or on_button would ignore later calls.
void VRK_LayerF3Group::VRK_on_button_post(int d) {
  enter_group(d);
  busy = false;
}

void VRK_LayerF3Group::of_start(int d) { enter_group(d); }

void VRK_LayerF3Group::on_button(int d) {
  if (d < 0 || d >= static_cast<int>(group_buttons.size()) || !group_buttons[d] || busy) return;
  busy = true;
  plat::SpriteEntry* button = group_buttons[d];
  button->stop_all_actions();
  using namespace plat::act;
  // A button still enlarged from an interrupted action just shrinks back instead of growing again.
  if (button->scale() > 1) {
    button->run_action(seq(scale_to(kPulseSettle, 1.0f), delay(kPulseWait),
                           call(this, &VRK_LayerF3Group::VRK_on_button_post, d)));
  } else {
    button->run_action(seq(scale_to(kPulseGrow, kPulseScale), scale_to(kPulseShrink, 1.0f), delay(kPulseWait),
                           call(this, &VRK_LayerF3Group::VRK_on_button_post, d)));
  }
  g->play_sound(kClickSound);
}

void VRK_LayerF3Group::onKey(plat::KeyCode code) {
  if (page_kit::is_back_key(code)) of_close();
}

bool VRK_LayerF3Group::on_touch_began(plat::Touch*, plat::Event*) { return true; }
void VRK_LayerF3Group::on_touch_moved(plat::Touch*, plat::Event*) {}
void VRK_LayerF3Group::on_touch_ended(plat::Touch*, plat::Event*) {}

// close_once gets the same closing flag that enter_group tests, so a tap after the close pushes
// nothing.
void VRK_LayerF3Group::of_close() { page_kit::close_once(closing, listeners); }

plat::CharMapLabel* VRK_LayerF3Group::VRK_VRK_of_create_map_number(const std::string& kind, plat::Node* parent,
                                                                   float x, float y, std::int32_t z,
                                                                   const std::string& text) {
  // Starting from the fallback row means digits is never null. "big" gives cells of 21 x 24, while
  // an unlisted kind gives 20 x 20.
  const MapDigits* digits = &kMapDigits[std::size(kMapDigits) - 1];
  for (const MapDigits& entry : kMapDigits) {
    if (kind == entry.kind) {
      digits = &entry;
      break;
    }
  }
  plat::CharMapLabel* label =
      plat::CharMapLabel::create(text, digits->image, digits->cell_width, digits->cell_height, '0');
  if (!label) return nullptr;
  label->set_anchor({0.5f, 0.5f});
  label->set_position(x, y);
  // With no parent the label is returned unattached, and the caller has to add it to a node.
  if (parent) parent->add_child(label, z);
  return label;
}
