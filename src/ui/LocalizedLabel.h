#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

// Keeps the label on its object in the current language: the text for `key` whenever it is
// shown and whenever the language changes while it is.
class LocalizedLabel : public engine::Behaviour {
 public:
  std::string key;
  std::vector<std::string> args;  // what goes in the text's places {0}, {1}, ...

  void Apply();
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::EventToken token_;
};
