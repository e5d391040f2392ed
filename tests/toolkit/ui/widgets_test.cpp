/*
 * Exercises the PUI helpers that work on existing node trees: switching buttons, placing menu
 * items, reporting an ad frame to Java, thinning particle systems and telling node kinds apart.
 * Most trees come from a layout file, and the tests find their nodes in it by name. Much of what
 * is checked is where a walk stops, so nodes are placed on purpose below a button, a menu or a
 * particle system. The Java side is a registry that records calls, which lets a test supply a
 * method or leave it out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "plat/harness.h"
#include "plat/jni.h"
#include "plat/layout.h"
#include "plat/menu.h"
#include "plat/particle_system.h"
#include "plat/sprite.h"
#include "plat/ui.h"
#include "toolkit/ui/PUI.h"
#include "ui_fixture.h"

namespace {

constexpr const char* kBox = "pic/box_40x20.png";

class Widgets : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
  }

  // Finds a node by name and views it as T; an unknown name gives null, which callers check before
  // use.
  template <class T>
  static T* named(plat::Node* root, const std::string& name) {
    plat::Node* n = PUI::VRK_of_find_by_name(root, name);
    return n ? n->as<T>() : nullptr;
  }
};

TEST_F(Widgets, ButtonWalkStopsAtButtonsAndMenus) {
  plat::Node* tree = plat::Layout::load("csb/buttons.csb");
  root()->add_child(tree);
  plat::Menu* menu = plat::Menu::create();
  plat::ImageEntry* entry = plat::ImageEntry::create(kBox, kBox, kBox);
  menu->add_child(entry);
  tree->add_child(menu);

  auto* outer = named<plat::Button>(tree, "button_outer");
  auto* inner = named<plat::Button>(tree, "button_inner");
  auto* in_image = named<plat::Button>(tree, "button_in_image");
  ASSERT_TRUE(outer && inner && in_image);
  // The inner button has to start disabled: only then does its state after the enabling walk show
  // that the walk never reached it.
  ASSERT_FALSE(inner->enabled());

  PUI::of_set_buttons_disabled(tree);
  EXPECT_FALSE(outer->enabled());
  EXPECT_FALSE(in_image->enabled());  // the image view is not touched, its children are visited
  EXPECT_FALSE(menu->enabled());
  EXPECT_TRUE(entry->enabled());  // the menu as a whole, not its items

  PUI::of_set_buttons_enabled(tree);
  EXPECT_TRUE(outer->enabled());
  EXPECT_TRUE(in_image->enabled());
  EXPECT_TRUE(menu->enabled());
  EXPECT_FALSE(inner->enabled());  // a button inside a button is not visited

  // A null root is accepted by both walks.
  PUI::of_set_buttons_disabled(nullptr);
  PUI::of_set_buttons_enabled(nullptr);
}

TEST_F(Widgets, MenuItemsArePlacedAndAdded) {
  plat::Menu* menu = plat::Menu::create();
  root()->add_child(menu);

  plat::ImageEntry* sized = plat::ImageEntry::create(kBox, kBox, kBox);
  // The overload with a size scales the item and returns it: 80 / 40 = 2 across, while a height of
  // 0 leaves the vertical scale at 1.
  EXPECT_EQ(PUI::of_set_menuitemimage(menu, 10, 20, 80, 0, 3, sized), sized);
  EXPECT_EQ(sized->position(), plat::Vec2(10, 20));
  EXPECT_FLOAT_EQ(sized->scale_x(), 2);
  EXPECT_FLOAT_EQ(sized->scale_y(), 1);
  EXPECT_EQ(sized->local_z(), 3);

  plat::ImageEntry* image = plat::ImageEntry::create(kBox, kBox, kBox);
  EXPECT_EQ(PUI::of_set_menuitemimage(menu, 1, 2, 4, image), image);
  EXPECT_EQ(image->position(), plat::Vec2(1, 2));
  EXPECT_FLOAT_EQ(image->scale_x(), 1);

  // Only the first of the three sprites is given; the item has to be placed without the other two.
  plat::SpriteEntry* sprite = plat::SpriteEntry::create(plat::Sprite::create(kBox), nullptr, nullptr);
  EXPECT_EQ(PUI::of_set_menuitemimage(menu, 5, 6, 5, sprite), sprite);
  EXPECT_EQ(sprite->position(), plat::Vec2(5, 6));
  EXPECT_EQ(sprite->local_z(), 5);

  ASSERT_EQ(menu->children().size(), 3u);
  EXPECT_EQ(sprite->parent(), menu);

  // The casts pick the overload, as a bare nullptr would fit both item types. A null item returns
  // null and adds nothing, so the menu still has 3 children below.
  EXPECT_EQ(PUI::of_set_menuitemimage(menu, 0, 0, 10, 10, 0, static_cast<plat::ImageEntry*>(nullptr)),
            nullptr);
  EXPECT_EQ(PUI::of_set_menuitemimage(menu, 0, 0, 0, static_cast<plat::ImageEntry*>(nullptr)), nullptr);
  EXPECT_EQ(PUI::of_set_menuitemimage(menu, 0, 0, 0, static_cast<plat::SpriteEntry*>(nullptr)), nullptr);
  EXPECT_EQ(menu->children().size(), 3u);
}

TEST_F(Widgets, AdFrameReportsThePlaceholdersWorldRectangle) {
  std::vector<std::vector<std::int64_t>> calls;
  // Registered before the call, with a signature of four longs and no result. The lambda keeps the
  // numbers of each call in a local vector, so the helper must run while that vector is alive.
  plat::jni::Registry::instance().add("org/tovakhost/help/plugin/VantaPub", "of_oriad_play", "(JJJJ)V",
                                      [&calls](const std::vector<plat::jni::Arg>& args) {
                                        std::vector<std::int64_t> v;
                                        for (const auto& a : args) v.push_back(a.number);
                                        calls.push_back(v);
                                        return plat::jni::Answer{};
                                      });
  plat::Node* tree = plat::Layout::load("csb/buttons.csb");
  root()->add_child(tree);
  // Shifts the tree by a fraction, so the expected numbers depend on the world position rather
  // than the local one.
  root()->set_position(0.25f, 0);
  // At (100.75, 200.75), 120.25 x 60.5 scaled by 2: (100.75, 200.75) to (341.25, 321.75).
  PUI::of_show_ad_ori(PUI::VRK_of_find_by_name(tree, "sp_oriad"), nullptr);
  ASSERT_EQ(calls.size(), 1u);
  // Position and size each lose their fraction: 100.75 becomes 100, 200.75 becomes 200, and 120.25
  // * 2 = 240.5 becomes 240. The width is cut on its own; subtracting cut edges would give 341 -
  // 100 = 241.
  EXPECT_EQ(calls[0], (std::vector<std::int64_t>{100, 200, 240, 121}));

  // Without a placeholder node no call is made, even though the second argument is a valid tree.
  PUI::of_show_ad_ori(nullptr, tree);
  EXPECT_EQ(calls.size(), 1u);
  // Local references taken for the Java call have to be released again by the helper.
  EXPECT_EQ(plat::jni::Env::instance().live_local_refs(), 0u);
}

TEST_F(Widgets, AdFrameWithoutTheJavaMethodCallsNothing) {
  plat::Node* tree = plat::Layout::load("csb/buttons.csb");
  PUI::of_show_ad_ori(PUI::VRK_of_find_by_name(tree, "sp_oriad"), nullptr);
  const auto records = plat::jni::Registry::instance().calls("of_oriad_play");
  // The attempt is still recorded, marked as not found, and the helper returns normally.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_FALSE(records[0].found);
}

TEST_F(Widgets, RemoveParticlesThinsAndHidesEverySystemBelowTheRoot) {
  plat::ParticleSystem* top = plat::ParticleSystem::create_with_total(50);
  plat::ParticleSystem* few = plat::ParticleSystem::create_with_total(2);
  plat::ParticleSystem* inside_system = plat::ParticleSystem::create_with_total(40);
  plat::Node* holder = plat::Node::create();
  holder->add_child(few);
  root()->add_child(top);
  root()->add_child(holder);
  // A system nested in another one, to show that the walk does not go on below a system it has
  // handled.
  top->add_child(inside_system);

  // Held by a RefPtr because this system is not attached to any parent. Its plain child gives the
  // walk something to visit.
  plat::RefPtr<plat::ParticleSystem> as_root(plat::ParticleSystem::create_with_total(20));
  as_root->add_child(plat::Node::create());
  PUI::of_remove_particles(as_root.get());
  EXPECT_EQ(as_root->total_particles(), 20);  // the root itself is left alone
  EXPECT_TRUE(as_root->visible());

  PUI::of_remove_particles(root());
  // Larger totals come down to 3 while smaller ones stay: 50 becomes 3, and 2 remains 2. Both
  // systems are hidden.
  EXPECT_EQ(top->total_particles(), 3);
  EXPECT_FALSE(top->visible());
  EXPECT_EQ(few->total_particles(), 2);
  EXPECT_FALSE(few->visible());
  EXPECT_EQ(inside_system->total_particles(), 40);  // below a system: not visited
  EXPECT_TRUE(inside_system->visible());
  PUI::of_remove_particles(nullptr);
}

TEST_F(Widgets, TranslationHelpersOnlyTellKindsApart) {
  plat::Node* tree = plat::Layout::load("csb/buttons.csb");
  plat::Node* button = PUI::VRK_of_find_by_name(tree, "button_outer");
  plat::Node* image = PUI::VRK_of_find_by_name(tree, "image");
  plat::Sprite* sprite = plat::Sprite::create(kBox);
  struct Case {
    plat::Node* node;
    bool button, sprite, image;
  };
  for (const Case c :
       {Case{button, true, false, false}, Case{image, false, false, true}, Case{sprite, false, true, false},
        Case{tree, false, false, false}, Case{nullptr, false, false, false}}) {
    // Each helper returns true for its own kind of node alone; the layout root and null give false
    // from all three.
    EXPECT_EQ(PUI::of_translate_by_language_button(c.node, "en"), c.button);
    EXPECT_EQ(PUI::of_translate_by_language_sprite(c.node, "en"), c.sprite);
    EXPECT_EQ(PUI::of_translate_by_language_imageview(c.node, "en"), c.image);
  }
  // The dump taken before and after shows that translating the whole tree changes nothing in it.
  const std::string before = plat::Harness::dump(tree);
  PUI::of_translate_by_language(tree, "de");
  PUI::of_translate_by_language(nullptr, "de");
  EXPECT_EQ(plat::Harness::dump(tree), before);
}

}  // namespace
