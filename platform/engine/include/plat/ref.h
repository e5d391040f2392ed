// Reference counting with deferred release.
//
// Every engine object starts with one reference, owned by whoever made it. `autorelease()` hands that
// reference to the pool, which drops it when the director drains the pool at the end of each frame, so
// an object made by a factory lives at least until the frame ends and then survives only if somebody
// retained it (a parent retains its children, the action list its actions, the dispatcher its
// listeners). Removing a node from its parent also defers the parent's release through the pool, so a
// callback may remove its own node, its tree or its owner and keep using them until the frame ends.
//
// Factories ("create" functions) return autoreleased objects, or nullptr when the set-up fails; a
// failed object is deleted at once, never autoreleased.
#pragma once

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

namespace plat {

class Ref {
 public:
  Ref(const Ref&) = delete;
  Ref& operator=(const Ref&) = delete;
  virtual ~Ref() = default;

  void retain() { ++refs_; }
  // Deletes the object when the last reference goes.
  void release();
  // Hands one reference to the pool; returns this for chaining.
  Ref* autorelease();
  unsigned ref_count() const { return refs_; }

 protected:
  Ref() = default;

 private:
  unsigned refs_ = 1;
};

// The pool of deferred releases, drained once per frame by the director.
class AutoreleasePool {
 public:
  static AutoreleasePool& instance();
  void add(Ref* r) { pending_.push_back(r); }
  // Releases every pending reference, including those added while draining.
  void drain();
  std::size_t size() const { return pending_.size(); }
  bool contains(const Ref* r) const;

 private:
  AutoreleasePool() = default;
  std::vector<Ref*> pending_;
  std::vector<Ref*> spare_;  // storage kept between drains
};

// A retaining pointer for owners that are not nodes (caches, test fixtures, the director's stack).
template <class T>
class RefPtr {
 public:
  RefPtr() = default;
  RefPtr(T* p) : p_(p) {
    if (p_) p_->retain();
  }  // NOLINT(google-explicit-constructor)
  RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
  RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
  RefPtr& operator=(RefPtr o) noexcept {
    std::swap(p_, o.p_);
    return *this;
  }
  ~RefPtr() {
    if (p_) p_->release();
  }

  T* get() const { return p_; }
  T* operator->() const { return p_; }
  T& operator*() const { return *p_; }
  explicit operator bool() const { return p_ != nullptr; }
  void reset() { RefPtr().swap(*this); }
  void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

 private:
  T* p_ = nullptr;
};

// The usual factory: a non-throwing new with the constructor's arguments, then the virtual set-up
// `init()`; deleted when the set-up fails, else autoreleased.
template <class T, class... Args>
T* create(Args&&... args) {
  T* obj = new (std::nothrow) T(std::forward<Args>(args)...);
  if (!obj) return nullptr;
  if (!obj->init()) {
    delete obj;
    return nullptr;
  }
  obj->autorelease();
  return obj;
}

}  // namespace plat
