// libFuzzer target: arbitrary bytes as one of the language files under content/lang (the first
// byte picks which), the others the shipped ones. Every input must load or stop with a
// ContentError naming a file (a language's own, or one the index names); languages that load
// must give their texts.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "engine/core/Log.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/Prefs.h"
#include "progression/PersistenData.h"
#include "ui/Texts.h"

namespace fs = std::filesystem;

namespace {

const char* const kFiles[] = {"index.json", "en.json", "fr.json", "es.json"};

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

std::string Read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// A private copy of the shipped content, so each input replaces one language file.
struct Workspace {
  fs::path dir;
  std::map<std::string, std::string> originals;
  Workspace() {
    engine::Log::SetEcho(false);
    engine::Prefs::OpenInMemory();
    dir = fs::temp_directory_path() / ("tumbra-language-fuzz-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "lang");
    for (const char* f : kFiles) {
      originals[f] = Read(fs::path(TUMBRA_CONTENT_DIR) / "lang" / f);
      std::ofstream(dir / "lang" / f, std::ios::binary) << originals[f];
    }
  }
  void Write(const char* file, const std::string& text) { std::ofstream(dir / "lang" / file, std::ios::binary) << text; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Workspace ws;
  if (size < 1) return 0;
  const char* file = kFiles[data[0] % std::size(kFiles)];
  ws.Write(file, std::string(reinterpret_cast<const char*>(data + 1), size - 1));
  try {
    Texts::Load(ws.dir);
    Check(!Texts::Names().empty());
    for (int language = 0; language < static_cast<int>(Texts::Names().size()); ++language) {
      PersistenData::SetLanguage(language);
      Check(!Texts::Get("menu.play").empty());
      Check(!Texts::Format("menu.level", {"7"}).empty());
      Check(!Texts::Content(Texts::WeaponKey(0), "Pistol").empty());
    }
  } catch (const engine::ContentError& e) {
    Check(!e.File().empty());
  }
  ws.Write(file, ws.originals[file]);
  engine::Log::ClearLines();
  return 0;
}
