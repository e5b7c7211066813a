#pragma once

#include <filesystem>
#include <string>

// The layout of the game's data folder, which engine::DataRoot finds at run time: the same in the
// build tree, in <prefix>/share/tumbra and in an Android package's assets.
//   content/    the scene data (JSON)
//   generated/  art/, sound/ and music/, drawn and synthesised by tumbra-artgen at build time
//   fonts/      the TrueType faces the text is drawn with
class GameData {
 public:
  static constexpr const char* kMarker = "content/match.json";  // every data folder holds it

  // Finds the data folder for the game, the lab or the soak; false with a message for the
  // player saying where it looked.
  static bool Locate(std::string& error);
  static std::string ContentDir();
  static std::filesystem::path GeneratedDir();
  static std::filesystem::path RegularFont();
  static std::filesystem::path BoldFont();
};
