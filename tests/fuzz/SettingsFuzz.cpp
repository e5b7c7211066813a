// libFuzzer target: arbitrary bytes as the services' settings, either as content/settings.json
// itself or as the player's settings.json over the shipped one (the first byte picks which).
// Every input must load or stop with a ContentError naming that file; settings that load hold a
// usable key, load times and fill, and one web link.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/ContentError.h"
#include "services/ServiceSettings.h"

namespace fs = std::filesystem;

namespace {

using fuzz::Check;

const fs::path& Dir() {
  static const fs::path dir = [] {
    fs::path d = fuzz::PrivateDir("settings");
    fs::create_directories(d / "content");
    fs::create_directories(d / "user");
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const fs::path& dir = Dir();
  bool asUser = data[0] & 1;
  fs::path shipped = fs::path(TUMBRA_CONTENT_DIR) / "settings.json";
  fs::path file = dir / (asUser ? "user" : "content") / "settings.json";
  fuzz::Write(file, data + 1, size - 1);
  try {
    ServiceSettings s = asUser ? ServiceSettings::Load(shipped.string(), file.string())
                               : ServiceSettings::Load(file.string(), "");
    Check(ServiceSettings::IsValidSdkKey(s.sdkKey));
    for (float seconds : {s.interstitialLoadSeconds, s.rewardedLoadSeconds})
      Check(std::isfinite(seconds) && seconds > 0 && seconds <= 86400);
    Check(std::isfinite(s.fill) && s.fill >= 0 && s.fill <= 1);
    Check(ServiceSettings::IsWebLink(s.storeUrl));
  } catch (const engine::ContentError& e) {
    Check(fs::path(e.File()) == file);
  }
  engine::Log::ClearLines();
  return 0;
}
