/*
 * Feeds hand-made SDL events to an InputSystem and checks what its action maps, key state and
 * lifecycle signals report. The helpers build an event and Inject it; a test then runs a frame,
 * through Frames or BeginFrame, before it looks at the result. Tests of bindings from content
 * parse JSON under a fixed file name and load it into an ActionMap, where a bad entry raises a
 * ContentError naming the field. The event watch test goes through SDL's real queue instead, and
 * has to clean up after itself.
 */
#include <gtest/gtest.h>

#include <SDL.h>

#include "support/SceneFixture.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Prefs.h"

namespace {

using engine::ActionMap;
using engine::ContentError;
using engine::ContentNode;

// Owns the input system and lends the scene a plain pointer to it, which sets the order of set-up
// and teardown.
class InputTest : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    input = std::make_unique<engine::InputSystem>();
    scene->AddSystem(input.get());
  }
  void TearDown() override {
    // The scene goes first because it still holds the pointer to input; freeing input before it
    // would leave that pointer dangling.
    scene.reset();
    input.reset();
    SceneFixture::TearDown();
  }
  // The engine knows no game's actions; these tests bind their own.
  void BindTestActions() {
    ActionMap& map = input->Actions();
    // The first code of a pair pulls the axis to -1 and the second to +1. Both pairs and the stick
    // feed the one action, so A and Left have the same effect.
    map.BindAxisKeys("steer", SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT);
    map.BindAxisKeys("steer", SDL_SCANCODE_A, SDL_SCANCODE_D);
    map.BindAxis("steer", SDL_CONTROLLER_AXIS_LEFTX);
    map.BindKey("fire", SDL_SCANCODE_SPACE);
    map.BindTrigger("fire", SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    map.BindButton("menu", SDL_CONTROLLER_BUTTON_START);
    map.BindKey("slot1", SDL_SCANCODE_1);
    map.BindKey("slot2", SDL_SCANCODE_2);
  }
  void Key(SDL_Scancode code, bool down, Uint16 mod = KMOD_NONE) {
    // The event starts zeroed, so its repeat field is 0 and a key-down counts as a new press.
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = code;
    e.key.keysym.mod = mod;
    input->Inject(e);
  }
  // The pad is just an id inside the event; no controller needs to be opened. Sticks run from
  // -32768 to 32767, triggers from 0 to 32767.
  void PadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis, Sint16 value) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    input->Inject(e);
  }
  void PadButton(SDL_JoystickID pad, SDL_GameControllerButton button, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    input->Inject(e);
  }
  const ActionMap& Actions() const { return input->Actions(); }
  std::unique_ptr<engine::InputSystem> input;
};

TEST_F(InputTest, AnInputSystemStartsWithNoActions) {
  Key(SDL_SCANCODE_SPACE, true);
  PadAxis(1, SDL_CONTROLLER_AXIS_LEFTX, 32767);
  Frames(1);
  // The raw key is tracked without any binding, while asking for an unbound action gives false or
  // 0 and does not fail.
  EXPECT_TRUE(input->GetKey(SDL_SCANCODE_SPACE));
  EXPECT_FALSE(Actions().Held("jump"));
  EXPECT_FLOAT_EQ(Actions().Axis("move"), 0.0f);
}

TEST_F(InputTest, AxisFromKeysAndSticks) {
  BindTestActions();
  struct Case {
    std::vector<SDL_Scancode> keys;
    Sint16 stick;
    float expected;
  };
  // The stick rows fit a dead zone of about 0.15: -16384 is -0.5, and (0.5 - 0.15) / 0.85 gives
  // 0.412, while 3000 is only 0.09. In the last row the key's -1 beats the stick's +0.412; adding
  // them would have given about -0.59.
  const Case cases[] = {
      {{}, 0, 0.0f},
      {{SDL_SCANCODE_RIGHT}, 0, 1.0f},
      {{SDL_SCANCODE_A}, 0, -1.0f},
      {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, 0, 0.0f},  // opposite keys cancel
      {{}, 32767, 1.0f},
      {{}, -16384, -0.412f},  // half way, past the dead zone, rescaled
      {{}, 3000, 0.0f},       // inside the dead zone
      {{SDL_SCANCODE_LEFT}, 16384, -1.0f},  // the strongest binding wins
  };
  for (const Case& c : cases) {
    for (SDL_Scancode k : c.keys) Key(k, true);
    PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, c.stick);
    Frames(1);
    EXPECT_NEAR(Actions().Axis("steer"), c.expected, 0.01f) << "stick " << c.stick;
    // Keys and stick go back to rest and a frame runs, so that no row starts with input left over
    // from the one before.
    for (SDL_Scancode k : c.keys) Key(k, false);
    PadAxis(3, SDL_CONTROLLER_AXIS_LEFTX, 0);
    Frames(1);
  }
}

TEST_F(InputTest, ButtonsArePressedHeldAndReleased) {
  BindTestActions();
  Key(SDL_SCANCODE_SPACE, true);
  Frames(1);
  EXPECT_TRUE(Actions().Pressed("fire"));
  EXPECT_TRUE(Actions().Held("fire"));
  // Built by hand because the Key helper leaves repeat at 0.
  SDL_Event repeat{};
  repeat.type = SDL_KEYDOWN;
  repeat.key.keysym.scancode = SDL_SCANCODE_SPACE;
  repeat.key.repeat = 1;
  input->Inject(repeat);
  Frames(1);
  EXPECT_FALSE(Actions().Pressed("fire"));  // key repeat is not a new press
  EXPECT_TRUE(Actions().Held("fire"));
  Key(SDL_SCANCODE_SPACE, false);
  Frames(1);
  EXPECT_TRUE(Actions().Released("fire"));
  EXPECT_FALSE(Actions().Held("fire"));
  // A tap that starts and ends between two frames still counts.
  PadButton(1, SDL_CONTROLLER_BUTTON_START, true);
  // Both edges must be remembered until the next frame; comparing only the state at each frame
  // would miss this tap.
  PadButton(1, SDL_CONTROLLER_BUTTON_START, false);
  Frames(1);
  EXPECT_TRUE(Actions().Pressed("menu"));
  EXPECT_TRUE(Actions().Released("menu"));
  // With no new events, a second frame clears the edges.
  Frames(1);
  EXPECT_FALSE(Actions().Pressed("menu"));
}

TEST_F(InputTest, ATriggerHoldsAButtonPastHalfWay) {
  BindTestActions();
  PadAxis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 30000);
  // 30000 is about 0.92 of full travel. No further events arrive in these three frames, so the
  // hold has to last by itself until the value drops to 1000, about 0.03.
  Frames(3);
  EXPECT_TRUE(Actions().Held("fire"));
  PadAxis(2, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1000);
  Frames(1);
  EXPECT_FALSE(Actions().Held("fire"));
  // Each key reaches its own action only.
  Key(SDL_SCANCODE_2, true);
  Frames(1);
  EXPECT_TRUE(Actions().Pressed("slot2"));
  EXPECT_FALSE(Actions().Held("slot1"));
  EXPECT_FALSE(Actions().Held("fire"));
}

// The name is what the errors below report as the file; nothing is read from disk.
ContentNode Bindings(const char* text) { return ContentNode::FromJson(nlohmann::json::parse(text), "bindings.json"); }

// Content names keys and pad controls as SDL names them; every kind of binding reaches its action.
TEST_F(InputTest, BindingsLoadFromContentBySdlNames) {
  // A button action takes flat lists of names, while an axis takes [negative, positive] pairs for
  // keys and pad buttons and single names for pad axes. PageUp therefore gives -1 and PageDown +1.
  ContentNode root = Bindings(R"({
    "fire": {"keys": ["Left Ctrl", "x"], "padButtons": ["b"], "triggers": ["lefttrigger"]},
    "steer": {"keys": [["PageUp", "PageDown"]], "padButtons": [["dpup", "dpdown"]], "padAxes": ["righty"]}
  })");
  input->Actions().LoadButton("fire", root["fire"]);
  input->Actions().LoadAxis("steer", root["steer"]);
  enum class Kind { Key, Button, Axis };
  struct Case {
    Kind kind;
    // Holds a scancode, a pad button or a pad axis as a plain number; kind decides which type
    // press casts it back to.
    int code;
    bool fire;
    float steer;
  };
  const Case cases[] = {
      {Kind::Key, SDL_SCANCODE_LCTRL, true, 0.0f},
      {Kind::Key, SDL_SCANCODE_X, true, 0.0f},  // names are read in any case
      {Kind::Button, SDL_CONTROLLER_BUTTON_B, true, 0.0f},
      {Kind::Axis, SDL_CONTROLLER_AXIS_TRIGGERLEFT, true, 0.0f},
      {Kind::Key, SDL_SCANCODE_PAGEDOWN, false, 1.0f},
      {Kind::Key, SDL_SCANCODE_PAGEUP, false, -1.0f},
      {Kind::Button, SDL_CONTROLLER_BUTTON_DPAD_UP, false, -1.0f},
      {Kind::Axis, SDL_CONTROLLER_AXIS_RIGHTY, false, 1.0f},
      {Kind::Key, SDL_SCANCODE_RCTRL, false, 0.0f},  // not bound
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "kind " << static_cast<int>(c.kind) << " code " << c.code);
    auto press = [&](bool down) {
      if (c.kind == Kind::Key) Key(static_cast<SDL_Scancode>(c.code), down);
      if (c.kind == Kind::Button) PadButton(1, static_cast<SDL_GameControllerButton>(c.code), down);
      if (c.kind == Kind::Axis) PadAxis(1, static_cast<SDL_GameControllerAxis>(c.code), down ? 32767 : 0);
    };
    press(true);
    Frames(1);
    EXPECT_EQ(Actions().Held("fire"), c.fire);
    EXPECT_NEAR(Actions().Axis("steer"), c.steer, 0.01f);
    // Undoes the press so that the next case sees its own input alone. For an axis this sends 0.
    press(false);
    Frames(1);
  }
}

// A binding the engine cannot use stops the load with the file and the field, so a typo in the
// bindings never leaves a control silently dead.
TEST_F(InputTest, BrokenBindingsNameTheFileAndTheField) {
  struct Case {
    const char* entry;
    bool axis;
    const char* field;
    const char* reason;
  };
  // Covers a wrong name, type, shape and kind of binding. An unknown kind such as "key" is refused
  // rather than skipped, a sign before an axis name is refused too, and an empty list counts as
  // binding nothing, just like an empty object.
  const Case cases[] = {
      {R"({"keys": ["Spcae"]})", false, "entry.keys[0]", "\"Spcae\" is not a key SDL knows"},
      {R"({"keys": [""]})", false, "entry.keys[0]", "is not a key SDL knows"},
      {R"({"keys": [32]})", false, "entry.keys[0]", "must be a text"},
      {R"({"keys": "Space"})", false, "entry.keys", "is not a list"},
      {R"({"padButtons": ["start", "select"]})", false, "entry.padButtons[1]", "is not a gamepad button SDL knows"},
      {R"({"triggers": ["-lefttrigger"]})", false, "entry.triggers[0]", "is not a gamepad axis SDL knows"},
      {R"({"key": ["Space"]})", false, "entry.key", "is not a kind of binding (keys, padButtons, triggers)"},
      {R"({"padAxes": ["leftx"]})", false, "entry.padAxes", "is not a kind of binding"},
      {R"({"keys": []})", false, "entry", "binds nothing"},
      {R"("Space")", false, "entry", "is not an object"},
      {R"({"keys": [["Left"]]})", true, "entry.keys[0]", "must be a pair [negative, positive]"},
      {R"({"keys": ["Left", "Right"]})", true, "entry.keys[0]", "must be a pair"},
      {R"({"padButtons": [["dpleft", "dpritgh"]]})", true, "entry.padButtons[0][1]", "is not a gamepad button"},
      {R"({"padAxes": ["+leftx"]})", true, "entry.padAxes[0]", "is not a gamepad axis"},
      {R"({"triggers": ["righttrigger"]})", true, "entry.triggers", "is not a kind of binding (keys, padButtons, padAxes)"},
      {R"({})", true, "entry", "binds nothing"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // Wrapping the entry under "entry" gives each expected field path its first part.
    ContentNode root = Bindings((std::string(R"({"entry": )") + c.entry + "}").c_str());
    // A new map for each case, so that no binding from an earlier row can clash with this one.
    ActionMap map;
    try {
      if (c.axis) {
        map.LoadAxis("a", root["entry"]);
      } else {
        map.LoadButton("b", root["entry"]);
      }
      ADD_FAILURE() << "no error";
    } catch (const ContentError& e) {
      EXPECT_EQ(e.File(), "bindings.json");
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_NE(std::string(e.what()).find(c.reason), std::string::npos) << e.what();
    }
  }
}

// In one map a key, pad button or pad axis belongs to one action: bound to two, one press would do
// both. The second binding is the error, naming where the first one is.
TEST_F(InputTest, AnInputBoundToTwoActionsIsAnErrorNamingBoth) {
  struct Case {
    const char* bindings;
    const char* field;   // null: accepted
    const char* holder;  // the action and field named as holding it
    bool contexts = false;  // join and leave read on a screen, jump, attack and pause in a fight
  };
  // Keys() gives the names sorted, not as written, and that decides which action is second and so
  // at fault. In the fifth row "move" is written first, but "jump" loads first and holds dpright,
  // so the error falls on move.padButtons[0][1]. An action that repeats its own key is accepted.
  const Case cases[] = {
      {R"({"jump": {"keys": ["Space"]}, "pause": {"keys": ["P", "Space"]}})", "pause.keys[1]", "\"jump\" (jump.keys[0])"},
      {R"({"jump": {"padButtons": ["a"]}, "pause": {"padButtons": ["a"]}})", "pause.padButtons[0]", "\"jump\""},
      {R"({"attack": {"triggers": ["righttrigger"]}, "move": {"padAxes": ["righttrigger"]}})", "move.padAxes[0]", "\"attack\""},
      {R"({"jump": {"keys": ["Up"]}, "move": {"keys": [["Left", "Up"]]}})", "move.keys[0][1]", "\"jump\""},
      {R"({"move": {"padButtons": [["dpleft", "dpright"]]}, "jump": {"padButtons": ["dpright"]}})", "move.padButtons[0][1]", "\"jump\""},
      {R"({"jump": {"keys": ["Space", "Space"]}, "move": {"keys": [["A", "D"], ["Left", "Right"]]}})", nullptr, nullptr},
      {R"({"jump": {"keys": ["W"]}, "join": {"keys": ["W"]}, "pause": {"padButtons": ["b"]}, "leave": {"padButtons": ["b"]}})",
       nullptr, nullptr, true},
      {R"({"jump": {"keys": ["W"]}, "attack": {"keys": ["W"]}})", "jump.keys[0]", "\"attack\"", true},
      {R"({"move": {"keys": [["A", "D"]]}, "join": {"keys": ["D"]}})", "move.keys[0][1]", "\"join\"", true},
  };
  // Actions in two different named contexts may share an input, so "jump" and "join" can both have
  // W. The empty context of "move" overlaps with the named ones, which is why D clashes with
  // "join".
  auto contextOf = [](const std::string& action) -> std::string_view {
    if (action == "join" || action == "leave") return "screen";
    return action == "move" ? "" : "fight";
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bindings);
    ContentNode root = Bindings(c.bindings);
    ActionMap map;
    try {
      for (const std::string& name : root.Keys()) {
        // Without contexts each action gets the empty one, and an input shared by two actions is
        // then an error.
        std::string_view context = c.contexts ? contextOf(name) : std::string_view{};
        if (name == "move") {
          map.LoadAxis(name, root[name], context);
        } else {
          map.LoadButton(name, root[name], context);
        }
      }
      EXPECT_EQ(c.field, nullptr) << "accepted";
    } catch (const ContentError& e) {
      // Stops before the null field and holder of an accepted row are used below.
      ASSERT_NE(c.field, nullptr) << e.what();
      EXPECT_EQ(e.Field(), c.field);
      EXPECT_NE(std::string(e.what()).find(std::string("is already bound to ") + c.holder), std::string::npos) << e.what();
    }
  }
}

TEST_F(InputTest, FullscreenChordIsNotAKeyPress) {
  int toggles = 0;
  input->onToggleFullscreen.Subscribe([&] { ++toggles; });
  // F11 and Alt+Return give the two toggles. Only the third event, Return without Alt, may set the
  // key, so the key check further down rests on that one.
  Key(SDL_SCANCODE_F11, true);
  Key(SDL_SCANCODE_RETURN, true, KMOD_LALT);
  Key(SDL_SCANCODE_RETURN, true);
  Frames(1);
  EXPECT_EQ(toggles, 2);
  EXPECT_TRUE(input->GetKey(SDL_SCANCODE_RETURN));
  EXPECT_FALSE(input->GetKey(SDL_SCANCODE_F11));
}

// Losing focus or going to the background pauses once and commits the store at once, with
// keys released so nothing stays held while the game is away.
TEST_F(InputTest, LifecycleEventsPauseAndCommitTheStore) {
  BindTestActions();
  std::vector<engine::PauseReason> pauses;
  int resumes = 0;
  input->Lifecycle().onPause.Subscribe([&](engine::PauseReason r) { pauses.push_back(r); });
  input->Lifecycle().onResume.Subscribe([&] { ++resumes; });
  // D is held at +1 when the focus goes and no key-up is ever sent, so the 0 expected later can
  // only come from the pause releasing keys.
  Key(SDL_SCANCODE_D, true);
  Frames(1);
  engine::Prefs::SetInt("coins", 5);
  auto window = [&](Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    input->Inject(e);
  };
  window(SDL_WINDOWEVENT_FOCUS_LOST);
  window(SDL_WINDOWEVENT_MINIMIZED);
  // Taken after both window events are injected but before the frame, so the rise in the count has
  // to come from BeginFrame.
  int64_t commits = engine::Prefs::CommitCount();
  input->BeginFrame();
  EXPECT_FALSE(engine::Prefs::HasPendingChanges());
  EXPECT_GT(engine::Prefs::CommitCount(), commits);
  // Two events arrive in one frame, but there is one pause and it carries the reason of the first.
  EXPECT_EQ(pauses, std::vector<engine::PauseReason>{engine::PauseReason::FocusLost});
  EXPECT_FLOAT_EQ(Actions().Axis("steer"), 0.0f);
  window(SDL_WINDOWEVENT_FOCUS_GAINED);
  input->BeginFrame();
  EXPECT_EQ(resumes, 1);
  // Sent after the resume, so that the background can cause a pause of its own.
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  input->Inject(bg);
  input->BeginFrame();
  EXPECT_EQ(pauses.back(), engine::PauseReason::Background);
}

// Mobile systems announce the background through the event watch, possibly before the queue
// is read; on the main thread the pause happens inside the push.
TEST_F(InputTest, EventWatchPausesAsTheEventIsPushed) {
  // The event subsystem must be up before SDL_PushEvent, and the test ends here if it does not
  // start.
  ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
  int pauses = 0;
  input->Lifecycle().onPause.Subscribe([&](engine::PauseReason) { ++pauses; });
  input->Lifecycle().InstallWatch();
  engine::Prefs::SetInt("reward", 1);
  SDL_Event bg{};
  bg.type = SDL_APP_WILLENTERBACKGROUND;
  // SDL calls event watches from within the push, on the pushing thread. No frame runs before the
  // checks, so the pause and the commit must both have happened by the time this returns.
  SDL_PushEvent(&bg);
  EXPECT_EQ(pauses, 1);
  EXPECT_FALSE(engine::Prefs::HasPendingChanges());
  // The watch comes off while the lifecycle still exists. The flush then drops the pushed event,
  // which would otherwise wait in the queue for whoever reads it next.
  input->Lifecycle().RemoveWatch();
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// Several players on one screen: a map limited to one pad reads that pad alone, a keys-only map
// no pad at all, and both are up to date in the frame the press came in.
TEST_F(InputTest, AMapOfOnePadReadsThatPadAloneInTheSameFrame) {
  ActionMap one, keys;
  // Both maps get the same pad bindings, so any difference between them below comes from OnlyPad
  // and the added keys.
  for (ActionMap* m : {&one, &keys}) {
    m->BindButton("jump", SDL_CONTROLLER_BUTTON_A);
    m->BindAxisButtons("move", SDL_CONTROLLER_BUTTON_DPAD_LEFT, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    m->BindAxis("move", SDL_CONTROLLER_AXIS_LEFTX);
  }
  keys.BindAxisKeys("move", SDL_SCANCODE_A, SDL_SCANCODE_D);
  one.OnlyPad(7);
  keys.OnlyPad(-1);  // no pad has this id
  // The maps are locals and are added by pointer, so each must be removed before the test returns;
  // input lives on until TearDown.
  input->AddActionMap(&one);
  input->AddActionMap(&keys);
  PadButton(8, SDL_CONTROLLER_BUTTON_A, true);
  PadAxis(8, SDL_CONTROLLER_AXIS_LEFTX, -32767);
  input->BeginFrame();
  EXPECT_FALSE(one.Pressed("jump")) << "another pad's A";
  EXPECT_FLOAT_EQ(one.Axis("move"), 0.0f);
  PadButton(7, SDL_CONTROLLER_BUTTON_A, true);
  PadButton(7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  // Press and release fall in one frame: AxisPressed reports the direction, +1 for the positive
  // side, while Axis shows the state at the frame, 0.
  PadButton(7, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);  // a tap between two frames
  Key(SDL_SCANCODE_A, true);
  input->BeginFrame();
  EXPECT_TRUE(one.Pressed("jump"));
  EXPECT_EQ(one.AxisPressed("move"), 1);
  EXPECT_FLOAT_EQ(one.Axis("move"), 0.0f) << "released again before the frame";
  EXPECT_FALSE(keys.Held("jump")) << "no pad reaches a keys-only map";
  EXPECT_FLOAT_EQ(keys.Axis("move"), -1.0f);
  EXPECT_EQ(keys.AxisPressed("move"), -1);
  EXPECT_TRUE(Actions().Axis("move") == 0.0f) << "the game's own map is left alone";
  input->BeginFrame();
  EXPECT_EQ(keys.AxisPressed("move"), 0) << "a press counts in its frame only";
  input->RemoveActionMap(&one);
  // The release reaches the system's own pad state but not the removed map, which keeps its last
  // "held". State is kept per pad, so pad 8, pressed at the start, still reads as down.
  PadButton(7, SDL_CONTROLLER_BUTTON_A, false);
  input->BeginFrame();
  EXPECT_TRUE(one.Held("jump")) << "a removed map is no longer brought up to date";
  EXPECT_FALSE(input->GamepadButton(7, SDL_CONTROLLER_BUTTON_A));
  EXPECT_TRUE(input->GamepadButton(8, SDL_CONTROLLER_BUTTON_A));
  input->RemoveActionMap(&keys);
}

}  // namespace
