#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <unistd.h>

#include "plat/clock.h"
#include "plat/files.h"
#include "plat/log.h"

namespace testing_support {

namespace fs = std::filesystem;

std::string asset_dir() {
  const char* env = std::getenv("CANDY_ASSET_DIR");
  return env && *env ? env : CANDY_TEST_ASSET_DIR;
}

std::string source_dir() {
  const char* env = std::getenv("CANDY_SOURCE_DIR");
  return env && *env ? env : CANDY_TEST_SOURCE_DIR;
}

std::string make_temp_dir(const std::string& stem) {
  std::string tmpl = (fs::temp_directory_path() / (stem + "_XXXXXX")).string();
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl + "/";
}

void ServicesFixture::SetUp() {
  writable_ = make_temp_dir("candy_test");
  plat::Files::instance().set_writable_path(writable_);
  plat::Files::instance().set_asset_root(asset_dir());
  plat::Files::instance().clear_read_remaps();
  plat::Files::instance().clear_read_log();
  plat::Clock::instance().reset();
  plat::Log::instance().clear();
}

void ServicesFixture::TearDown() {
  std::error_code ec;
  if (!writable_.empty()) fs::remove_all(writable_, ec);
}

}  // namespace testing_support
