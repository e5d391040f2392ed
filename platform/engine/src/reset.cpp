/*
 * Puts the platform's shared state back to empty or default by resetting the director, caches,
 * hooks and services in turn.
 */
#include "plat/reset.h"

#include "plat/application.h"
#include "plat/director.h"
#include "plat/font.h"
#include "plat/layout.h"
#include "plat/particle_system.h"
#include "plat/ref.h"
#include "plat/services_reset.h"
#include "plat/skeleton.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"

namespace plat {

void reset_platform() {
  Director::instance().reset();
  // Draining after the director's reset also releases objects which that reset left in the pool.
  AutoreleasePool::instance().drain();
  TextureCache::instance().clear();
  SpriteFrameCache::instance().clear();
  Layout::clear_cache();
  ParticleConfig::clear_cache();
  SkeletonData::clear_cache();
  BitmapFont::clear_cache();
  TtfFont::clear_cache();
  set_startup_hook(nullptr);
  GLView::set_context_attributes(GLContextAttributes{});
  reset_services();
}

}  // namespace plat
