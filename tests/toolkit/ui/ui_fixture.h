// Shared set-up of the UI factory tests: the fixture assets, fresh engine caches and a retained root node.
#pragma once

#include <string>

#include "plat/director.h"
#include "plat/files.h"
#include "plat/node.h"
#include "plat/ref.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "support/test_support.h"

class UiFixture : public testing_support::ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    plat::Director::instance().reset();
    plat::Files::instance().set_asset_root(fixtures());
    plat::TextureCache::instance().clear();
    plat::SpriteFrameCache::instance().clear();
    root_ = plat::Node::create();
  }

  void TearDown() override {
    root_.reset();
    plat::Director::instance().reset();
    plat::SpriteFrameCache::instance().clear();
    plat::TextureCache::instance().clear();
    ServicesFixture::TearDown();
  }

  static std::string fixtures() { return testing_support::source_dir() + "/tests/toolkit/ui/fixtures/"; }

  plat::Node* root() const { return root_.get(); }

  plat::RefPtr<plat::Node> root_;
};
