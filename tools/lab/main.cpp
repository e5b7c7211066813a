// tumbra-lab: stages one stickman in a plain arena and prints the figures of its tuning.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "LabScenarios.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/Prefs.h"

namespace {
const char* const kUsage =
    "usage: tumbra-lab stand|walk|jump|push|die ... [--json] [--step SECONDS] [--diagnostics]\n"
    "  Prints one JSON object of figures per scenario, one per line; --diagnostics adds the\n"
    "  measurements that help re-tuning (a walk's mean torso lean, its lowest head height).\n";
}

int main(int argc, char** argv) {
  std::vector<std::string> scenarios;
  LabScenarios::Lengths lengths;
  bool diagnostics = false;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--json") continue;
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
  engine::Log::SetEcho(false);
  engine::Random::InitState(1);
  engine::Prefs::OpenInMemory();
  try {
    LabScenarios lab(lengths);
    for (const std::string& s : scenarios) std::printf("%s\n", lab.Run(s).Json(diagnostics).c_str());
  } catch (const engine::ContentError& e) {
    std::fprintf(stderr, "tumbra-lab: %s\n", e.what());
    return 1;
  }
  engine::Prefs::Close();
  return 0;
}
