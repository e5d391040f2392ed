// The reset of the model root and the model's other process-wide state.
#include <cstdlib>
#include <memory>

#include "bridge/MetaTovak.h"
#include "bridge/host_java.h"
#include "model/VRK_CandyManager.h"
#include "model/VRK_CandyScreenLoader.h"

void VRK_of_reset_model() {
  if (!pub_game) pub_game = new VRK_CandyManager();
  std::destroy_at(pub_game);
  std::construct_at(pub_game);
  g = pub_game;
  std::srand(1);
  VRK_CandyScreenLoader::of_set_override_folder(VRK_CandyScreenLoader::default_override_folder);
  host_java::reset();
  MetaTovak::setOnInvokeGame(nullptr);
}
