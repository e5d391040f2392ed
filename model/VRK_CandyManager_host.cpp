// This machine's Java side, wired to the model root: the store's answers come back through the native
// purchase entry.
#include <utility>

#include "bridge/host_java.h"
#include "model/VRK_CandyManager.h"

void VRK_of_install_host_java(std::function<void()> on_exit) {
  host_java::Options options;
  options.on_exit = std::move(on_exit);
  options.on_purchase = [](const std::string& product_id, bool done) {
    VantaPub_on_buy_result(product_id.c_str(), done ? VRK_CandyMagic::buy_done : VRK_CandyMagic::buy_failed);
  };
  host_java::install(std::move(options));
}

void VantaPub_on_buy_result(const char* product_id, std::int32_t outcome) {
  if (!g || !g->magic) return;
  g->magic->of_buy_result(product_id ? product_id : "", outcome == VRK_CandyMagic::buy_done);
}
