/*
 * Drives the engine from code: it steps the director frame by frame, feeds in touches and keys,
 * activates controls by name and prints the node tree as text. Times in seconds are first turned
 * into whole frames. Touches and keys go through the event dispatcher, while click() calls the
 * control directly. Lookups and dumps use the running scene and give null, false or an empty
 * string when there is none.
 */
#include "plat/harness.h"

#include <cmath>
#include <cstdio>

#include "plat/action.h"
#include "plat/application.h"
#include "plat/director.h"
#include "plat/menu.h"
#include "plat/node.h"
#include "plat/scene.h"
#include "plat/ui.h"

namespace plat {

namespace {

int frames_for(double seconds) {
  const double interval = Director::instance().frame_interval();
  // Rounds up, so the frames cover the whole time: 0.25 s at an interval of 0.1 s takes 3.
  // Subtracting the epsilon keeps rounding noise in an exact multiple from adding a frame.
  // Negative times give 0.
  return std::max(0, static_cast<int>(std::ceil((seconds - Action::kEpsilon) / interval)));
}

std::string num(float v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.2f", static_cast<double>(v));
  std::string s = buf;
  while (s.back() == '0') s.pop_back();
  // The point stops the zero stripping, so 100.00 becomes "100" and not "1", and 1.50 becomes
  // "1.5". Tiny negative values would print as "-0" and are turned into "0".
  if (s.back() == '.') s.pop_back();
  return s == "-0" ? "0" : s;
}

void dump_into(const Node* node, int depth, std::string& out) {
  out.append(static_cast<std::size_t>(depth) * 2, ' ');
  const Rect r = node->world_box();
  out += node->kind();
  out += " \"" + node->name() + "\" z=" + std::to_string(node->local_z());
  out += " rect=(" + num(r.origin.x) + "," + num(r.origin.y) + "," + num(r.size.width) + "," +
         num(r.size.height) + ")";
  out += " visible=" + std::string(node->visible() ? "1" : "0");
  out += " opacity=" + std::to_string(node->opacity());
  if (const std::string detail = node->describe(); !detail.empty()) out += " " + detail;
  const auto actions = node->running_actions();
  for (std::size_t i = 0; i < actions.size(); ++i) {
    out += i == 0 ? " actions=" : ",";
    out += actions[i]->kind();
    // A tag of -1 counts as untagged and is not printed.
    if (actions[i]->tag() != -1) out += "#" + std::to_string(actions[i]->tag());
  }
  out += "\n";
  for (const Node* child : node->children()) dump_into(child, depth + 1, out);
}

}  // namespace

int Harness::step_frames(int frames) {
  int stepped = 0;
  // Goes on after a step that returns false and just does not count it; run_until() stops there
  // instead.
  for (int i = 0; i < frames; ++i) stepped += Director::instance().step() ? 1 : 0;
  return stepped;
}

int Harness::advance(double seconds) { return step_frames(frames_for(seconds)); }

bool Harness::run_until(const std::function<bool()>& done, double limit_seconds) {
  const int limit = frames_for(limit_seconds);
  for (int i = 0; i < limit && !done(); ++i) {
    if (!Director::instance().step()) break;
  }
  // Asked once more, because the last step may have met the condition.
  return done();
}

void Harness::touch(TouchPhase phase, float x, float y, int id) {
  Director::instance().events().dispatch_touch(phase, id, {x, y});
}

void Harness::tap(float x, float y) {
  // Both phases use the default id and no frame runs between them, so the Ended finds the claim
  // made by the Began.
  touch(TouchPhase::Began, x, y);
  touch(TouchPhase::Ended, x, y);
}

void Harness::key_released(KeyCode code) { Director::instance().events().dispatch_key_released(code); }

Node* Harness::find(const std::string& name) const {
  Scene* scene = Director::instance().running_scene();
  return scene ? scene->find_by_name(name) : nullptr;
}

bool Harness::click(const std::string& name) {
  Node* node = find(name);
  // A node that does not accept input is refused here, because the direct calls below do not pass
  // through the dispatcher's checks.
  if (!node || !accepts_input(node)) return false;
  if (auto* button = node->as<Button>()) {
    button->click();
    return true;
  }
  if (auto* entry = node->as<MenuEntry>()) {
    entry->activate();
    return true;
  }
  return false;
}

void Harness::background() {
  if (Application* app = Application::instance()) app->enter_background();
}

void Harness::foreground() {
  if (Application* app = Application::instance()) app->enter_foreground();
}

std::string Harness::dump() const {
  Scene* scene = Director::instance().running_scene();
  return scene ? dump(scene) : std::string();
}

std::string Harness::dump(const Node* root) {
  std::string out;
  if (root) dump_into(root, 0, out);
  return out;
}

}  // namespace plat
