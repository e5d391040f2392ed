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
  while (!pending_.empty()) {
    std::vector<Ref*> batch;
    batch.swap(pending_);
    for (Ref* r : batch) r->release();
  }
}

bool AutoreleasePool::contains(const Ref* r) const {
  return std::find(pending_.begin(), pending_.end(), r) != pending_.end();
}

}  // namespace plat
