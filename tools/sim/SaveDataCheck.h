#pragma once

#include <filesystem>
#include <string>
#include <vector>

// Reads a closed preference store straight from its file and names every stored key that is
// not one of the game's save-data keys, or whose value is not of that key's type and format.
// Save data outlives every build: a key renamed or written in another form is lost on every
// install.
namespace SaveDataCheck {

// The rule a stored (key, SQLite type, text of the value) breaks, or empty.
std::string Check(const std::string& key, const std::string& type, const std::string& text);
// Every broken rule of the store file; a file that cannot be read is one too.
std::vector<std::string> CheckFile(const std::filesystem::path& file, int& keys);

}  // namespace SaveDataCheck
