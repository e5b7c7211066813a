// The player's bindings as shipped in content/input.json, and what a broken bindings file does.
#include <gtest/gtest.h>
#include <unistd.h>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "character/GameActions.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/InputSystem.h"
#include "startup/GameStartup.h"
#include "support/SceneFixture.h"

namespace fs = std::filesystem;

namespace {

// Feeds made-up SDL events to a real input system and compares the actions that come out with a
// table of expected controls, then damages copies of the bindings file and checks the error.
// Observe presses one input, runs a frame, writes down what is held as text and releases it again;
// Expected writes a table row in the same wording, so the two compare as strings. The error tests
// write to the temporary directory and leave the shipped content alone.
const char* const kButtons[] = {GameActions::kJump,     GameActions::kAttack,   GameActions::kPowerUp1,
                                GameActions::kPowerUp2, GameActions::kPowerUp3, GameActions::kPause,
                                GameActions::kBackpack};

// Needed beside the code because the three numberings overlap: 4 is the A key as a scancode but
// the Back button on a pad.
enum class Kind { Key, PadButton, PadAxis };

// One physical input: a key, a pad button, or a pad axis pushed all the way one way.
struct Input {
  Kind kind;
  int code;
  int sign = 1;  // pad axes only
  // Orders inputs for use as map keys. The sign tells the two directions of one axis apart; keys
  // and buttons keep the default 1 on both sides, so a lookup still matches.
  bool operator<(const Input& o) const { return std::tie(kind, code, sign) < std::tie(o.kind, o.code, o.sign); }
};

// What one input does: the button it holds, or the move axis it pushes.
struct Effect {
  const char* what;  // the control as the README's table names it
  // Null for a row that moves; Expected looks at this first and reads the move value only when it
  // is null.
  const char* button = nullptr;
  float move = 0.0f;
};

// The README's Controls table (keyboard and gamepad columns), one row per input.
const std::map<Input, Effect>& ShippedControls() {
  // Built on the first call and kept, so the reference and the iterators taken from it stay valid.
  static const std::map<Input, Effect> table = {
      {{Kind::Key, SDL_SCANCODE_A}, {"move: A", nullptr, -1}},
      {{Kind::Key, SDL_SCANCODE_D}, {"move: D", nullptr, 1}},
      {{Kind::Key, SDL_SCANCODE_LEFT}, {"move: ←", nullptr, -1}},
      {{Kind::Key, SDL_SCANCODE_RIGHT}, {"move: →", nullptr, 1}},
      {{Kind::PadAxis, SDL_CONTROLLER_AXIS_LEFTX, -1}, {"move: left stick", nullptr, -1}},
      {{Kind::PadAxis, SDL_CONTROLLER_AXIS_LEFTX, 1}, {"move: left stick", nullptr, 1}},
      {{Kind::PadButton, SDL_CONTROLLER_BUTTON_DPAD_LEFT}, {"move: d-pad", nullptr, -1}},
      {{Kind::PadButton, SDL_CONTROLLER_BUTTON_DPAD_RIGHT}, {"move: d-pad", nullptr, 1}},
      {{Kind::Key, SDL_SCANCODE_W}, {"jump: W", GameActions::kJump}},
      {{Kind::Key, SDL_SCANCODE_UP}, {"jump: ↑", GameActions::kJump}},
      {{Kind::Key, SDL_SCANCODE_SPACE}, {"jump: Space", GameActions::kJump}},
      {{Kind::PadButton, SDL_CONTROLLER_BUTTON_A}, {"jump: A", GameActions::kJump}},
      {{Kind::Key, SDL_SCANCODE_J}, {"attack: J", GameActions::kAttack}},
      {{Kind::Key, SDL_SCANCODE_K}, {"attack: K", GameActions::kAttack}},
      {{Kind::Key, SDL_SCANCODE_LCTRL}, {"attack: Left Ctrl", GameActions::kAttack}},
      {{Kind::PadButton, SDL_CONTROLLER_BUTTON_X}, {"attack: X", GameActions::kAttack}},
      {{Kind::PadAxis, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1}, {"attack: right trigger", GameActions::kAttack}},
      {{Kind::Key, SDL_SCANCODE_1}, {"heal: 1", GameActions::kPowerUp1}},
      {{Kind::Key, SDL_SCANCODE_2}, {"immortality: 2", GameActions::kPowerUp2}},
      {{Kind::Key, SDL_SCANCODE_3}, {"freeze: 3", GameActions::kPowerUp3}},
      {{Kind::PadButton, SDL_CONTROLLER_BUTTON_LEFTSHOULDER}, {"heal: left shoulder", GameActions::kPowerUp1}},
      {{Kind::PadButton, SDL_CONTROLLER_BUTTON_RIGHTSHOULDER}, {"immortality: right shoulder", GameActions::kPowerUp2}},
      {{Kind::PadButton, SDL_CONTROLLER_BUTTON_Y}, {"freeze: Y", GameActions::kPowerUp3}},
      {{Kind::Key, SDL_SCANCODE_ESCAPE}, {"pause: Escape", GameActions::kPause}},
      {{Kind::Key, SDL_SCANCODE_P}, {"pause: P", GameActions::kPause}},
      {{Kind::Key, SDL_SCANCODE_AC_BACK}, {"pause: Back on Android", GameActions::kPause}},
      {{Kind::PadButton, SDL_CONTROLLER_BUTTON_START}, {"pause: Start", GameActions::kPause}},
      {{Kind::Key, SDL_SCANCODE_E}, {"backpack: E", GameActions::kBackpack}},
      {{Kind::Key, SDL_SCANCODE_TAB}, {"backpack: Tab", GameActions::kBackpack}},
      {{Kind::PadButton, SDL_CONTROLLER_BUTTON_BACK}, {"backpack: Back", GameActions::kBackpack}},
  };
  return table;
}

std::string ShippedFile() { return std::string(TUMBRA_CONTENT_DIR) + "/input.json"; }

class GameActionsTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    input = std::make_unique<engine::InputSystem>();
    // The scene gets a plain pointer; the fixture keeps ownership.
    scene->AddSystem(input.get());
  }
  void TearDown() override {
    // The scene goes first, since it still holds a pointer to the input system.
    scene.reset();
    input.reset();
    SceneFixture::TearDown();
  }
  // Turns an input into the SDL event a device would cause. Nothing changes for the actions until
  // the test runs a frame.
  void Send(const Input& in, bool down) {
    SDL_Event e{};
    switch (in.kind) {
      case Kind::Key:
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.keysym.scancode = static_cast<SDL_Scancode>(in.code);
        break;
      case Kind::PadButton:
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 1;
        e.cbutton.button = static_cast<Uint8>(in.code);
        break;
      case Kind::PadAxis:
        e.type = SDL_CONTROLLERAXISMOTION;
        e.caxis.which = 1;
        e.caxis.axis = static_cast<Uint8>(in.code);
        // An axis has no up or down event: pressing is a motion to the end of the signed 16-bit
        // range, and releasing is a motion back to 0.
        e.caxis.value = static_cast<Sint16>(down ? (in.sign > 0 ? 32767 : -32768) : 0);
        break;
    }
    input->Inject(e);
  }
  // Presses one input for a frame and says what the game's actions made of it.
  std::string Observe(const Input& in) {
    Send(in, true);
    Frames(1);
    std::string seen;
    for (const char* b : kButtons) {
      // Held names are joined with spaces, so an input bound to two actions gives a longer text
      // than the single name Expected returns, and the comparison fails.
      if (input->Actions().Held(b)) seen += std::string(seen.empty() ? "" : " ") + b;
    }
    float move = input->Actions().Axis(GameActions::kMove);
    // A full push reads "move 1" or "move -1". A partial one such as 0.5 is cut to "move 0", which
    // still differs from the empty text of an unbound input.
    if (move != 0.0f) seen += std::string(seen.empty() ? "" : " ") + "move " + std::to_string(static_cast<int>(move));
    // The release needs its own frame, or this input would still be held when the next one is
    // observed.
    Send(in, false);
    Frames(1);
    return seen;
  }
  // Must keep the wording of Observe, including the whole-number form of the move value.
  static std::string Expected(const Effect& e) {
    if (e.button) return e.button;
    return "move " + std::to_string(static_cast<int>(e.move));
  }
  std::unique_ptr<engine::InputSystem> input;
};

// Every key, pad button and pad axis is pressed in turn: the ones in the README's table do what it
// says and nothing else, and no other input does anything.
TEST_F(GameActionsTest, ShippedBindingsAreTheReadmeControls) {
  // Replaces the bindings in place; the input system stays the one the scene already updates.
  input->Actions() = GameActions::LoadBindings(ShippedFile());
  std::vector<Input> inputs;
  for (int k = 0; k < SDL_NUM_SCANCODES; ++k) {
    if (k != SDL_SCANCODE_F11) inputs.push_back({Kind::Key, k});  // F11 is the fullscreen switch
  }
  for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b) inputs.push_back({Kind::PadButton, b});
  for (int a = 0; a < SDL_CONTROLLER_AXIS_MAX; ++a) {
    // Both directions are tried on each axis, triggers included, so the unbound side of the right
    // trigger is checked to do nothing.
    inputs.push_back({Kind::PadAxis, a, 1});
    inputs.push_back({Kind::PadAxis, a, -1});
  }
  // Counts the table rows that were met by a pressed input.
  size_t bound = 0;
  for (const Input& in : inputs) {
    auto row = ShippedControls().find(in);
    std::string seen = Observe(in);
    if (row == ShippedControls().end()) {
      // No row means the input must be silent; kind, code and sign are printed because there is no
      // name to show.
      EXPECT_EQ(seen, "") << "kind " << static_cast<int>(in.kind) << " code " << in.code << " sign " << in.sign;
      continue;
    }
    ++bound;
    EXPECT_EQ(seen, Expected(row->second)) << row->second.what;
  }
  // Catches a row the loops cannot reach. A row for F11, for example, would be skipped above and
  // leave the count one short.
  EXPECT_EQ(bound, ShippedControls().size()) << "every row of the table was pressed";
}

// A bindings file the game cannot use stops the load with the file and the field.
TEST_F(GameActionsTest, BrokenBindingsNameTheFileAndTheField) {
  struct Case {
    // Makes one change to a freshly parsed copy of the shipped bindings.
    std::function<void(nlohmann::json&)> spoil;
    // The path must match in full, with list positions counted from 0.
    const char* field;
    // Needs to appear somewhere in the message, not to be all of it.
    const char* reason;
  };
  // The cases cover missing entries, unknown key and button names, a pair with one key, and
  // unknown actions. The last copies the move axis among the buttons: the name exists, but not as
  // a button.
  const Case cases[] = {
      {[](nlohmann::json& j) { j["buttons"].erase("pause"); }, "buttons.pause", "is missing"},
      {[](nlohmann::json& j) { j.erase("axes"); }, "axes", "is missing"},
      {[](nlohmann::json& j) { j["buttons"]["jump"]["keys"][0] = "Spacebar"; }, "buttons.jump.keys[0]",
       "\"Spacebar\" is not a key SDL knows"},
      {[](nlohmann::json& j) { j["buttons"]["attack"]["padButtons"] = {"square"}; }, "buttons.attack.padButtons[0]",
       "is not a gamepad button SDL knows"},
      {[](nlohmann::json& j) { j["axes"]["move"]["keys"][1] = {"A"}; }, "axes.move.keys[1]", "must be a pair"},
      {[](nlohmann::json& j) { j["buttons"]["dash"] = {{"keys", {"Left Shift"}}}; }, "buttons.dash",
       "is not one of the game's actions"},
      {[](nlohmann::json& j) { j["buttons"]["move"] = j["axes"]["move"]; }, "buttons.move",
       "is not one of the game's actions"},
  };
  // The process id keeps test processes that run side by side from writing to the same file.
  fs::path file = fs::temp_directory_path() / ("tumbra-input-" + std::to_string(getpid()) + ".json");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.field);
    std::ifstream in(ShippedFile());
    // Parsed again for each case, so the damage of one case does not carry over into the next.
    nlohmann::json j = nlohmann::json::parse(in);
    c.spoil(j);
    // The unnamed stream closes at the end of this statement, so the text is on disk before
    // LoadBindings opens it.
    std::ofstream(file) << j.dump(2);
    try {
      GameActions::LoadBindings(file.string());
      // Reached only when the load did not throw.
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.File(), file.string());
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
  fs::remove(file);
}

// Start-up reads the bindings with the rest of the content: a broken file stops it with that
// file's message.
TEST_F(GameActionsTest, BrokenBindingsStopStartUp) {
  fs::path dir = fs::temp_directory_path() / ("tumbra-startup-" + std::to_string(getpid()));
  // Clears what an earlier run with the same process id may have left; the copy below fails on
  // files that already exist.
  fs::remove_all(dir);
  fs::copy(TUMBRA_CONTENT_DIR, dir, fs::copy_options::recursive);
  // The move axis is given and the buttons are empty, so the first complaint is about jump.
  std::ofstream(dir / "input.json") << R"({"axes": {"move": {"padAxes": ["leftx"]}}, "buttons": {}})";
  GameStartup::Settings settings;
  settings.contentDir = dir.string();
  // Gives null for each sound asked for, so the build needs no audio.
  settings.sounds = [](const std::string&) { return nullptr; };
  try {
    GameStartup::Build(*scene, settings);
    ADD_FAILURE() << "started";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.File(), (dir / "input.json").string());
    EXPECT_EQ(e.Field(), "buttons.jump");
  }
  // The layer table is reached through static calls and outlives the scene, so it is put back for
  // the tests that follow.
  engine::Physics::ResetLayerCollision();
  fs::remove_all(dir);
}

}  // namespace
