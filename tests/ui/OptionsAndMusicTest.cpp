/*
 * Drives the options screen with taps and stepped frames, then reads the results back from labels,
 * knob positions, stored preferences and the running game. Changes made in the options are
 * followed into the menu, the shop, the fight, the camera and the touch controls. State passes
 * through the preferences: a tap writes them, and the tests then advance frames so that running
 * components can react. The music tests add a silent audio system to the same fixture and measure
 * track changes in simulated seconds.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <vector>
#include <string>

#include "MenuFixture.h"
#include "character/CameraShakeController.h"
#include "character/TestClip.h"
#include "character/TouchControlsFade.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/Prefs.h"
#include "engine/widgets/Widget.h"
#include "character/Controller.h"
#include "ui/DailyMissionPrefab.h"
#include "ui/DailyMissionUI.h"
#include "ui/MusicBox.h"
#include "ui/OptionsUI.h"
#include "match/WeaponChoiceEntry.h"
#include "progression/WeaponRecord.h"
#include "ui/ScreenKit.h"
#include "ui/ShopItemPrefab.h"
#include "ui/ShopItemUI.h"
#include "ui/Texts.h"

namespace {

// Starts each test on the main menu with the reward closed. Options() looks the screen up through
// Menu() on every call, so a test that has been into a fight and back does not hold an old
// pointer.
class OptionsAndMusicTest : public MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    CloseReward();
  }
  OptionsUI* Options() { return Menu()->options; }
  // A failed ASSERT leaves only this helper, not the calling test, which runs on and may report
  // further failures caused by the first.
  void OpenOptions() {
    Tap("Options", Menu()->outmenu);
    ASSERT_TRUE(Options()->IsOpen());
  }
  // The switches slide sideways: x is 45 while on and -45 while off.
  float Knob(engine::Transform* t) { return t->LocalPosition().x; }
  // A missing Play button hands Text a null label instead of dereferencing a null transform here.
  std::string PlayText() {
    engine::Transform* play = Menu()->outmenu->transform.Find("Play");
    return Text(play ? ScreenKit::ButtonLabel(play->gameObject->GetComponent<engine::Button>()) : nullptr);
  }
};

TEST_F(OptionsAndMusicTest, TheSwitchesShowTheStoreAndOnePressFlipsIt) {
  OpenOptions();
  struct Case {
    const char* button;
    // A pointer to member lets one loop reach three different knobs; it is applied to the current
    // OptionsUI with ->* at each check.
    engine::Transform* OptionsUI::*knob;
    const char* key;
  };
  const Case cases[] = {{"options.sound", &OptionsUI::soundTransform, "Sound"},
                        {"options.music", &OptionsUI::musicTransform, "Music"},
                        {"options.shake", &OptionsUI::shakeTransform, "ScreenShake"}};
  // The track is coloured exactly while the switch is on, so on and off read by colour too.
  auto trackLit = [](engine::Transform* knob) { return knob->Parent()->Find("On")->gameObject->ActiveInHierarchy(); };
  // Two taps per switch, off and on again, so each case ends as it began and the next starts from
  // an untouched screen.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    EXPECT_EQ(Knob(Options()->*c.knob), 45);
    EXPECT_TRUE(trackLit(Options()->*c.knob));
    Tap(c.button, Options()->Panel);
    EXPECT_EQ(Knob(Options()->*c.knob), -45);
    EXPECT_FALSE(trackLit(Options()->*c.knob));
    // The default passed in is the opposite of the value expected, here 1 against 0 and 0 against
    // 1 below, so a key that was never written fails the check.
    EXPECT_EQ(engine::Prefs::GetInt(c.key, 1), 0);
    Tap(c.button, Options()->Panel);
    EXPECT_EQ(Knob(Options()->*c.knob), 45);
    EXPECT_TRUE(trackLit(Options()->*c.knob));
    EXPECT_EQ(engine::Prefs::GetInt(c.key, 0), 1);
  }
}

TEST_F(OptionsAndMusicTest, TheLanguageChangesEveryTextAndWrapsAfterTheLast) {
  EXPECT_EQ(PlayText(), "PLAY");
  const char* names[] = {"Français", "Español", "English"};
  const char* titles[] = {"Options", "Opciones", "Options"};
  const char* sounds[] = {"Son", "Sonido", "Sound"};
  const char* plays[] = {"JOUER", "JUGAR", "PLAY"};
  // The index runs 1, 2, 0: for i = 2, (2 + 1) % 3 is 0, the English the test started with. Escape
  // closes the options at the end of a pass, which is why each pass opens them again.
  for (int i = 0; i < 3; ++i) {
    OpenOptions();
    Tap("Language", Options()->Panel);
    EXPECT_EQ(PersistenData::Language(), (i + 1) % 3);
    EXPECT_EQ(Text(Options()->lbLanguage), names[i]);
    EXPECT_EQ(Text(Options()->Panel->transform.Find("Body/Title")->gameObject->GetComponent<engine::Label>()), titles[i])
        << "the screen in front follows at once";
    EXPECT_EQ(Text(Options()->Panel->transform.Find("Body/Name")->gameObject->GetComponent<engine::Label>()), sounds[i]);
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(PlayText(), plays[i]) << "and the menu once it is back";
  }
  OpenOptions();
  Tap("Language", Options()->Panel);  // French again
  Key(SDL_SCANCODE_ESCAPE);
  Tap("Missions", Menu()->outmenu);
  engine::Label* title = Menu()->achievements->Panel->transform.Find("Body/Title")->gameObject->GetComponent<engine::Label>();
  EXPECT_EQ(Text(title), "Missions du jour") << "a screen opened later speaks it too";
  // A "{0}" left in the text would mean that the translated sentence was shown without its number
  // or name filled in.
  EXPECT_EQ(Text(Menu()->achievements->items[0]->missionDesc).find("{0}"), std::string::npos);
}

// The language picked in the options speaks in the fight and names the items: a weapon the
// language translates by its catalogue id, one it leaves alone in English as written.
TEST_F(OptionsAndMusicTest, ThePickedLanguageReachesTheFightAndTheItemNames) {
  // Level 0 is the lowest owned level. Owning weapons 0 and 2 gives the choice exactly two entries
  // after the unarmed one, in that order.
  PersistenData::SetWeaponLevel(0, 0);
  PersistenData::SetWeaponLevel(2, 0);
  OpenOptions();
  Tap("Language", Options()->Panel);  // French
  Key(SDL_SCANCODE_ESCAPE);
  Menu()->Play();
  IngameUI* hud = game->ingameUI;
  ASSERT_TRUE(hud->panelSelectWeapon->ActiveInHierarchy());
  std::vector<std::string> choice;
  for (const auto& entry : hud->currentListing) choice.push_back(Text(entry->lbName));
  EXPECT_EQ(choice, (std::vector<std::string>{"Sans arme", "Pistolet", "Uzi"}));
  hud->StartPlayGame();
  std::vector<std::string> centre;
  // Samples the centre text over 360 frames and stores it only when it differs from the last one,
  // so a text that stays up for many frames is one entry. The search afterwards needs the word
  // somewhere in that sequence, not at a fixed frame.
  for (int i = 0; i < 60 * 6; ++i) {
    Frames(1);
    if (centre.empty() || centre.back() != Text(hud->lbTime)) centre.push_back(Text(hud->lbTime));
  }
  EXPECT_NE(std::find(centre.begin(), centre.end(), "Combat\u00a0!"), centre.end()) << "the countdown ends in French";
  EXPECT_EQ(Text(hud->lbCLevel), "Niveau 1");
  EXPECT_EQ(Text(hud->lbName[0]), "Vous");
  EXPECT_EQ(Text(hud->lbName[1]), "Ennemi");
  hud->TogglePause();
  Frames(1);
  EXPECT_EQ(Text(ScreenKit::ButtonLabel(Find("Resume", hud->panelPause))), "Reprendre");
  // The second after this call gives the menu time to come back before the options are tapped.
  hud->ToMenu();
  Seconds(1.0f);
  OpenOptions();
  // The language is still French, index 1, from the first half of the test, so one tap moves it to
  // index 2.
  Tap("Language", Options()->Panel);  // Spanish
  Key(SDL_SCANCODE_ESCAPE);
  Tap("Shop", Menu()->outmenu);
  std::map<int, std::string> names;
  for (ShopItemPrefab* tile : Menu()->shopItem->currentListing) {
    // Keyed by weapon id, so the checks do not depend on tile order. An id without a tile reads as
    // an empty string from the map and fails its comparison.
    if (tile->weaponData) names[tile->weaponData->id] = Text(tile->lbName);
  }
  EXPECT_EQ(names[0], "Pistola");
  EXPECT_EQ(names[2], "Uzi");
  EXPECT_EQ(names[15], "Pistola\ndorada") << "in two lines on its tile";
}

// The shop keeps its tiles from one opening to the next; a language picked in between names
// every tile anew, in each language in turn (and back to the first).
TEST_F(OptionsAndMusicTest, TheShopsTilesSpeakTheLanguagePickedAfterTheyWereMade) {
  // A soft hyphen where a long word may break reads as the hyphen it becomes on a tile.
  auto named = [](const ShopItemPrefab& tile) {
    // Builds the expected name from the catalogue entry and the current language, independently of
    // what the tile shows. A tile with neither weapon nor outfit must hold a power-up, since that
    // pointer is read without a check.
    std::string name;
    if (tile.weaponData) {
      name = Texts::Content(Texts::WeaponKey(tile.weaponData->id), tile.weaponData->itemName);
    } else if (tile.outfitData) {
      name = Texts::Content(Texts::OutfitKey(tile.outfitData->id), tile.outfitData->name);
    } else {
      name = Texts::Content(Texts::PowerUpKey(static_cast<int>(tile.powerUpData->type)), tile.powerUpData->itemName);
    }
    // Two bytes are replaced because U+00AD takes two in UTF-8; replacing one would leave a broken
    // character behind.
    for (size_t at = name.find("\u00ad"); at != std::string::npos; at = name.find("\u00ad")) name.replace(at, 2, "-");
    return name;
  };
  auto oneLine = [](std::string text) {
    // Broken at a space, or after a hyphen ("Lance-\ngrenades").
    for (size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at)) {
      // "Lance-\ngrenades" becomes "Lance-grenades", while "Pistola\ndorada" becomes "Pistola
      // dorada". In both branches the line break at this index is gone, so the next search can
      // start from the same place.
      if (at > 0 && text[at - 1] == '-') {
        text.erase(at, 1);
      } else {
        text[at] = ' ';
      }
    }
    return text;
  };
  ShopItemUI* shop = Menu()->shopItem;
  // Four rounds over three languages: 0, 1, 2 and 0 again, so the last round checks tiles that
  // have already been through the others.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE("language " + std::to_string(PersistenData::Language()));
    Tap("Shop", Menu()->outmenu);
    ASSERT_TRUE(shop->IsOpen());
    // As it opens (on the weapons, where it was left), then each list; the weapons last, so
    // the next opening finds them kept.
    for (const char* tab : {"", "shop.outfits", "shop.powerups", "shop.weapons"}) {
      SCOPED_TRACE(tab);
      // The empty entry taps nothing. From the second round on it therefore checks the weapon
      // tiles as the shop kept them, made before the latest language change.
      if (*tab) Tap(tab, shop->Panel);
      ASSERT_FALSE(shop->currentListing.empty());
      for (ShopItemPrefab* tile : shop->currentListing) EXPECT_EQ(oneLine(Text(tile->lbName)), named(*tile));
      EXPECT_EQ(oneLine(Text(shop->lbName)), oneLine(Text(shop->currentListing[0]->lbName))) << "the details of the first item";
    }
    Tap("Back", shop->Panel);
    OpenOptions();
    Tap("Language", Options()->Panel);
    Key(SDL_SCANCODE_ESCAPE);
  }
}

TEST_F(OptionsAndMusicTest, ScreenShakeOffStillsTheCameraAndTouchControlsNeverHideThePad) {
  auto* shaker = scene->FindObjectOfType<CameraShakeController>();
  ASSERT_NE(shaker, nullptr);
  // The scale is read from the running controller, so the test can later demand the same value
  // back without fixing a number here.
  float on = shaker->shakeScale;
  ASSERT_GT(on, 0);
  OpenOptions();
  Tap("options.shake", Options()->Panel);
  // The shaker has taken up the new setting by the next frame.
  Frames(1);
  EXPECT_EQ(shaker->shakeScale, 0);
  Tap("Controls", Options()->Panel);  // Always
  EXPECT_EQ(Text(Options()->lbControls), "Always");
  Tap("Controls", Options()->Panel);  // Never
  EXPECT_EQ(Text(Options()->lbControls), "Never");
  Key(SDL_SCANCODE_ESCAPE);
  Menu()->Play();
  Seconds(3.0f);
  auto* fade = game->playerController->GetComponent<TouchControlsFade>();
  ASSERT_FALSE(fade->faded.empty());
  for (engine::Widget* w : fade->faded) EXPECT_EQ(w->alpha, 0);
  // An alpha of 0 does not prove that a control ignores touches, so the colliders of the faded
  // widgets and their children are checked too. One enabled collider is enough to set the flag.
  bool touchable = false;
  for (engine::Widget* w : fade->faded)
    for (engine::Widget* part : w->gameObject->GetComponentsInChildren<engine::Widget>()) touchable |= part->ColliderEnabled();
  EXPECT_FALSE(touchable) << "hidden controls take no touches";
  // Written straight to the preferences during the fight, with no options screen open: the shaker
  // and the fade must notice the change by themselves. For the touch controls, 0 is the automatic
  // mode.
  engine::Prefs::SetInt(OptionsUI::kTouchControlsKey, 0);
  engine::Prefs::SetInt(OptionsUI::kScreenShakeKey, 1);
  Seconds(1.0f);
  EXPECT_EQ(shaker->shakeScale, on);
  for (engine::Widget* w : fade->faded) EXPECT_EQ(w->alpha, 0) << "auto: faded after the keys pressed above";
  // A finger on the screen brings them back, touchable again.
  for (Uint32 type : {SDL_FINGERDOWN, SDL_FINGERUP}) {
    // Down and up share one finger id, so the second event ends the touch that the first began.
    // Each gets a frame of its own, and 0.5 by 0.5 is the middle of the screen.
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = 9;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    input->Inject(e);
    Frames(1);
  }
  Seconds(1.0f);
  for (engine::Widget* w : fade->faded) EXPECT_GT(w->alpha, 0.9f);
  touchable = false;
  for (engine::Widget* w : fade->faded)
    for (engine::Widget* part : w->gameObject->GetComponentsInChildren<engine::Widget>()) touchable |= part->ColliderEnabled();
  EXPECT_TRUE(touchable);
}

// The music box over the silent backend, which counts a track as playing for its length.
class MusicTest : public OptionsAndMusicTest {
 protected:
  // The audio system is created before the base fixture builds the scene and released after that
  // fixture is torn down, so it outlives the components that may use it.
  void SetUp() override {
    audio = std::make_unique<engine::AudioSystem>(engine::AudioSystem::Output::Silent);
    OptionsAndMusicTest::SetUp();
  }
  void TearDown() override {
    OptionsAndMusicTest::TearDown();
    audio.reset();
  }
  // The three clips of one second each are added before the first frame, so the box already has
  // its list when that frame runs.
  MusicBox* MakeBox() {
    auto* box = scene->CreateObject("Test music")->AddComponent<MusicBox>();
    for (int i = 0; i < 3; ++i) box->clips.push_back(MakeTestClip("track" + std::to_string(i), 1.0f));
    Frames(1);
    return box;
  }
  bool Playing() { return audio->IsMusicPlaying(); }
  std::unique_ptr<engine::AudioSystem> audio;
};

TEST_F(MusicTest, TracksFollowOneAnotherInOrderAndTheSwitchStopsAndStartsThem) {
  MusicBox* box = MakeBox();
  ASSERT_TRUE(Playing());
  // The box may start on any track, so the test compares with the clip at currentIndex and counts
  // on from there: starting at 2, the next are 0 and 1.
  EXPECT_EQ(audio->CurrentMusic(), box->clips[static_cast<size_t>(box->currentIndex)].get());
  EXPECT_EQ(audio->MusicVolume(), MusicBox::kVolume);
  int first = box->currentIndex;
  // The extra tenth keeps the checks clear of the track boundaries: they fall at about 1.1 and 2.1
  // seconds, just inside the second and third tracks.
  Seconds(1.1f);
  EXPECT_EQ(box->currentIndex, (first + 1) % 3);
  Seconds(1.0f);
  EXPECT_EQ(box->currentIndex, (first + 2) % 3);
  OpenOptions();
  Tap("options.music", Options()->Panel);
  EXPECT_FALSE(Playing()) << "off stops the track at once";
  // Three seconds is longer than any one track, so a box that still moved on to the next one would
  // be caught.
  Seconds(3.0f);
  EXPECT_FALSE(Playing()) << "and nothing starts while off";
  Tap("options.music", Options()->Panel);
  EXPECT_TRUE(Playing());
}

TEST_F(MusicTest, WithMusicOffAtStartNothingPlaysUntilTheSwitchIsTurnedOn) {
  // Set before the box exists, so its first frame already finds the music off. Later the setting
  // is changed without the options screen, and one frame is enough for the box to start.
  PersistenData::SetMusic(false);
  MakeBox();
  Seconds(2.0f);
  EXPECT_FALSE(Playing());
  PersistenData::SetMusic(true);
  Frames(1);
  EXPECT_TRUE(Playing());
}

}  // namespace
