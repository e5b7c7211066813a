// libFuzzer target: arbitrary operations on the preference store, checked against a plain map.
// Whatever the store accepted reads back the same after a commit, a close and a reopen; refused
// writes (NaN, infinities, NUL characters) change nothing. The daily-reward text, whatever it holds, reads as
// a real date and a progress of -1 or more.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>
#include <variant>

#include "engine/core/Clock.h"
#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"

namespace fs = std::filesystem;
using engine::Prefs;

namespace {

using Value = std::variant<int, float, std::string>;

struct Reader {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool More() const { return at < size; }
  uint8_t Byte() { return at < size ? data[at++] : 0; }
  uint32_t Word() {
    uint32_t w = 0;
    for (int i = 0; i < 4; ++i) w = w << 8 | Byte();
    return w;
  }
  std::string Text() {
    size_t n = Byte() % 24;
    std::string s;
    while (n-- > 0 && More()) s.push_back(static_cast<char>(Byte()));
    return s;
  }
};

bool Refused(const std::string& key, const Value& v) {
  if (key.find('\0') != std::string::npos) return true;
  if (const float* f = std::get_if<float>(&v)) return !std::isfinite(*f);
  if (const std::string* t = std::get_if<std::string>(&v)) return t->find('\0') != std::string::npos;
  return false;
}

using fuzz::Check;

void Verify(const std::map<std::string, Value>& model) {
  for (const auto& [key, v] : model) {
    if (const int* i = std::get_if<int>(&v)) Check(Prefs::GetInt(key, ~*i) == *i);
    if (const float* f = std::get_if<float>(&v)) Check(Prefs::GetFloat(key, std::nanf("")) == *f);
    if (const std::string* t = std::get_if<std::string>(&v)) Check(Prefs::GetString(key, *t + "x") == *t);
  }
}

const fs::path& Dir() {
  // In memory-backed /dev/shm when there is one: a fresh store for every input is cheap there.
  static const fs::path dir =
      fuzz::PrivateDir("store", fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path());
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  engine::Log::SetEcho(false);
  fs::remove_all(Dir());
  Check(Prefs::Open(Dir()).ok);
  std::map<std::string, Value> model;
  Reader in{data, size};
  // Reopening is what costs; one inside an input, besides the final one, finds as much.
  bool reopened = false;
  while (in.More()) {
    uint8_t op = in.Byte() % 6;
    std::string key = in.Text();
    Value v;
    switch (op) {
      case 0:
        v = static_cast<int>(in.Word());
        Prefs::SetInt(key, std::get<int>(v));
        break;
      case 1: {
        uint32_t w = in.Word();
        float f = 0;
        std::memcpy(&f, &w, sizeof f);
        v = f;
        Prefs::SetFloat(key, f);
        break;
      }
      case 2:
        v = in.Text();
        Prefs::SetString(key, std::get<std::string>(v));
        break;
      case 3:
        Check(Prefs::Commit());
        continue;
      case 4:
        if (reopened) {
          Check(Prefs::Commit());
          continue;
        }
        reopened = true;
        Prefs::Close();
        Check(Prefs::Open(Dir()).ok);
        Verify(model);
        continue;
      default: {
        Prefs::SetString(PrefKeys::DailyRewardDay, key);
        engine::LocalDate day = PersistenData::DailyRewardDay();
        Check(engine::Clock::IsValidDate(day.year, day.month, day.day));
        Check(PersistenData::DailyRewardProgress() >= -1);
        v = key;
        key = PrefKeys::DailyRewardDay;
        break;
      }
    }
    if (!Refused(key, v)) model[key] = v;
  }
  Prefs::Close();
  Check(Prefs::Open(Dir()).ok);
  Verify(model);
  Prefs::Close();
  engine::Log::ClearLines();
  return 0;
}
