// Dialogs and movies from layout files.
#include "plat/director.h"
#include "plat/layout.h"
#include "toolkit/ui/PUI.h"
#include "toolkit/ui/ui_detail.h"

namespace {

// Loads the layout and its timeline, adds the tree to the parent at z and starts the timeline on it from
// frame 0 to `to` (-1: the last frame).
plat::Timeline* run_layout(plat::Node* parent, plat::Node* node, const std::string& layout, std::int32_t z,
                           int to, bool loop) {
  // The timeline is read from the same layout name as the node, so callers must pass the name they
  // loaded the node with.
  plat::Timeline* timeline = plat::Layout::load_timeline(layout);
  pui_detail::attach(parent, node, z);
  node->run_action(timeline);
  timeline->play(0, to, loop);
  return timeline;
}

// Returns the node still unattached; run_layout adds it to the parent afterwards.
plat::Node* load_at(const std::string& layout, float x, float y, float scale) {
  plat::Node* node = plat::Layout::load(layout);
  node->set_scale(scale);
  node->set_position(x, y);
  return node;
}

}  // namespace

// Centres the dialog by halving the space left after scaling: 480 visible and 400 of content at
// scale 0.5 give (480 - 200) / 2 = 140. Content larger than the visible area gets a negative
// offset.
plat::Node* PUI::of_create_dialog(plat::Node* parent, const std::string& layout, std::int32_t z, float scale,
                                  std::int32_t end_frame) {
  const plat::Size visible = plat::Director::instance().visible_size();
  plat::Node* node = plat::Layout::load(layout);
  const plat::Size content = node->content_size();
  node->set_scale(scale);
  node->set_position((visible.width - content.width * scale) / 2,
                     (visible.height - content.height * scale) / 2);
  // Every negative end frame becomes -1, which stands for the last frame.
  run_layout(parent, node, layout, z, end_frame < 0 ? -1 : end_frame, false);
  return node;
}

// The node takes itself off its parent at the last frame, so a caller must not rely on the
// returned pointer after that without a reference of its own.
plat::Node* PUI::VRK_of_create_movie_by_csb_once(plat::Node* parent, const std::string& layout, float x,
                                                 float y, std::int32_t z, float scale) {
  plat::Node* node = load_at(layout, x, y, scale);
  run_layout(parent, node, layout, z, -1, false)->set_last_frame_callback([node] {
    node->remove_from_parent(true);
  });
  return node;
}

// The loop has no last-frame callback, so the movie stays until other code removes the node.
plat::Node* PUI::of_create_movie_by_csb_repeatforever(plat::Node* parent, const std::string& layout, float x,
                                                      float y, std::int32_t z, float scale) {
  plat::Node* node = load_at(layout, x, y, scale);
  run_layout(parent, node, layout, z, -1, true);
  return node;
}
