#include "versus/VersusBindings.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "character/GameActions.h"
#include "engine/platform/ContentNode.h"

namespace {

// Every action the versus controls read is bound, and nothing else: a misspelt name would
// otherwise leave a player without a jump.
template <typename Load>
void ReadSection(const engine::ContentNode& section, std::initializer_list<std::string_view> names, Load load) {
  for (const std::string& key : section.Keys()) {
    if (std::find(names.begin(), names.end(), key) != names.end()) continue;
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    section[key].Fail("is not one of the versus actions (" + list + ")");
  }
  for (std::string_view name : names) load(std::string(name), section[std::string(name)]);
}

engine::ActionMap ReadSet(const engine::ContentNode& set) {
  engine::ActionMap map;
  ReadSection(set["axes"], {GameActions::kMove},
              [&](const std::string& name, const engine::ContentNode& n) { map.LoadAxis(name, n); });
  ReadSection(set["buttons"],
              {GameActions::kJump, GameActions::kAttack, VersusBindings::kJoin, VersusBindings::kLeave, GameActions::kPause,
               VersusBindings::kComputers, VersusBindings::kRounds},
              [&](const std::string& name, const engine::ContentNode& n) { map.LoadButton(name, n); });
  return map;
}

// The names as written: the keys are SDL's names, which read well on a key cap.
std::string Describe(const engine::ContentNode& set) {
  std::string out;
  auto names = [](const engine::ContentNode& entry) {
    std::string list;
    for (const std::string& kind : entry.Keys()) {
      engine::ContentNode items = entry[kind];
      for (size_t i = 0; i < items.Size(); ++i) {
        if (kind == "padAxes" || kind == "triggers") continue;  // the stick and triggers go unsaid
        if (items[i].IsArray()) {
          for (size_t k = 0; k < items[i].Size(); ++k) {
            if (!list.empty()) list += ' ';
            list += items[i][k].String();
          }
        } else {
          if (!list.empty()) list += " / ";
          list += items[i].String();
        }
      }
    }
    return list;
  };
  auto add = [&](const char* label, const engine::ContentNode& entry) {
    if (!out.empty()) out += "  \u00b7  ";
    out += label;
    out += ' ';
    out += names(entry);
  };
  add(GameActions::kMove, set["axes"][GameActions::kMove]);
  for (const char* b : {GameActions::kJump, GameActions::kAttack, VersusBindings::kLeave, GameActions::kPause,
                        VersusBindings::kComputers, VersusBindings::kRounds})
    add(b, set["buttons"][b]);
  return out;
}

}  // namespace

VersusBindings VersusBindings::Load(const std::string& file) {
  engine::ContentNode root = engine::ContentNode::Load(file);
  engine::ContentNode sets = root["versus"];
  VersusBindings b;
  b.keyboardLeft = ReadSet(sets["keyboardLeft"]);
  b.keyboardRight = ReadSet(sets["keyboardRight"]);
  b.pad = ReadSet(sets["pad"]);
  b.leftKeys = Describe(sets["keyboardLeft"]);
  b.rightKeys = Describe(sets["keyboardRight"]);
  b.padButtons = Describe(sets["pad"]);
  return b;
}
