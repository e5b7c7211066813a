#include "versus/VersusBindings.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "character/GameActions.h"
#include "engine/platform/ContentNode.h"

namespace {

// The join screen reads join, leave and its settings, the fight reads jump, attack and pause,
// never both at once: one key may do one thing on each (jump joins, the pause key leaves).
// Move steps the outfits and walks, so it shares no key with either.
bool OnTheJoinScreen(const std::string& action) {
  return action == VersusBindings::kJoin || action == VersusBindings::kLeave || action == VersusBindings::kComputers ||
         action == VersusBindings::kRounds;
}

engine::ActionMap ReadSet(const engine::ContentNode& set) {
  engine::ActionMap map;
  GameActions::ReadSection(set["axes"], {GameActions::kMove}, "the versus",
                           [&](const std::string& name, const engine::ContentNode& n) { map.LoadAxis(name, n); });
  GameActions::ReadSection(set["buttons"],
                           {GameActions::kJump, GameActions::kAttack, VersusBindings::kJoin, VersusBindings::kLeave,
                            GameActions::kPause, VersusBindings::kComputers, VersusBindings::kRounds},
                           "the versus", [&](const std::string& name, const engine::ContentNode& n) {
                             map.LoadButton(name, n, OnTheJoinScreen(name) ? "join" : "fight");
                           });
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
