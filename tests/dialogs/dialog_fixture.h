// Shared set-up of the dialog tests: the game fixture (engine, services and model root at their start), a
// scene on screen holding one listening layer, this machine's Java helper with its store failing and no
// ads, and a move level 1.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "bridge/VRK_PFJava.h"
#include "bridge/host_java.h"
#include "dialogs/VRK_DialogPub.h"
#include "model/VRK_CandyManager.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/jni.h"
#include "plat/layer.h"
#include "plat/scene.h"
#include "plat/ui.h"
#include "support/game_fixture.h"
#include "toolkit/ui/PUI.h"

// The economy as the save file holds it now.
inline VRK_CandyMagic saved_economy() {
  VRK_CandyMagic saved;
  saved.of_load();
  return saved;
}

// The text of the first label of that name below `from`, "(none)" without one.
inline std::string text_of(plat::Node* from, const std::string& name) {
  plat::Node* node = PUI::VRK_of_find_by_name(from, name);
  auto* label = node ? node->as<plat::TextWidget>() : nullptr;
  return label ? label->string() : "(none)";
}

// The first node of that name below `from` is visible with all its ancestors.
inline bool shown(plat::Node* from, const std::string& name) {
  plat::Node* node = PUI::VRK_of_find_by_name(from, name);
  return node && node->visible_in_tree();
}

// A layer that listens to dialogs and records every report; it closes a dialog that reports with itself
// when `close_reporters` is set, as the game scene does.
class RecordingLayer : public plat::Layer, public VRK_DialogListener {
 public:
  static RecordingLayer* create() { return plat::create<RecordingLayer>(); }
  void doVRK_DialogAction(VRK_DialogPub* dialog, VRK_DialogAction code) override {
    reports.emplace_back(dialog, code);
    if (dialog && close_reporters) dialog->VRK_of_close_dialog();
  }
  std::vector<std::pair<VRK_DialogPub*, VRK_DialogAction>> reports;
  bool close_reporters = true;
};

class DialogFixture : public testing_support::GameFixture {
 protected:
  void SetUp() override {
    GameFixture::SetUp();
    VRK_of_install_host_java();
    host_java::set_store_answer(host_java::StoreAnswer::Failed);
    host_java::set_ads_play(false);
    g->level = 1;
    g->moves_total = 20;
    plat::Scene* scene = plat::Scene::create();
    layer_ = RecordingLayer::create();
    scene->add_child(layer_);
    plat::Director::instance().run_with_scene(scene);
    // Past the sound guard of the clock's start, so the first click plays.
    harness.step_frames(6);
  }

  // Opens a dialog on the recording layer, with it as listener when `listening`.
  template <class T>
  T* open(int z = 999, bool listening = true) {
    return VRK_of_open_dialog<T>(layer_, listening ? layer_ : nullptr, z);
  }

  // Calls that reached a Java method of that name.
  static int java_calls(const std::string& method) {
    int n = 0;
    for (const auto& c : plat::jni::Registry::instance().calls(method)) n += c.found ? 1 : 0;
    return n;
  }
  static void java_answers(const std::string& method, std::int64_t value) {
    plat::jni::Registry::instance().add_long(VRK_PFJava::kClassPath, method, value);
  }

  // Click sounds played so far.
  static int clicks() {
    int n = 0;
    for (const auto& c : plat::Audio::instance().log())
      n += c.op == plat::AudioOp::PlayEffect && c.path == VRK_DialogPub::kClickSound ? 1 : 0;
    return n;
  }

  // Taps the middle of the node's world box, as a finger would.
  void tap_on(const plat::Node* node) {
    const plat::Rect box = node->world_box();
    harness.tap(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2);
  }

  RecordingLayer* layer_ = nullptr;
};
