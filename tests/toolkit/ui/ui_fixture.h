// Shared set-up of the UI factory tests: the whole engine at its start state, the fixture assets and a retained
// root node.
#pragma once

#include <string>

#include "plat/director.h"
#include "plat/files.h"
#include "plat/node.h"
#include "plat/ref.h"
#include "plat/sprite_frame.h"
#include "plat/texture.h"
#include "support/engine_fixture.h"

class UiFixture : public testing_support::EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    plat::Files::instance().set_asset_root(fixtures());
    root_ = plat::Node::create();
  }

  void TearDown() override {
    root_.reset();
    EngineFixture::TearDown();
  }

  static std::string fixtures() { return testing_support::source_dir() + "/tests/toolkit/ui/fixtures/"; }

  plat::Node* root() const { return root_.get(); }

  plat::RefPtr<plat::Node> root_;
};
