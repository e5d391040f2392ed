/*
 * Sizes a new layer or scene to the director's visible area and, on request, routes touches to the
 * layer's own handlers through a listener registered with that layer; each request registers
 * another listener.
 */
#include "plat/director.h"
#include "plat/layer.h"
#include "plat/scene.h"

namespace plat {

Layer::Layer() { set_content_size(Director::instance().visible_size()); }

TouchListener* Layer::listen_to_touches() {
  TouchListener* listener = TouchListener::create();
  listener->on_began = [this](Touch* t, Event* e) { return on_touch_began(t, e); };
  listener->on_moved = [this](Touch* t, Event* e) { on_touch_moved(t, e); };
  listener->on_ended = [this](Touch* t, Event* e) { on_touch_ended(t, e); };
  Director::instance().events().add_listener(listener, this);
  return listener;
}

Scene::Scene() { set_content_size(Director::instance().visible_size()); }

}  // namespace plat
