#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The game's own texts in every language it speaks, from content/lang: index.json names the
// languages in the order the options cycle through them (the stored "Language" is an index into
// it), and each language's file maps every text key to its words. English is the first and the
// reference: every other language must give every English key, with the same {0}, {1} places.
//
// Texts written in English in other content files (the catalogue's item names, the match's
// taunts) stay there as written; a language file may translate them in its "content" section,
// keyed by where they come from ("weapon.3", "outfit.1", "powerup.0", "taunt.5": kind and the
// entry's id). One it leaves out shows in English.
class Texts {
 public:
  // Reads every language under `contentDir`/lang; a broken file throws engine::ContentError
  // naming the file and the field, which stops start-up. `written`: the content's own English by
  // key; given, every "content" key must name one of them and keep its {0} places.
  static void Load(const std::filesystem::path& contentDir, const std::map<std::string, std::string>& written = {});

  // Language names as the options show them, in their own language.
  static const std::vector<std::string>& Names();
  // The stored language, or the first when the stored index is out of range.
  static int Current();
  // The text for `key` in the current language; the key itself when it is unknown (a text
  // forgotten in code shows plainly instead of going blank).
  static std::string Get(const std::string& key);
  // Get(key) with {0}, {1}, ... replaced by `args` in order.
  static std::string Format(const std::string& key, const std::vector<std::string>& args);
  // A text written in English in the content, under `key`, in the current language: its
  // translation, or `english` itself where the language gives none.
  static std::string Content(const std::string& key, const std::string& english);

  // The keys of the content's texts.
  static std::string WeaponKey(int id) { return "weapon." + std::to_string(id); }
  static std::string OutfitKey(int id) { return "outfit." + std::to_string(id); }
  static std::string PowerUpKey(int type) { return "powerup." + std::to_string(type); }
  static std::string TauntKey(size_t index) { return "taunt." + std::to_string(index); }

 private:
  struct Language {
    std::string name;
    std::map<std::string, std::string> texts;
    std::map<std::string, std::string> content;
  };
  static std::vector<Language>& Languages();
};
