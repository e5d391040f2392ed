#include "plat/ref.h"

#include <algorithm>
#include <cassert>

namespace plat {

void Ref::release() {
  assert(refs_ > 0);
  if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
  AutoreleasePool::instance().add(this);
  return this;
}

AutoreleasePool& AutoreleasePool::instance() {
  static AutoreleasePool pool;
  return pool;
}

void AutoreleasePool::drain() {
  // The batch being released and the list taking new entries swap their storage each round, and the
  // spare storage is kept for the next drain, so a frame's drain allocates nothing once warm. A drain
  // from inside a release finds no spare and works on fresh storage.
  std::vector<Ref*> batch;
  batch.swap(spare_);
  while (!pending_.empty()) {
    batch.swap(pending_);
    for (Ref* r : batch) r->release();
    batch.clear();
  }
  if (batch.capacity() > spare_.capacity()) spare_.swap(batch);
}

bool AutoreleasePool::contains(const Ref* r) const {
  return std::find(pending_.begin(), pending_.end(), r) != pending_.end();
}

}  // namespace plat
