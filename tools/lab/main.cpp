// tumbra-lab: stages one stickman in a plain arena and prints the figures of its tuning.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LabScenarios.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/Prefs.h"
#include "startup/GameData.h"

namespace {
const char* const kUsage =
    "usage: tumbra-lab stand|walk|jump|push|die|turn ... [--json] [--step SECONDS] [--fps F] [--seed N]\n"
    "                  [--diagnostics] [--help]\n"
    "  Prints one JSON object of figures per scenario, one per line. --step sets the physics step\n"
    "  (default 1/60 s); --fps draws F frames a second with that step kept (default: one frame per\n"
    "  step); --seed seeds the random generator (default 1); --diagnostics adds the measurements\n"
    "  that help re-tuning (a walk's mean torso lean, its lowest head height, how far its fists\n"
    "  keep from the torso's line).\n";
}

// Checks the whole command line before any scenario runs. Returns 2 for bad arguments or content
// that cannot be located, 1 when content fails to load during a scenario, and 0 otherwise.
int main(int argc, char** argv) {
  std::vector<std::string> scenarios;
  LabScenarios::Lengths lengths;
  bool diagnostics = false;
  uint64_t seed = 1;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    // Accepted without effect, since the output is JSON either way.
    if (a == "--json") continue;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    // An option that needs a value but stands last fails this test and ends up at the
    // unknown-argument message below.
    if (a == "--fps" && i + 1 < argc) {
      float fps = std::strtof(argv[++i], nullptr);
      // Written as a negated range so that NaN is refused too; text that is no number parses as 0
      // and is refused as well.
      if (!(fps >= 10.0f && fps <= 1000.0f)) {
        std::fputs("tumbra-lab: --fps must be between 10 and 1000\n", stderr);
        return 2;
      }
      lengths.frame = 1.0f / fps;
      continue;
    }
    if (a == "--seed" && i + 1 < argc) {
      char* end = nullptr;
      const char* text = argv[++i];
      seed = std::strtoull(text, &end, 10);
      // Refuses text with no digits and trailing characters as in "12x". The minus sign needs its
      // own test because strtoull accepts it and wraps the value round.
      if (end == text || *end != '\0' || text[0] == '-') {
        std::fprintf(stderr, "tumbra-lab: --seed needs a whole number, not \"%s\"\n", text);
        return 2;
      }
      continue;
    }
    if (a == "--diagnostics") {
      diagnostics = true;
      continue;
    }
    if (a == "--step" && i + 1 < argc) {
      lengths.step = std::strtof(argv[++i], nullptr);
      if (!(lengths.step > 0.0f && lengths.step <= 0.05f)) {
        std::fputs("tumbra-lab: --step must be between 0 and 0.05 seconds\n", stderr);
        return 2;
      }
    } else if (LabScenarios::IsScenario(a)) {
      scenarios.push_back(a);
    } else {
      std::fprintf(stderr, "tumbra-lab: unknown argument \"%s\"\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  if (scenarios.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::string error;
  if (!GameData::Locate(error)) {
    std::fprintf(stderr, "tumbra-lab: %s\n", error.c_str());
    return 2;
  }
  engine::Log::SetEcho(false);
  // Seeded once for the whole run, not per scenario, so random draws made by one scenario shift
  // the sequence the next one sees.
  engine::Random::InitState(seed);
  engine::Prefs::OpenInMemory();
  try {
    LabScenarios lab(lengths);
    // Each line is printed as its scenario finishes, so the figures of earlier scenarios are
    // already out if a later one throws.
    for (const std::string& s : scenarios) std::printf("%s\n", lab.Run(s).Json(diagnostics).c_str());
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "tumbra-lab: %s\n", e.what());
    return 1;
  }
  engine::Prefs::Close();
  return 0;
}
