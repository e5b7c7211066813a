/*
 * Reads the daily mission table and checks it while loading, so a bad entry stops the load instead
 * of surfacing in a later draw. Load walks the listed missions, TypeOf finds each one's place in
 * kinds, and ReadKind fills it, taking the targets from Targets. Problems are reported through
 * Fail on the node concerned.
 */
#include "progression/MissionTable.h"

#include <cmath>

#include "engine/platform/ContentNode.h"

using engine::ContentNode;

namespace {

// The position is the MissionType value, so the order must follow the enum: "Run" at index 4
// becomes MissionType::Run.
const std::array<const char*, kMissionTypeCount> kTypeNames = {"Kill", "Shoot", "Win", "DealDamage",
                                                               "Run", "PickUpWeapon", "Headshot"};

MissionType TypeOf(const ContentNode& n) {
  std::string name = n.String();
  for (size_t i = 0; i < kTypeNames.size(); ++i) {
    if (name == kTypeNames[i]) return static_cast<MissionType>(i);
  }
  // Fail has to throw here, as no value is returned after it.
  n.Fail("must be one of Kill, Shoot, Win, DealDamage, Run, PickUpWeapon, Headshot");
}

// Either a list of targets or {"from", "to", "step"}; every target is a whole number of at least 1.
std::vector<int> Targets(const ContentNode& n) {
  std::vector<int> targets;
  if (n.IsArray()) {
    if (n.Size() == 0) n.Fail("must list at least one target");
    if (n.Size() > static_cast<size_t>(MissionTable::kMaxTargets))
      n.Fail("lists more than " + std::to_string(MissionTable::kMaxTargets) + " targets");
    for (size_t i = 0; i < n.Size(); ++i) targets.push_back(n[i].Int(1, 1000000000));
    return targets;
  }
  if (!n.IsObject()) n.Fail("must be a list of targets or {\"from\", \"to\", \"step\"}");
  int from = n["from"].Int(1, 1000000000);
  // The lower bound is `from`, so the span cannot be negative and yields at least one target.
  int to = n["to"].Int(from, 1000000000);
  int step = n["step"].Int(1, 1000000000);
  // Counted before any target is stored: 10 to 27 by 5 gives 17 / 5 + 1 = 4, namely 10, 15, 20 and
  // 25. `to` itself is a target only when the steps land on it.
  if ((to - from) / step + 1 > MissionTable::kMaxTargets)
    n.Fail("spans more than " + std::to_string(MissionTable::kMaxTargets) + " targets");
  for (int t = from; t <= to; t += step) {
    targets.push_back(t);
    if (to - t < step) break;  // the next step would pass `to`, and could pass the int's end
  }
  return targets;
}

MissionTable::Kind ReadKind(const ContentNode& n) {
  MissionTable::Kind k;
  k.description = n["description"].String();
  if (k.description.find("{0}") == std::string::npos) n["description"].Fail("must show the target as {0}");
  k.targets = Targets(n["targets"]);
  k.rewardPerUnit = n["rewardPerUnit"].Positive();
  for (int t : k.targets) {
    // Every target is tested, in double: at 5 coins a unit, 200000 pays exactly 1000000 and
    // passes, while 200001 is refused.
    if (static_cast<double>(t) * k.rewardPerUnit > MissionTable::kMaxReward)
      n["rewardPerUnit"].Fail("pays more than " + std::to_string(MissionTable::kMaxReward) + " coins for target " +
                              std::to_string(t));
  }
  return k;
}

}  // namespace

MissionTable MissionTable::Load(const std::filesystem::path& contentDir) {
  ContentNode root = ContentNode::Load((contentDir / "catalogue" / "missions.json").string());
  MissionTable table;
  // Each mission of a day is of a different kind, so there cannot be more slots than kinds.
  table.slots = root["slots"].Int(1, kMissionTypeCount);
  ContentNode list = root["missions"];
  std::array<bool, kMissionTypeCount> seen{};
  for (size_t i = 0; i < list.Size(); ++i) {
    ContentNode n = list[i];
    MissionType type = TypeOf(n["type"]);
    size_t at = static_cast<size_t>(type);
    // Without this check a second entry of the same kind would silently replace the first.
    if (seen[at]) n["type"].Fail(std::string(kTypeNames[at]) + " is listed twice");
    seen[at] = true;
    table.kinds[at] = ReadKind(n);
  }
  for (size_t i = 0; i < seen.size(); ++i) {
    if (!seen[i]) list.Fail(std::string("has no ") + kTypeNames[i] + " mission (every kind can be drawn)");
  }
  return table;
}
