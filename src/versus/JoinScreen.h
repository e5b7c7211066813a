#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>

#include "character/StickmanLayers.h"
#include "engine/core/Event.h"
#include "ui/GameUI.h"
#include "versus/InputDevice.h"
#include "versus/VersusDirector.h"

class Game;
class VersusBindings;
class VersusDevices;
namespace engine {
class Button;
class Label;
class Transform;
class UILayout;
class UISprite;
}  // namespace engine

// Where versus players join: four slots, a pad joins with its join button (A) and leaves with B,
// each keyboard half with its own keys. A joined player picks an outfit with left and right and
// readies up with join again. Empty slots stay empty or take computer stickmen of a level, and the
// match goes to a number of round wins. Once everyone joined is ready and there are two fighters
// or more, the match starts.
class JoinScreen : public GameUI {
 public:
  struct Seat {
    bool joined = false;
    InputDevice device;
    int outfit = 0;
    bool ready = false;
  };

  static JoinScreen* Create(engine::UILayout& layout, engine::Transform* uiRoot, const VersusBindings& bindings);

  Game* game = nullptr;                // scene
  VersusDirector* director = nullptr;  // scene
  VersusDevices* devices = nullptr;    // scene

  // Settings on the screen: computers in the empty slots (-1 none, else a level) and wins.
  int computerLevel = 0;
  int roundsToWin = 3;

  void Open();
  // Back to the menu.
  void Close();

  // What the players do, by device; the keys and pads come here too.
  int Join(const InputDevice& device);  // the slot taken, or -1 (no free slot, already in)
  void Leave(int slot);
  void SetReady(int slot, bool ready);
  void NextOutfit(int slot, int step);
  void CycleComputers();
  void CycleRounds(int step);
  const Seat& SeatAt(int slot) const { return seats_[static_cast<size_t>(slot)]; }
  int SlotOf(const InputDevice& device) const;
  int Fighters() const;
  bool CanStart() const;
  VersusDirector::Setup MakeSetup() const;
  // Starts the match now if it can.
  bool StartMatch();

  void Update() override;

  std::array<engine::UISprite*, StickmanLayers::kSlots> card{};
  std::array<engine::Label*, StickmanLayers::kSlots> lbMark{}, lbDevice{}, lbOutfit{}, lbStatus{};
  std::array<engine::UISprite*, StickmanLayers::kSlots> outfitIcon{};
  engine::Label* lbComputers = nullptr;
  engine::Label* lbRounds = nullptr;
  engine::Label* lbHint = nullptr;
  engine::Label* lbPads = nullptr;  // the pads connected that have not joined
  engine::Button* btComputers = nullptr;
  engine::Button* btRounds = nullptr;
  engine::Button* btBack = nullptr;

 private:
  void HandleDevices();
  void DropMissingPads();
  void Refresh();
  void ShowWaitingPads();
  std::string DeviceName(const InputDevice& device) const;
  int OutfitCount() const;

  std::array<Seat, StickmanLayers::kSlots> seats_{};
  std::map<int, float> lastAxis_;  // per device, so a held stick steps once
  float readyFor_ = 0;              // real seconds everyone has been ready
  std::map<SDL_JoystickID, int> padNumbers_;
  int nextPadNumber_ = 1;
  std::optional<std::string> waitingPads_;  // as last shown; none right after opening
};
