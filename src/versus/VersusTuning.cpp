/*
 * Builds the versus tuning from a content node in one pass, checking each value as it is read, so
 * later limits can rest on earlier values.
 */
#include "versus/VersusTuning.h"

#include "engine/platform/ContentNode.h"

VersusTuning VersusTuning::Read(const engine::ContentNode& n) {
  VersusTuning t;
  t.health = n["health"].Positive();
  engine::ContentNode rounds = n["roundsToWin"];
  t.minRoundsToWin = rounds["min"].Int(1, 100);
  // The minimum must be read first, as it bounds the maximum, and both bound the default: with 2
  // and 5, a default of 6 is out of range.
  t.maxRoundsToWin = rounds["max"].Int(t.minRoundsToWin, 100);
  t.roundsToWin = rounds["default"].Int(t.minRoundsToWin, t.maxRoundsToWin);
  engine::ContentNode timing = n["timing"];
  t.quietRoundSeconds = timing["quietRoundSeconds"].Positive();
  t.togetherSeconds = timing["togetherSeconds"].Positive();
  t.bannerSeconds = timing["bannerSeconds"].Positive();
  t.resultsDelay = timing["resultsDelay"].Positive();
  t.readySeconds = timing["readySeconds"].Positive();
  engine::ContentNode computer = n["computer"];
  engine::ContentNode levels = computer["levels"];
  for (size_t i = 0; i < levels.Size(); ++i) {
    ComputerLevel l;
    l.name = levels[i]["name"].String();
    if (l.name.empty()) levels[i]["name"].Fail("must not be empty");
    l.startDelay = levels[i]["startDelay"].Float();
    if (l.startDelay < 0) levels[i]["startDelay"].Fail("must not be negative");
    l.fireMissScale = levels[i]["fireMissScale"].Positive();
    t.levels.push_back(l);
  }
  if (t.levels.empty()) levels.Fail("must list at least one level");
  // Three levels allow indices 0 to 2. An empty list has to be refused before this, or the range
  // would be 0 to -1.
  t.defaultLevel = computer["default"].Int(0, static_cast<int>(t.levels.size()) - 1);
  return t;
}
