/*
 * Turns the parts of the game's data folder into paths through engine::DataRoot; Locate finds the
 * folder by its marker file, so it comes before the other calls.
 */
#include "startup/GameData.h"

#include "engine/platform/DataRoot.h"

bool GameData::Locate(std::string& error) { return engine::DataRoot::Locate(kMarker, error); }

std::string GameData::ContentDir() { return engine::DataRoot::Path("content").string(); }

std::filesystem::path GameData::GeneratedDir() { return engine::DataRoot::Path("generated"); }

std::filesystem::path GameData::RegularFont() { return engine::DataRoot::Path("fonts/DejaVuSans.ttf"); }

std::filesystem::path GameData::BoldFont() { return engine::DataRoot::Path("fonts/DejaVuSans-Bold.ttf"); }
