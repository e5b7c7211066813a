#pragma once

#include <string>
#include <utility>
#include <vector>

namespace engine {
class Template;
}

// The figures of one scenario, in the order they are printed.
struct LabFigures {
  std::vector<std::pair<std::string, double>> values;
  // Extra measurements for whoever re-tunes the stickman; printed only on request.
  std::vector<std::pair<std::string, double>> diagnostics;

  void Set(const std::string& key, double value);
  void Diagnose(const std::string& key, double value) { diagnostics.emplace_back(key, value); }
  double Get(const std::string& key) const;
  std::string Json(bool withDiagnostics = false) const;
};

// The scripted scenarios that measure the stickman's tuning. Every one first lets the stickman
// stand for a while and takes H, its standing head height, from that; its lengths are parameters
// so tests can run shorter versions.
class LabScenarios {
 public:
  struct Lengths {
    float standSeconds = 60.0f;
    float walkSeconds = 10.0f;
    int pushTrials = 20;  // each a hit with one of the stickman's own punches
    float dieWatchSeconds = 6.0f;
    float step = 1.0f / 60.0f;  // seconds of one physics step
    float frame = 0.0f;         // seconds of one rendered frame; 0: one frame per physics step
    const engine::Template* stickman = nullptr;  // one with its fighting; null: the game's template
  };

  explicit LabScenarios(Lengths lengths) : lengths_(lengths) {}

  static bool IsScenario(const std::string& name);
  LabFigures Run(const std::string& name) const;

  LabFigures Stand() const;
  LabFigures Walk() const;
  LabFigures Jump() const;
  LabFigures Push() const;
  LabFigures Die() const;
  LabFigures Turn() const;

 private:
  Lengths lengths_;
};
