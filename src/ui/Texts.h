#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The game's own texts in every language it speaks, from content/lang: index.json names the
// languages in the order the options cycle through them (the stored "Language" is an index into
// it), and each language's file maps every text key to its words. English is the first and the
// reference: every other language must give every English key, with the same {0}, {1} places.
class Texts {
 public:
  // Reads every language under `contentDir`/lang; a broken file throws engine::ContentError
  // naming the file and the field, which stops start-up.
  static void Load(const std::filesystem::path& contentDir);

  // Language names as the options show them, in their own language.
  static const std::vector<std::string>& Names();
  // The stored language, or the first when the stored index is out of range.
  static int Current();
  // The text for `key` in the current language; the key itself when it is unknown (a text
  // forgotten in code shows plainly instead of going blank).
  static std::string Get(const std::string& key);
  // Get(key) with {0}, {1}, ... replaced by `args` in order.
  static std::string Format(const std::string& key, const std::vector<std::string>& args);

 private:
  struct Language {
    std::string name;
    std::map<std::string, std::string> texts;
  };
  static std::vector<Language>& Languages();
};
