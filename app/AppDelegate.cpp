/*
 * Keeps one application delegate in a process-wide slot and turns the engine's life-cycle calls
 * into work on the director, the audio and the model root. Registering the hook creates nothing:
 * the slot is filled when candy_app_start runs and emptied by candy_app_release. The background
 * and foreground handlers read the global g, so the model root has to exist before either runs.
 */
#include "app/AppDelegate.h"

#include <memory>

#include "bridge/VRK_PFJava.h"
#include "frontend/VRK_LayerMenu.h"
#include "frontend/VRK_LayerStageMap.h"
#include "model/VRK_CandyManager.h"
#include "plat/audio.h"
#include "plat/director.h"
#include "plat/log.h"
#include "plat/scene.h"
#include "toolkit/ui/PUI.h"

namespace {

// A function-local static is built on first use, so the slot works whatever the order of static
// initialisation.
std::unique_ptr<AppDelegate>& kept_delegate() {
  static std::unique_ptr<AppDelegate> kept;
  return kept;
}

}  // namespace

void candy_app_start(plat::jni::Env*) {
  plat::Log::instance().print(plat::LogPriority::Debug, AppDelegate::kLogTag, __func__);
  auto* fresh = new AppDelegate();
  // Keep the new delegate first, then the old one goes.
  std::unique_ptr<AppDelegate> old(kept_delegate().release());
  // release() left the slot empty, so this reset deletes nothing; while the old delegate is
  // destroyed, candy_app_delegate() already returns the new one.
  kept_delegate().reset(fresh);
  old.reset();
}

AppDelegate* candy_app_delegate() { return kept_delegate().get(); }

void candy_app_register() { plat::set_startup_hook(&candy_app_start); }

void candy_app_release() { kept_delegate().reset(); }

void AppDelegate::of_init_gl_attributes() {
  plat::GLContextAttributes attrs;
  attrs.red = 8;
  attrs.green = 8;
  attrs.blue = 8;
  attrs.alpha = 8;
  attrs.depth = 24;
  attrs.stencil = 8;
  attrs.multisampling = 0;
  plat::GLView::set_context_attributes(attrs);
}

bool AppDelegate::on_app_launch() {
  auto& director = plat::Director::instance();
  if (!director.gl_view()) director.set_gl_view(plat::GLView::create(kViewTitle));
  director.set_projection(plat::Projection::TwoD);
  director.set_frame_interval(kFrameInterval);
  VRK_LayerStageMap::of_install();
  director.run_with_scene(VRK_LayerMenu::createScene());
  return true;
}

void AppDelegate::on_app_background() {
  plat::Director::instance().stop_loop();
  plat::Audio::instance().pause_music();
  g->magic->VRK_of_send_push_second();
}

void AppDelegate::on_app_foreground() {
  plat::Director::instance().start_loop();
  if (g->ib_music) plat::Audio::instance().resume_music();
  plat::Node* icon = PUI::VRK_of_find_by_name(plat::Director::instance().running_scene(), VRK_LayerMenu::kIconAdName);
  if (icon) icon->set_visible(VRK_PFJava::of_static_is_yes("of_iconad_can_play"));
}
