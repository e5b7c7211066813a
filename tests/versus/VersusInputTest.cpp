// Versus played through the players' own devices: both keyboard halves and game controllers
// that SDL makes in software, pressed as a player would.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "combat/AIController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/FocusScope.h"
#include "engine/widgets/Label.h"
#include "match/Game.h"
#include "ui/MenuUI.h"
#include "versus/JoinScreen.h"
#include "versus/VersusDevices.h"
#include "versus/VersusFixture.h"
#include "versus/VirtualPads.h"
#include "support/MatchFlowFixture.h"

namespace {

using Phase = VersusDirector::Phase;

// Keyboard presses are injected into the input system directly, while pad presses go through SDL's
// software controllers and are picked up by polling. Neither kind acts by itself: the game reacts
// only once a test runs frames.
class VersusInputTest : public testing_support::VersusFixture {
 protected:
  void SetUp() override {
    VersusFixture::SetUp();
    pads = std::make_unique<testing_support::VirtualPads>();
    // A fatal failure here leaves the pointers below null, but the test body is then skipped and
    // only TearDown still runs.
    ASSERT_TRUE(pads->Ok()) << SDL_GetError();
    input->SetPollSdl(true);
    join = scene->FindObjectOfType<JoinScreen>(true);
    devices = scene->FindObjectOfType<VersusDevices>();
  }
  void TearDown() override {
    // Polling stops before the pads are destroyed, and the flush then empties SDL's queue, so that
    // leftover controller events do not reach the next test.
    input->SetPollSdl(false);
    pads.reset();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    VersusFixture::TearDown();
  }

  // Runs no frame, so several calls in a row land in the same frame.
  void Key(SDL_Scancode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.scancode = key;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    input->Inject(e);
  }
  // The frame between press and release lets the game see the key held; the one after lets it see
  // the key up, so the next tap counts as a new press.
  void Tap(SDL_Scancode key) {
    Key(key, true);
    Frames(1);
    Key(key, false);
    Frames(1);
  }
  // Spaced like Tap, but the press takes the path through SDL.
  void PadTap(int pad, SDL_GameControllerButton b) {
    pads->Button(pad, b, true);
    Frames(1);
    pads->Button(pad, b, false);
    Frames(1);
  }
  // Two pads plugged in and seen by the game; slots 0 and 1 the keyboard halves, 2 and 3 the pads.
  VersusDirector::Setup FourOnOneScreen() {
    // The pads must be plugged in and seen before their ids are put into the setup.
    padA = pads->Plug();
    padB = pads->Plug();
    Frames(2);
    VersusDirector::Setup s;
    s.roundsToWin = 3;
    const InputDevice hands[] = {InputDevice::Left(), InputDevice::Right(), InputDevice::Gamepad(pads->Id(padA)),
                                 InputDevice::Gamepad(pads->Id(padB))};
    // No slot is a computer, so each stickman moves only by its own device's input.
    for (size_t i = 0; i < 4; ++i) s.slots[i] = VersusDirector::Fighter{false, hands[i], static_cast<int>(i)};
    return s;
  }
  // Position along the axis the stickmen walk on; it falls as they move to the right on the
  // screen.
  float Z(int slot) { return Fighter(slot)->mainRig->Position().z; }
  float Vy(int slot) { return Fighter(slot)->mainRig->Velocity().y; }

  std::unique_ptr<testing_support::VirtualPads> pads;
  JoinScreen* join = nullptr;
  VersusDevices* devices = nullptr;
  int padA = -1, padB = -1;
};

TEST_F(VersusInputTest, EachDeviceMovesItsOwnStickmanAndNoOther) {
  ASSERT_TRUE(versus->Begin(FourOnOneScreen()));
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  // Nobody may be hurt, or a death would end the round in the middle of the measurement.
  for (int s = 0; s < 4; ++s) Fighter(s)->GetComponent<CharacterHealth>()->CanTakeDamage = false;
  Frames(30);  // settle
  EXPECT_EQ(engine::FocusScope::Leading(), nullptr) << "no screen may take the keys over the fight";
  // All four at once from where they stand, each away from the others (so nobody walks into
  // anybody): each goes its own player's way. Then one at a time, and nobody else moves.
  std::vector<float> before;
  // The mean splits the four into two sides. Starts at z 3, 1, -1 and -3 would give a mean of 0,
  // so the first two go left and the last two right, each outwards.
  float mean = 0;
  for (int s = 0; s < 4; ++s) {
    before.push_back(Z(s));
    mean += Z(s) / 4.0f;
  }
  std::vector<bool> right;  // screen-right is world -z
  for (int s = 0; s < 4; ++s) right.push_back(before[static_cast<size_t>(s)] < mean);
  // Presses or releases one direction on each device, in slot order: A or D for the left half, the
  // arrows for the right half, then the two pads.
  auto hold = [&](bool down) {
    Key(right[0] ? SDL_SCANCODE_D : SDL_SCANCODE_A, down);
    Key(right[1] ? SDL_SCANCODE_RIGHT : SDL_SCANCODE_LEFT, down);
    pads->Button(padA, right[2] ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT, down);
    pads->Button(padB, right[3] ? SDL_CONTROLLER_BUTTON_DPAD_RIGHT : SDL_CONTROLLER_BUTTON_DPAD_LEFT, down);
  };
  hold(true);
  Seconds(0.45f);  // not so far that the outermost reach the arena's edges
  hold(false);
  Frames(1);
  for (int s = 0; s < 4; ++s) {
    float moved = Z(s) - before[static_cast<size_t>(s)];
    // Going right lowers z, so the sign is turned for those: a move of -0.8 counts as 0.8 the
    // right way.
    EXPECT_GT(right[static_cast<size_t>(s)] ? -moved : moved, 0.5f) << "P" << s + 1 << " went its own way";
  }
  // Time to come to rest, so that leftover speed is not counted as movement in the next part.
  Seconds(0.5f);
  // One at a time, each back the way it came.
  struct Hold {
    const char* name;
    int slot;
    std::function<void(bool)> press;
  };
  // Gives the opposite of the first direction: left for a slot that went right, and right
  // otherwise.
  auto way = [&](int slot, SDL_GameControllerButton r, SDL_GameControllerButton l) { return right[static_cast<size_t>(slot)] ? l : r; };
  const std::vector<Hold> holds = {
      {"left half", 0, [&](bool d) { Key(right[0] ? SDL_SCANCODE_A : SDL_SCANCODE_D, d); }},
      {"right half", 1, [&](bool d) { Key(right[1] ? SDL_SCANCODE_LEFT : SDL_SCANCODE_RIGHT, d); }},
      {"pad A", 2, [&](bool d) { pads->Button(padA, way(2, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_LEFT), d); }},
      {"pad B", 3, [&](bool d) { pads->Button(padB, way(3, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, SDL_CONTROLLER_BUTTON_DPAD_LEFT), d); }},
  };
  for (const Hold& h : holds) {
    // Taken anew for each hold, so only movement during this hold is judged.
    std::vector<float> at;
    for (int s = 0; s < 4; ++s) at.push_back(Z(s));
    h.press(true);
    Seconds(0.6f);
    h.press(false);
    Frames(1);
    for (int s = 0; s < 4; ++s) {
      float moved = Z(s) - at[static_cast<size_t>(s)];
      if (s == h.slot) {
        EXPECT_GT(right[static_cast<size_t>(s)] ? moved : -moved, 0.5f) << h.name << " moves P" << s + 1;
      } else {
        // A little drift is allowed, well under the 0.5 that counts as a deliberate move.
        EXPECT_LT(std::fabs(moved), 0.3f) << h.name << " moved P" << s + 1;
      }
    }
    Seconds(0.5f);
  }
}

// All four jump in the same frame: each stickman answers its own press within one physics step,
// as the single player does.
TEST_F(VersusInputTest, FourJumpsAtOnceEachAnswerWithinOneStep) {
  ASSERT_TRUE(versus->Begin(FourOnOneScreen()));
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  for (int s = 0; s < 4; ++s) Fighter(s)->GetComponent<CharacterHealth>()->CanTakeDamage = false;
  Seconds(1.0f);
  // Jumps are measured against each stickman's own vertical speed at rest, so a small resting
  // speed does not pass for one.
  std::vector<float> rest;
  for (int s = 0; s < 4; ++s) rest.push_back(Vy(s));
  // No frame runs between these four, so the game meets them all in the same one.
  Key(SDL_SCANCODE_W, true);
  Key(SDL_SCANCODE_UP, true);
  pads->Button(padA, SDL_CONTROLLER_BUTTON_A, true);
  pads->Button(padB, SDL_CONTROLLER_BUTTON_A, true);
  // -1 means not answered yet. The loop stores only the first frame in which the upward speed
  // exceeds the resting one by more than 2, so later frames do not overwrite it.
  std::vector<int> answeredAfter(4, -1);
  // Frame 0 reads the presses (after its own steps); each later frame is one step at 60 fps.
  for (int frame = 0; frame <= 3; ++frame) {
    Frames(1);
    for (int s = 0; s < 4; ++s) {
      if (answeredAfter[static_cast<size_t>(s)] < 0 && Vy(s) > rest[static_cast<size_t>(s)] + 2.0f)
        answeredAfter[static_cast<size_t>(s)] = frame;
    }
  }
  // Exactly 1: a 2 would be a step late, and -1 would mean the press was lost.
  for (int s = 0; s < 4; ++s) EXPECT_EQ(answeredAfter[static_cast<size_t>(s)], 1) << "P" << s + 1 << "'s jump, in steps";
  Key(SDL_SCANCODE_W, false);
  Key(SDL_SCANCODE_UP, false);
  pads->Button(padA, SDL_CONTROLLER_BUTTON_A, false);
  pads->Button(padB, SDL_CONTROLLER_BUTTON_A, false);
}

// The same measure for quick play's single player on its keys, for the comparison.
class SinglePlayerJumpTest : public testing_support::MatchFlowFixture {};

TEST_F(SinglePlayerJumpTest, TheSinglePlayersJumpAnswersInTheSameStepAsVersus) {
  StartFight();
  Seconds(1.0f);
  float rest = Slot(0)->mainRig->Velocity().y;
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = SDL_SCANCODE_SPACE;
  e.key.state = SDL_PRESSED;
  input->Inject(e);
  int answeredAfter = -1;
  // Counts frames as the versus test does, so both results can be compared; it stops at the first
  // answer.
  for (int frame = 0; frame <= 3 && answeredAfter < 0; ++frame) {
    Frames(1);
    if (Slot(0)->mainRig->Velocity().y > rest + 2.0f) answeredAfter = frame;
  }
  EXPECT_EQ(answeredAfter, 1);
}

TEST_F(VersusInputTest, StartOnAnyPadPausesAndSaysWho) {
  ASSERT_TRUE(versus->Begin(FourOnOneScreen()));
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  // padB sits in slot 3, and the players are named from one, hence P4.
  PadTap(padB, SDL_CONTROLLER_BUTTON_START);
  ASSERT_TRUE(versus->Paused());
  EXPECT_EQ(versus->hud->lbPausedBy->text, "Paused by P4");
  // Resumed from the other pad on purpose, as the one that paused need not be the one that
  // resumes.
  PadTap(padA, SDL_CONTROLLER_BUTTON_START);
  EXPECT_FALSE(versus->Paused()) << "any pad's Start resumes";
  // Escape is credited to P1, whose slot 0 is the left half of the keyboard.
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_EQ(versus->hud->lbPausedBy->text, "Paused by P1");
  Tap(SDL_SCANCODE_ESCAPE);
  EXPECT_FALSE(versus->Paused()) << "the same key resumes, once";
  // More frames without a press, to show that the single tap does not pause the match again.
  Frames(3);
  EXPECT_FALSE(versus->Paused());
}

TEST_F(VersusInputTest, APadPulledOutPausesUntilItIsBackOrAComputerTakesOver) {
  ASSERT_TRUE(versus->Begin(FourOnOneScreen()));
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  pads->Unplug(padA);
  Frames(2);
  ASSERT_TRUE(versus->Paused());
  EXPECT_TRUE(versus->hud->panelReconnect->ActiveInHierarchy());
  EXPECT_EQ(versus->hud->lbReconnect->text, "Reconnect controller for P3");
  // An ordinary resume is refused while a slot's controller is gone.
  versus->Resume();
  EXPECT_TRUE(versus->Paused()) << "the players choose: the pad back, or a computer";
  // Plugged back in, SDL names it anew; it takes the empty hands.
  int back = pads->Plug();
  Frames(3);
  EXPECT_FALSE(versus->Paused());
  // The setup itself must carry the new id, as the slot would otherwise still wait for the old
  // device.
  EXPECT_EQ(versus->CurrentSetup().slots[2]->device, InputDevice::Gamepad(pads->Id(back)));
  for (int s = 0; s < 4; ++s) Fighter(s)->GetComponent<CharacterHealth>()->CanTakeDamage = false;
  Frames(30);
  float z = Z(2);
  pads->Button(back, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, true);
  Seconds(0.6f);
  pads->Button(back, SDL_CONTROLLER_BUTTON_DPAD_RIGHT, false);
  EXPECT_LT(Z(2) - z, -0.8f) << "the pad plugged back in moves P3";

  pads->Unplug(padB);
  Frames(2);
  EXPECT_EQ(versus->hud->lbReconnect->text, "Reconnect controller for P4");
  // The other way out of the pause: the slot becomes a computer in the setup, its AI is switched
  // on and its player controls are gone, all without a pad coming back.
  versus->hud->btContinue->Click();
  EXPECT_FALSE(versus->Paused());
  EXPECT_TRUE(versus->CurrentSetup().slots[3]->computer);
  EXPECT_TRUE(Fighter(3)->GetComponent<AIController>()->IsEnabled());
  EXPECT_EQ(versus->Controls(3), nullptr);
}

TEST_F(VersusInputTest, PlayersJoinPickOutfitsReadyUpAndFight) {
  padA = pads->Plug();
  Frames(2);
  game->menuUI->Versus();
  Frames(1);
  ASSERT_TRUE(join->Panel->ActiveSelf());
  EXPECT_FALSE(game->menuUI->Panel->ActiveSelf());
  // Set before anybody joins, so that the count of fighters below is of the players alone.
  join->computerLevel = -1;  // nobody in the empty slots
  PadTap(padA, SDL_CONTROLLER_BUTTON_A);
  // Seats go by the order of joining, not by device: the pad pressed first and has seat 0, the
  // left half follows in seat 1.
  EXPECT_EQ(join->SeatAt(0).device, InputDevice::Gamepad(pads->Id(padA)));
  Tap(SDL_SCANCODE_W);
  EXPECT_EQ(join->SeatAt(1).device, InputDevice::Left());
  EXPECT_EQ(join->Fighters(), 2);
  int outfit = join->SeatAt(0).outfit;
  PadTap(padA, SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
  EXPECT_EQ(join->SeatAt(0).outfit, outfit + 1);
  // B leaves; A joins again.
  PadTap(padA, SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(join->SeatAt(0).joined);
  PadTap(padA, SDL_CONTROLLER_BUTTON_A);
  ASSERT_TRUE(join->SeatAt(0).joined);
  // A second pad plugged in shows up and can join; pulled out, its seat goes.
  int other = pads->Plug();
  Frames(2);
  EXPECT_EQ(join->lbPads->text, "Gamepad 2: press A to join");
  PadTap(other, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(join->lbPads->text, "");
  EXPECT_EQ(join->SeatAt(2).device, InputDevice::Gamepad(pads->Id(other)));
  pads->Unplug(other);
  Frames(2);
  EXPECT_FALSE(join->SeatAt(2).joined);
  // For a player who has already joined, the same button means ready.
  PadTap(padA, SDL_CONTROLLER_BUTTON_A);
  EXPECT_TRUE(join->SeatAt(0).ready);
  EXPECT_FALSE(versus->InMatch()) << "P2 is not ready";
  Tap(SDL_SCANCODE_W);
  EXPECT_TRUE(join->SeatAt(1).ready);
  // Once everyone is ready the match waits readySeconds before it begins; the extra tenth carries
  // the test past that moment.
  Seconds(versus->tuning.readySeconds + 0.1f);
  ASSERT_TRUE(versus->InMatch());
  EXPECT_FALSE(join->Panel->ActiveSelf());
  EXPECT_EQ(versus->CurrentSetup().Count(), 2);
  EXPECT_EQ(versus->hud->slotMark[1]->text, "P2");
  EXPECT_FALSE(versus->hud->slotGroup[2]->ActiveSelf());
  // The fight to its results, then the pad answers them: A presses Rematch, B goes to the menu.
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  Kill(1, 0);
  // The first kill ends the match if one round is enough; otherwise a banner comes between the
  // rounds.
  ASSERT_TRUE(RunUntilPhase(versus->CurrentSetup().roundsToWin == 1 ? Phase::Results : Phase::Banner));
  // With three rounds to win, the kill above leaves two passes of this loop.
  while (!versus->Score().Over()) {
    ASSERT_TRUE(RunUntilPhase(Phase::Fight));
    Kill(1, 0);
    ASSERT_TRUE(RunUntil([&] { return versus->CurrentPhase() == Phase::Banner || versus->CurrentPhase() == Phase::Results; }, 30));
  }
  ASSERT_TRUE(RunUntilPhase(Phase::Results));
  EXPECT_NE(versus->hud->resultLine[0]->text.find("Wins " + std::to_string(versus->Score().RoundsToWin())), std::string::npos);
  Frames(2);  // the results come up before anyone presses
  PadTap(padA, SDL_CONTROLLER_BUTTON_A);
  EXPECT_EQ(versus->CurrentPhase(), Phase::Countdown) << "Rematch";
  EXPECT_EQ(versus->Score().Rounds(), 0);
  ASSERT_TRUE(RunUntilPhase(Phase::Fight));
  // The roles are swapped for the rematch, so a winner left over from the first match would show
  // in the check of Winner() below.
  Kill(0, 1);
  while (!versus->Score().Over()) {
    ASSERT_TRUE(RunUntil([&] { return versus->CurrentPhase() == Phase::Fight || versus->CurrentPhase() == Phase::Results; }, 30));
    if (versus->CurrentPhase() == Phase::Fight) Kill(0, 1);
    // Lets the match take in the kill before its phase is looked at again.
    Frames(1);
  }
  ASSERT_TRUE(RunUntilPhase(Phase::Results));
  EXPECT_EQ(versus->Score().Winner(), 1);
  Frames(2);
  PadTap(padA, SDL_CONTROLLER_BUTTON_B);
  EXPECT_FALSE(versus->InMatch());
  EXPECT_TRUE(game->menuUI->Panel->ActiveSelf());
}

TEST_F(VersusInputTest, OnePlayerAndThreeComputers) {
  game->menuUI->Versus();
  Frames(1);
  Tap(SDL_SCANCODE_UP);
  // The computer level is left alone here, so the one player who joined is counted together with
  // three computers.
  EXPECT_EQ(join->Fighters(), 4);
  // Joining alone is not enough; the player still has to be ready.
  EXPECT_FALSE(join->CanStart());
  // A tap quicker than a frame still steps the outfit, once.
  int outfit = join->SeatAt(0).outfit;
  // Press and release arrive before a frame runs, so the key is already up when the game looks.
  // The step must come from the press event, and the second frame shows it is not repeated.
  Key(SDL_SCANCODE_RIGHT, true);
  Key(SDL_SCANCODE_RIGHT, false);
  Frames(2);
  EXPECT_EQ(join->SeatAt(0).outfit, outfit + 1);
  Tap(SDL_SCANCODE_UP);
  Seconds(versus->tuning.readySeconds + 0.1f);
  ASSERT_TRUE(versus->InMatch());
  // The Up key belongs to the right half, so that is the device which must arrive in slot 0.
  EXPECT_EQ(versus->CurrentSetup().slots[0]->device, InputDevice::Right());
  for (int s = 1; s < 4; ++s) EXPECT_TRUE(versus->CurrentSetup().slots[static_cast<size_t>(s)]->computer);
}

}  // namespace
