/*
 * Loads the words of the languages into one shared list and looks texts up in it by key. Load has
 * to run first: until then Get hands back the key and Content the English it was given. Get,
 * Format and Content go through Current, which reads the stored index anew, so a changed language
 * shows from the next call, while strings already handed out stay as they were.
 */
#include "ui/Texts.h"

#include "engine/platform/ContentNode.h"
#include "progression/PersistenData.h"

namespace {

// How many {n} places a text has; a translation must keep them all.
int Places(const std::string& text) {
  // Ends as the highest number found plus one: "{0} of {2}" gives 3, and a place used twice adds
  // nothing.
  int count = 0;
  for (int n = 0; n < 10; ++n) {
    if (text.find(std::string("{").append(std::to_string(n)) + "}") != std::string::npos) count = n + 1;
  }
  return count;
}

}  // namespace

std::vector<Texts::Language>& Texts::Languages() {
  static std::vector<Language> languages;
  return languages;
}

void Texts::Load(const std::filesystem::path& contentDir, const std::map<std::string, std::string>& written) {
  // Filled aside and moved into Languages() at the end, so a failure half way leaves the former
  // list whole.
  std::vector<Language> loaded;
  engine::ContentNode index = engine::ContentNode::Load((contentDir / "lang" / "index.json").string());
  engine::ContentNode list = index["languages"];
  if (list.Size() == 0) list.Fail("must name at least one language");
  for (size_t i = 0; i < list.Size(); ++i) {
    Language lang;
    lang.name = list[i]["name"].String();
    if (lang.name.empty()) list[i]["name"].Fail("must not be empty");
    engine::ContentNode file = engine::ContentNode::Load((contentDir / "lang" / list[i]["file"].String()).string());
    engine::ContentNode texts = file["texts"];
    if (!texts.IsObject()) texts.Fail("must map text keys to texts");
    for (const std::string& key : texts.Keys()) lang.texts[key] = texts[key].String();
    // The first language has none before it and goes unchecked. The loop walks the English keys,
    // so a key that only a translation has is kept without complaint.
    if (!loaded.empty()) {
      for (const auto& [key, english] : loaded.front().texts) {
        if (!texts.Has(key)) texts.Fail("has no text for \"" + key + "\"");
        if (Places(texts[key].String()) != Places(english))
          texts[key].Fail("must keep the places {0}.. of \"" + english + "\"");
      }
    }
    if (file.Has("content")) {
      engine::ContentNode content = file["content"];
      if (!content.IsObject()) content.Fail("must map content keys (\"weapon.3\") to texts");
      for (const std::string& key : content.Keys()) {
        std::string text = content[key].String();
        if (text.empty()) content[key].Fail("must not be empty (leave it out to show the English)");
        if (!written.empty()) {
          auto english = written.find(key);
          if (english == written.end()) content[key].Fail("names no text of the content (weapon.N, outfit.N, powerup.N, taunt.N)");
          if (Places(text) != Places(english->second))
            content[key].Fail("must keep the places {0}.. of \"" + english->second + "\"");
        }
        lang.content[key] = text;
      }
    }
    loaded.push_back(std::move(lang));
  }
  Languages() = std::move(loaded);
}

const std::vector<std::string>& Texts::Names() {
  // One vector shared by all callers and refilled on each call, so a kept reference changes with
  // the next call.
  static std::vector<std::string> names;
  names.clear();
  for (const Language& l : Languages()) names.push_back(l.name);
  return names;
}

int Texts::Current() {
  int i = PersistenData::Language();
  // Gives 0 for an empty list too, so callers must test for that before they index.
  return i >= 0 && i < static_cast<int>(Languages().size()) ? i : 0;
}

std::string Texts::Get(const std::string& key) {
  const auto& all = Languages();
  if (all.empty()) return key;
  const auto& texts = all[static_cast<size_t>(Current())].texts;
  auto it = texts.find(key);
  return it == texts.end() ? key : it->second;
}

std::string Texts::Content(const std::string& key, const std::string& english) {
  const auto& all = Languages();
  if (all.empty()) return english;
  const auto& content = all[static_cast<size_t>(Current())].content;
  auto it = content.find(key);
  return it == content.end() ? english : it->second;
}

// One pass over the text: linear in its length however many places it has, and an argument's
// own text is never searched for places.
std::string Texts::Format(const std::string& key, const std::vector<std::string>& args) {
  const std::string text = Get(key);
  std::string out;
  out.reserve(text.size());
  for (size_t at = 0; at < text.size();) {
    size_t end = at + 1, n = 0;
    // Nine digits at most are read, which keeps n below a billion.
    if (text[at] == '{')
      while (end < text.size() && end - at <= 9 && text[end] >= '0' && text[end] <= '9') n = n * 10 + (text[end++] - '0');
    // With one argument, "{1}" fails the last test: its '{' is copied as plain text and reading
    // goes on at the '1'. "{}" has no digit and stays as well.
    if (end > at + 1 && end < text.size() && text[end] == '}' && n < args.size()) {
      out += args[n];
      at = end + 1;
    } else {
      out += text[at++];
    }
  }
  return out;
}
