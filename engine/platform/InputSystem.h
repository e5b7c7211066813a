#pragma once

#include <SDL.h>

#include <array>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/SceneSystem.h"
#include "engine/platform/ActionMap.h"
#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Touch.h"

namespace engine {

class TouchReceiver;

// The frame's input, gathered at the start of every frame before anything reads it: the mouse
// as a touch, fingers with their ids, keys, game controllers and the window's lifecycle. Touches
// go to the receivers first (the UI), then to `onTouch`. Tests feed events with Inject; a
// windowed run also polls SDL's queue.
class InputSystem : public SceneSystem {
 public:
  // How SDL's coordinates map to output pixels: mouse events come in window points, fingers
  // as 0..1 of the window; high-DPI screens have more pixels than points.
  struct ScreenMapping {
    int pointWidth = 1280, pointHeight = 720;
    int pixelWidth = 1280, pixelHeight = 720;
  };

  InputSystem();
  ~InputSystem() override;
  InputSystem(const InputSystem&) = delete;
  InputSystem& operator=(const InputSystem&) = delete;

  static InputSystem* Current() { return current_; }

  void SetPollSdl(bool poll) { pollSdl_ = poll; }
  void SetScreenMapping(std::function<ScreenMapping()> mapping) { mapping_ = std::move(mapping); }
  // Points SDL at an extra controller mapping file and starts the controller subsystem; the file
  // must be named before the subsystem starts or SDL never reads it. A missing file is fine.
  bool StartControllers(const std::filesystem::path& mappingFile);

  // Queues an event for the next frame start.
  void Inject(const SDL_Event& event) { injected_.push_back(event); }
  // Acts on one event now.
  void HandleEvent(const SDL_Event& event);
  void BeginFrame() override;

  bool GetKey(SDL_Scancode key) const { return keys_[key]; }
  bool GetKeyDown(SDL_Scancode key) const { return keysDown_[key]; }
  bool GetKeyUp(SDL_Scancode key) const { return keysUp_[key]; }
  // The strongest value over all pads, -1..1 (triggers 0..1), after a small dead zone.
  float GamepadAxis(SDL_GameControllerAxis axis) const;
  bool GamepadButton(SDL_GameControllerButton button) const;
  bool GamepadButtonDown(SDL_GameControllerButton button) const;
  int GamepadCount() const { return static_cast<int>(pads_.size()); }
  // One pad by its joystick instance id (as SDL's controller events name it): the same readings
  // for that pad alone, for games where each player holds a pad of their own.
  float GamepadAxis(SDL_JoystickID pad, SDL_GameControllerAxis axis) const;
  bool GamepadButton(SDL_JoystickID pad, SDL_GameControllerButton button) const;
  bool GamepadButtonDown(SDL_JoystickID pad, SDL_GameControllerButton button) const;
  // The pads connected now (opened by a device-added event), in the order of their ids.
  std::vector<SDL_JoystickID> ConnectedGamepads() const;

  // Touches down now, plus those that ended this frame (with phase Ended or Canceled).
  const std::vector<Touch>& Touches() const { return touches_; }
  const Touch* FindTouch(int id) const;
  // Where the mouse points over the window (pixels, bottom-left origin); none before it moves,
  // once it leaves the window and from a finger's touch on, as a finger points at nothing.
  std::optional<Vector2> MousePointer() const { return mousePointer_; }
  // What the player last pressed with: a finger or the mouse, or a key or a game controller;
  // None before the first press.
  enum class PressKind { None, Pointer, Keys };
  PressKind LastPress() const { return lastPress_; }

  void AddTouchReceiver(TouchReceiver* receiver);
  void RemoveTouchReceiver(TouchReceiver* receiver);

  ActionMap& Actions() { return actions_; }
  // Further bindings brought up to date with the frame's input right after the game's own, so
  // whoever reads them in the frame sees this frame's presses. Not owned; remove before it goes.
  void AddActionMap(ActionMap* map);
  void RemoveActionMap(ActionMap* map);
  const ActionMap& Actions() const { return actions_; }
  AppLifecycle& Lifecycle() { return lifecycle_; }

  Event<const Touch&> onTouch;  // touches no receiver took
  // The wheel turned over a screen point (pixels, bottom-left origin): +y away from the player.
  Event<Vector2, Vector2> onWheel;
  Event<> onToggleFullscreen;   // F11 or Alt+Enter
  Event<> onQuit;               // the window was closed

 private:
  struct Pad {
    SDL_GameController* handle = nullptr;
    std::array<float, SDL_CONTROLLER_AXIS_MAX> axes{};
    std::array<bool, SDL_CONTROLLER_BUTTON_MAX> buttons{}, down{};
  };
  Vector2 PointToPixels(int x, int y) const;
  Vector2 NormalToPixels(float x, float y) const;
  void TouchEvent(int id, TouchPhase phase, Vector2 position);
  void Route(const Touch& touch);
  int FingerSlot(SDL_TouchID device, SDL_FingerID finger, bool create);
  void CancelEverything();
  void HandleKey(const SDL_KeyboardEvent& key, bool down);
  void HandlePad(const SDL_Event& event);

  bool pollSdl_ = false;
  std::function<ScreenMapping()> mapping_;
  std::vector<SDL_Event> injected_;
  std::array<bool, SDL_NUM_SCANCODES> keys_{}, keysDown_{}, keysUp_{};
  std::map<SDL_JoystickID, Pad> pads_;
  std::vector<Touch> touches_;
  std::map<std::pair<SDL_TouchID, SDL_FingerID>, int> fingerSlots_;
  bool mouseDown_ = false;
  PressKind lastPress_ = PressKind::None;
  std::optional<Vector2> mousePointer_;
  std::vector<TouchReceiver*> receivers_;
  std::map<int, TouchReceiver*> owners_;
  ActionMap actions_;  // empty until the game loads its bindings
  std::vector<ActionMap*> extraActions_;
  AppLifecycle lifecycle_;
  static inline InputSystem* current_ = nullptr;
};

}  // namespace engine
