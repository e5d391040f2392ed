// Clipping node: its children are drawn only where its stencil draws (or, inverted, only where it does not).
//
// The stencil is not a child: the clipping node holds it, places it in its own space (the stencil's transform
// is taken relative to the clipping node, as if it were a child) and lets it enter and exit with itself, so its
// actions run. A stencil pixel counts when the stencil covers it and, with an alpha threshold t < 1, when the
// pixel's alpha (0..1) is greater than t; the default threshold 1 counts every covered pixel. Draw-node
// polygons count wherever they are filled.
#pragma once

#include "plat/node.h"

namespace plat {

class ClippingNode : public Node {
 public:
  static ClippingNode* create(Node* stencil = nullptr);
  ~ClippingNode() override;

  const char* kind() const override { return "ClippingNode"; }
  std::string describe() const override;

  Node* stencil() const { return stencil_; }
  void set_stencil(Node* stencil);
  bool inverted() const { return inverted_; }
  void set_inverted(bool inverted) { inverted_ = inverted; }
  float alpha_threshold() const { return alpha_threshold_; }
  void set_alpha_threshold(float t) { alpha_threshold_ = t; }

  void on_enter() override;
  void on_exit() override;
  void cleanup() override;

 private:
  Node* stencil_ = nullptr;
  bool inverted_ = false;
  float alpha_threshold_ = 1.0f;
};

}  // namespace plat
