// libFuzzer target: arbitrary bytes as one of the language files under content/lang (the first
// byte picks which), the others the shipped ones. Every input must load or stop with a
// ContentError naming a file (a language's own, or one the index names); languages that load
// must give their texts.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/Prefs.h"
#include "progression/PersistenData.h"
#include "ui/Texts.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"lang/index.json", "lang/en.json", "lang/fr.json", "lang/es.json"};

// Each input replaces one language file of a private copy of the content.
fuzz::ContentCopy& Workspace() {
  static fuzz::ContentCopy ws = [] {
    engine::Prefs::OpenInMemory();
    return fuzz::ContentCopy("language", kFiles);
  }();
  return ws;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ContentCopy& ws = Workspace();
  if (size < 1) return 0;
  const char* file = kFiles[data[0] % std::size(kFiles)];
  ws.Replace(file, data + 1, size - 1);
  try {
    Texts::Load(ws.dir);
    fuzz::Check(!Texts::Names().empty());
    for (int language = 0; language < static_cast<int>(Texts::Names().size()); ++language) {
      PersistenData::SetLanguage(language);
      fuzz::Check(!Texts::Get("menu.play").empty());
      fuzz::Check(!Texts::Format("menu.level", {"7"}).empty());
      fuzz::Check(!Texts::Content(Texts::WeaponKey(0), "Pistol").empty());
    }
  } catch (const engine::ContentError& e) {
    fuzz::Check(!e.File().empty());
  }
  ws.Restore(file);
  engine::Log::ClearLines();
  return 0;
}
