// The sprite sheets every game screen draws from: the particle sheet and the sheets of the preload list's
// "picture" record. The home menu loads them while its loading bar runs; the tests and the main program,
// which open the game scene without the menu, load them at once.
#pragma once

#include <string>
#include <vector>

namespace game_sheets {

constexpr const char* kPreloadList = "config/ormel_preload";
constexpr const char* kSoundRecord = "sound";
constexpr const char* kPictureRecord = "picture";
constexpr const char* kParticleSheet = "tex/particle_tex.plist";

// The non-empty lines of one record of the preload list, in order; empty when the list or the record is
// missing.
std::vector<std::string> preload_record(const char* record);

// The sheet names of the preload list's "picture" record (each without ".plist"), its non-empty lines in
// order; empty when the list is missing.
std::vector<std::string> picture_sheets();

// Loads the particle sheet, then every picture sheet, into the sprite-frame cache (a sheet already loaded is
// not read again).
void load_all();

}  // namespace game_sheets
