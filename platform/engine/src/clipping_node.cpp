/*
 * Manages a stencil node held apart from the children, so enter, exit and cleanup are passed on to
 * it by hand.
 */
#include "plat/clipping_node.h"

#include <cstdio>

namespace plat {

ClippingNode* ClippingNode::create(Node* stencil) {
  ClippingNode* node = plat::create<ClippingNode>();
  if (node) node->set_stencil(stencil);
  return node;
}

ClippingNode::~ClippingNode() {
  if (stencil_) stencil_->release();
}

std::string ClippingNode::describe() const {
  char buf[64];
  std::snprintf(buf, sizeof buf, "inverted=%d threshold=%.2f", inverted_ ? 1 : 0, double(alpha_threshold_));
  return buf;
}

void ClippingNode::set_stencil(Node* stencil) {
  if (stencil == stencil_) return;
  // Retained before the old stencil is released, in case that one holds the last other reference
  // to the new one.
  if (stencil) stencil->retain();
  if (stencil_) {
    if (is_running()) stencil_->on_exit();
    stencil_->release();
  }
  stencil_ = stencil;
  // A running node gets no further on_enter() to pass on, so the stencil is entered here.
  if (stencil_ && is_running()) stencil_->on_enter();
}

void ClippingNode::on_enter() {
  Node::on_enter();
  if (stencil_) stencil_->on_enter();
}

void ClippingNode::on_exit() {
  if (stencil_) stencil_->on_exit();
  Node::on_exit();
}

void ClippingNode::cleanup() {
  if (stencil_) stencil_->cleanup();
  Node::cleanup();
}

}  // namespace plat
