#pragma once

#include <string>
#include <vector>

#include "LevelReport.h"
#include "nlohmann/json.hpp"

// The soak's printed form: one JSON line per level and the summary line over all of them.
namespace SoakSummary {

nlohmann::ordered_json LevelLine(const LevelReport& r);
// Reads a level line back (the worker processes hand their reports over as lines).
LevelReport FromLine(const nlohmann::json& j);
// `replay` turns a report into the command that plays its level again.
nlohmann::ordered_json Summary(const std::vector<LevelReport>& reports,
                               std::string (*replay)(const LevelReport&));
// A level that broke any rule (a stuck level breaks the one of ending in time).
bool Broken(const LevelReport& r);

}  // namespace SoakSummary
