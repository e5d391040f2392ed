/*
 * Gives tests their folders, environment overrides and service state. The fixture resets the
 * services, then hands the file service a fresh writable folder and the asset root. At the end it
 * removes the folder and resets again, so one test's paths do not reach the next.
 */
#include "support/test_support.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <system_error>
#include <unistd.h>

#include "plat/files.h"
#include "plat/services_reset.h"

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

ScopedEnv::ScopedEnv(const char* name, const char* value) : name_(name) {
  // The old value is copied because setenv and unsetenv may invalidate the pointer from getenv; an
  // empty optional marks a variable that was unset.
  if (const char* old = std::getenv(name)) old_ = old;
  if (value) {
    setenv(name, value, 1);
  } else {
    unsetenv(name);
  }
}

ScopedEnv::~ScopedEnv() {
  if (old_) {
    setenv(name_, old_->c_str(), 1);
  } else {
    unsetenv(name_);
  }
}

std::string make_temp_dir(const std::string& stem) {
  std::string tmpl = (fs::temp_directory_path() / (stem + "_XXXXXX")).string();
  // mkdtemp fills in the six X's in place, so tmpl then holds the real name; SetUp asserts that
  // the result is not empty.
  if (!mkdtemp(tmpl.data())) return {};
  return tmpl + "/";
}

std::string unmakeable_dir(const std::string& folder) {
  const std::string blocker = folder + "not_a_folder";
  std::ofstream(blocker, std::ios::binary) << "a file";
  return blocker + "/gone/";
}

void ServicesFixture::SetUp() {
  plat::reset_services();
  writable_ = make_temp_dir("candy_test");
  ASSERT_FALSE(writable_.empty()) << "no temporary directory";
  plat::Files::instance().set_writable_path(writable_);
  plat::Files::instance().set_asset_root(asset_dir());
}

void ServicesFixture::TearDown() {
  std::error_code ec;
  if (!writable_.empty()) fs::remove_all(writable_, ec);
  plat::reset_services();
}

}  // namespace testing_support
