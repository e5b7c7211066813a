/*
 * Assembles a playable game in a scene from the JSON content: templates, camera, director, HUD,
 * menu, services and local versus. Build drives it, and the helpers each make one part and wire it
 * to parts that already exist, so the order of its calls matters. Content and templates come
 * first, then the director with its object switched off, then the screens that refer to it, and
 * waking the director comes last. The parts are joined by raw pointers and by lambdas that outlive
 * Build, so these must not refer to Build's locals, such as the catalogue.
 */
#include "startup/GameStartup.h"

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>

#include "art/BackgroundCount.h"
#include "character/Controller.h"
#include "character/DontDestroyOnLoadThis.h"
#include "character/GameActions.h"
#include "character/PlayerControls.h"
#include "character/CameraRestSpring.h"
#include "character/CameraShakeController.h"
#include "character/TouchControlsFade.h"
#include "character/StickmanLayers.h"
#include "character/StickmanTemplate.h"
#include "character/CharacterInformation.h"
#include "combat/AutoplayPilot.h"
#include "combat/FighterTemplate.h"
#include "combat/ProjectileTemplates.h"
#include "combat/Weapon.h"
#include "combat/WeaponCatalogue.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentNode.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/SdlLinkOpener.h"
#include "engine/render/Camera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UIRoot.h"
#include "match/ArenaFraming.h"
#include "match/ArenaLibrary.h"
#include "match/BackgroundView.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/PickupSpawner.h"
#include "progression/Catalogue.h"
#include "progression/DailyMissionController.h"
#include "progression/PersistenData.h"
#include "progression/PrefKeys.h"
#include "progression/Storage.h"
#include "services/AdNetworkManager.h"
#include "services/DesktopAdNetworkSdk.h"
#include "services/DesktopAdOverlay.h"
#include "services/DesktopAdProvider.h"
#include "services/DesktopPackages.h"
#include "services/DesktopShareSheet.h"
#include "services/DesktopStoreProvider.h"
#include "services/GOSO.h"
#include "services/ServiceSettings.h"
#include "services/WatchVideoContinue.h"
#include "services/init.h"
#include "engine/widgets/FocusNavigator.h"
#include "engine/widgets/FocusScope.h"
#include "match/Map.h"
#include "progression/CoinShop.h"
#include "progression/DailyRewardTable.h"
#include "ui/BackpackUI.h"
#include "ui/DailyMissionUI.h"
#include "ui/DailyRewardUI.h"
#include "ui/MenuRules.h"
#include "ui/MenuUI.h"
#include "ui/MenuVisualEffectController.h"
#include "ui/MusicBox.h"
#include "ui/OfferPanel.h"
#include "ui/OptionsEffects.h"
#include "ui/OptionsUI.h"
#include "ui/QuitDialog.h"
#include "ui/SaveWarning.h"
#include "ui/ShopCoinUI.h"
#include "ui/ShopItemUI.h"
#include "ui/ScreenKit.h"
#include "ui/Texts.h"
#include "versus/JoinScreen.h"
#include "versus/VersusDevices.h"
#include "versus/VersusDirector.h"
#include "versus/VersusHud.h"

using engine::GameObject;
using engine::Scene;

namespace {

// The camera frames each arena between the HUD's top bars and its thumb controls.
void FrameArenas(engine::Camera& camera, const engine::ContentNode& cfg, Game& game) {
  // Measures the HUD and the thumb controls once, here, so both must be built and placed before
  // this runs; anchors added to them later do not change the room kept free.
  auto* framing = camera.gameObject->AddComponent<ArenaFraming>();
  framing->camera = &camera;
  framing->rest = camera.GetComponent<CameraRestSpring>();
  framing->homePosition = cfg["position"].Vec3();
  framing->homeSize = cfg["orthographicSize"].Positive();
  engine::ContentNode n = cfg["framing"];
  framing->fighterHeight = n["fighterHeight"].Positive();
  framing->margin = n["margin"].Float();
  std::vector<engine::UIAnchor*> hud = game.ingameUI->GetComponentsInChildren<engine::UIAnchor>(true);
  for (engine::UIAnchor* a : game.playerController->GetComponentsInChildren<engine::UIAnchor>(true)) hud.push_back(a);
  // One list serves both edges, the HUD's anchors and the thumb controls' together. The sign picks
  // the edge: -1 for the bottom, 1 for the top.
  framing->hudBottom = engine::UIAnchor::Reach(hud, -1.0f);
  framing->hudTop = engine::UIAnchor::Reach(hud, 1.0f);
  // The menu's backdrop raises this event too, which is why its makeArena applies its own framing
  // after raising it.
  game.OnArenaShown.Subscribe([framing](const Map* map) { framing->Show(map); });
}

// The spring and the shake controller must go on the camera's own object: FrameArenas and Build
// fetch them from there with GetComponent instead of being handed them.
engine::Camera* BuildCamera(Scene& scene, const engine::ContentNode& cfg) {
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.SetPosition(cfg["position"].Vec3());
  // The camera looks along +X, so the picture lies in the Y-Z plane. A sideways offset is
  // therefore a z value, as in the crate drop points that Build works out.
  cam->transform.SetRotation(engine::Quaternion::LookRotation({1, 0, 0}));
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = cfg["orthographicSize"].Positive();
  // The shake kicks the camera's own body; the spring holds it near its rest point.
  auto* body = cam->AddComponent<engine::Rigidbody>();
  // Gravity would pull steadily against the rest spring and leave the camera hanging below its
  // rest point.
  body->useGravity = false;
  engine::ContentNode spring = cfg["restSpring"];
  auto* rest = cam->AddComponent<CameraRestSpring>();
  rest->stiffness = spring["stiffness"].Positive();
  rest->damping = spring["damping"].Positive();
  engine::ContentNode kick = cfg["shake"];
  auto* shaker = cam->AddComponent<CameraShakeController>();
  shaker->shakeScale = kick["scale"].Positive();
  shaker->kickGain = kick["kickGain"].Positive();
  shaker->kickFade = kick["kickFade"].Positive();
  shaker->turnBackGain = kick["turnBackGain"].Positive();
  shaker->slowMotionDamping = kick["slowMotionDamping"].Positive();
  return camera;
}

// Reads the quick play numbers, then tries the two growing curves at the level cap, so that an
// impossible growth factor is reported while loading and not in the middle of a long run. The
// player's base health has no growth factor here and needs no such test.
QuickplayMode::Tuning ReadQuickplay(const engine::ContentNode& n) {
  QuickplayMode::Tuning q;
  q.startPoint = n["startPoint"].Positive();
  q.targetGrowth = n["targetGrowth"].Positive();
  q.killReward = n["killReward"].Positive();
  q.assistReward = n["assistReward"].Positive();
  q.enemyBaseHP = n["enemyBaseHP"].Positive();
  q.enemyHealthGrowth = n["enemyHealthGrowth"].Positive();
  q.playerBaseHP = n["playerBaseHP"].Positive();
  // The formulas stop growing at the cap; before it they must stay finite, or a level's target
  // could never be reached.
  auto atCap = [](float base, float growth) {
    // The largest value a curve can reach. A float ends near 3.4e38, so if the cap were 100, a
    // base of 100 with growth 2 gives about 1.3e32 and passes, while growth 3 passes 5e49 and
    // becomes infinite.
    return base * std::pow(growth, static_cast<float>(QuickplayMode::kFormulaLevelCap));
  };
  // The complaint is made on the growth factor's node, since the power dwarfs the base.
  if (!std::isfinite(atCap(q.startPoint, q.targetGrowth)))
    n["targetGrowth"].Fail("makes the target overflow before level " + std::to_string(QuickplayMode::kFormulaLevelCap));
  if (!std::isfinite(atCap(q.enemyBaseHP, q.enemyHealthGrowth)))
    n["enemyHealthGrowth"].Fail("makes enemy health overflow before level " +
                                std::to_string(QuickplayMode::kFormulaLevelCap));
  return q;
}

}  // namespace

// Depends on the match node alone and touches no scene, so it can run before any object exists.
// Values out of range are reported on the node they were read from.
Game::Tuning GameStartup::ReadTuning(const engine::ContentNode& match) {
  Game::Tuning t;
  engine::ContentNode wave = match["timing"];
  t.countdownStep = wave["countdownStep"].Positive();
  t.fightShown = wave["fightShown"].Positive();
  t.announceShown = wave["announceShown"].Positive();
  t.wonShown = wave["wonShown"].Positive();
  t.lostShown = wave["lostShown"].Positive();
  t.missionCheckDelay = wave["missionCheckDelay"].Positive();
  t.respawnOfferDelay = wave["respawnOfferDelay"].Positive();
  t.resultsDelay = wave["resultsDelay"].Positive();
  t.slowMotionSeconds = wave["slowMotionSeconds"].Positive();
  t.slowMotionScale = wave["slowMotionScale"].Positive();
  // The content gives rates and the game wants seconds per step: 50 steps a second become 1 / 50 =
  // 0.02 s. Positive guards the division against a zero rate.
  t.slowMotionStep = 1.0f / wave["slowMotionStepsPerSecond"].Positive();
  t.normalStep = 1.0f / wave["stepsPerSecond"].Positive();
  t.slideFrom = wave["slideFrom"].Vec3();
  engine::ContentNode slots = match["slots"];
  t.playerDamageShare = slots["playerDamageShare"].Positive();
  t.playerBarScale = slots["playerBarScale"].Positive();
  t.enemyBarScale = slots["enemyBarScale"].Positive();
  t.playerBarColor = slots["playerBarColor"].ColorValue();
  t.enemyBarColor = slots["enemyBarColor"].ColorValue();
  t.hudMarkerAlpha = slots["hudMarkerAlpha"].Positive();
  t.hudDeadAlpha = slots["hudDeadAlpha"].Positive();
  // The background is a zero-based index, so the upper bound is one less than the count: with 6
  // backgrounds, 0 to 5.
  t.menuBackground = match["menuBackground"].Int(0, kBackgroundCount - 1);
  // Bounded by the same ceiling as the levels of owned items, so a trial weapon cannot exceed what
  // upgrades can reach.
  t.trialWeaponLevel = match["trialWeaponLevel"].Int(0, PersistenData::kMaxItemLevel);
  t.runMissionSpeed = match["runMissionSpeed"].Positive();
  t.quickplay = ReadQuickplay(match["quickplay"]);
  engine::ContentNode taunts = match["taunts"];
  // The order of the list matters: WrittenTexts names each taunt's translation by the same index.
  for (size_t i = 0; i < taunts.Size(); ++i) t.taunts.push_back(taunts[i].String());
  if (t.taunts.empty()) taunts.Fail("must list at least one taunt");
  return t;
}

namespace {

// The spawner is added to the director's object, which is still switched off when Build calls
// this, so it is filled in before it wakes together with the Game.
PickupSpawner* BuildPickups(Scene& scene, GameObject& director, const engine::ContentNode& cfg,
                            const std::vector<const engine::Template*>& weapons) {
  auto* pickups = director.AddComponent<PickupSpawner>();
  pickups->weaponPool = weapons;
  pickups->reDropTime = cfg["reDropTime"].Positive();
  engine::ContentNode spawns = cfg["weaponSpawns"];
  for (size_t i = 0; i < spawns.Size(); ++i) {
    // The spawner keeps transforms, not positions, so each point needs an object. These belong to
    // the scene and not to an arena, and so serve whichever arena is up.
    GameObject* point = scene.CreateObject("Weapon drop " + std::to_string(i));
    point->transform.SetPosition(spawns[i].Vec3());
    pickups->weaponSpawns.push_back(&point->transform);
  }
  engine::ContentNode boxes = cfg["crates"];
  pickups->boxWaveChance = boxes["waveChance"].Float();
  pickups->boxFirstDelay = boxes["firstDelay"].Positive();
  pickups->boxEvery = boxes["every"].Positive();
  pickups->boxDropHeight = boxes["dropHeight"].Float();
  // Build reads this field again with the same bounds to give ArenaLibrary both ends of the
  // crates' line. Change the two together, or the arenas are loaded against a different span from
  // the one used in play.
  pickups->boxDropHalfWidth = boxes["dropHalfWidth"].Int(0, 1000);
  // Falling crates carry a fuse, so that a wave of them cannot pile up unexploded.
  pickups->explodingBox = engine::TemplateLibrary::Find(ProjectileTemplates::kFusedCrate);
  return pickups;
}

// The desktop's platform layers hold no state, so one of each serves every scene.
engine::SdlLinkOpener gLinkOpener;
DesktopPackages gPackages;

// The platform services on the object that lives for the whole run; their desktop stand-ins
// that draw (the fallback network's ads, the share dialog) go under the UI root.
void BuildServices(GameObject& services, const ServiceSettings& cfg, engine::UILayout& layout, engine::Transform* root,
                   bool headless) {
  auto* sdk = DesktopAdNetworkSdk::Create(layout, root);
  sdk->interstitialLoadSeconds = cfg.interstitialLoadSeconds;
  sdk->rewardedLoadSeconds = cfg.rewardedLoadSeconds;
  sdk->fill = cfg.fill;
  if (AdNetworkManager* net = services.GetComponent<AdNetworkManager>()) {
    net->sdk = sdk;
    net->sdkKey = cfg.sdkKey;
  }
  auto* goso = services.AddComponent<GOSO>();
  goso->url = cfg.storeUrl;
  goso->linkOpener = &gLinkOpener;
  auto* sheet = DesktopShareSheet::Create(layout, root, &gLinkOpener);
  // A headless run has nobody to answer a dialog.
  sheet->showDialog = !headless;
  goso->shareSheet = sheet;
  auto* starter = services.AddComponent<init>();
  // One object plays both parts. init does not own these pointers, and gPackages has static
  // storage, so it does not go away with the services object. They are read in init's Start, which
  // is why they can be set after the component is added.
  starter->mobileAds = &gPackages;
  starter->appServices = &gPackages;
}

#ifdef __ANDROID__
// Besides the Quit button, this decides in Build whether OptionsEffects treats the device as a
// phone.
constexpr bool kDesktop = false;
#else
constexpr bool kDesktop = true;  // a Quit button; a phone's app is closed by its system
#endif

// The menu's screens over their rules, each handing back to the menu when the player closes it.
void BuildMenuScreens(Game& game, MenuRules& rules, const Catalogue& catalogue, engine::UILayout& layout,
                      engine::Transform* root) {
  // The shops and rewards stay owned by MenuRules; the screens get plain pointers through get(),
  // so the rules must be built before this runs and must outlive the screens.
  MenuUI* menu = game.menuUI;
  menu->coinShop = rules.coinShop.get();
  menu->shopItem = ShopItemUI::Create(layout, root, rules.itemShop.get(), rules.coinShop.get());
  menu->options = OptionsUI::Create(layout, root);
  // Without daily missions the screen is still made, with no rows.
  int rows = game.dailyMission ? game.dailyMission->table.slots : 0;
  menu->achievements = DailyMissionUI::Create(layout, root, game.dailyMission, rows);
  const Economy& economy = catalogue.economy;
  // The economy must hold both bundles, as the shown price is read straight through what Bundle
  // returns. The panels keep it as text, and DescribeStoreProducts later takes the same text for
  // the store's question, so both places show one price.
  menu->StarterPack = OfferPanel::Create(layout, root, rules.coinShop.get(), CoinShop::kStarterPack, "menu.starter",
                                         "offer.starter.desc", economy.Bundle(CoinShop::kStarterPack)->shownPrice,
                                         "icon_gift");
  menu->SpecialOffer = OfferPanel::Create(layout, root, rules.coinShop.get(), CoinShop::kSpecialOffer, "menu.special",
                                          "offer.special.desc", economy.Bundle(CoinShop::kSpecialOffer)->shownPrice,
                                          "icon_ads_off");
  menu->dailyReward = DailyRewardUI::Create(layout, root, rules.dailyReward.get());
  // One coin shop screen is shared: the menu opens it as its own, and the game keeps a pointer to
  // it as well.
  game.shopcoin = ShopCoinUI::Create(layout, root, rules.coinShop.get(), catalogue.coinPacks);
  menu->shopCoin = game.shopcoin;
  menu->quitDialog = QuitDialog::Create(layout, root);
  // The screens are asked for after the pointers above are set, so that the new ones are among
  // them. A screen added to the menu later has to be created before this loop to lead back to the
  // menu.
  for (MenuScreen* screen : menu->Screens()) {
    if (screen == menu->quitDialog) continue;  // the menu behind it never left
    screen->OnClosed.Subscribe([&game] { game.LoadMenu(false); });
  }
  if (game.dailyMission) game.dailyMission->marker = menu->missionMarker;
}

// The demo fight behind the menu, on its own arena, framed like a match under the menu's title.
void BuildBackdrop(Game& game, const engine::ContentNode& cfg, const engine::Template* stickman,
                   const std::vector<const engine::Template*>& arenas) {
  // Relies on earlier steps of Build: FrameArenas for the framing it looks up, and
  // BuildMenuScreens for the panels it gathers at the end.
  MenuVisualEffectController* fx = game.visualEffect;
  fx->stickman = stickman;
  fx->firstLayer = StickmanLayers::kFirst;
  fx->demoHealth = cfg["health"].Positive();
  engine::ContentNode colors = cfg["colors"];
  // Each fighter slot needs its colour, so the count has to match exactly; Build holds the match's
  // own colours to the same rule.
  if (colors.Size() != StickmanLayers::kSlots) colors.Fail("must list four demo colours");
  for (size_t i = 0; i < colors.Size(); ++i) fx->playerColors.push_back(colors[i].ColorValue());
  int arenaId = cfg["arena"].Int();
  const engine::Template* arena = nullptr;
  // Peek reads the Map on the template itself, so no arena is created just to learn its id. The
  // loop does not stop at a match: if two arenas shared an id, the later one would be taken.
  for (const engine::Template* t : arenas) {
    if (const Map* m = t->Peek<Map>(); m && m->id == arenaId) arena = t;
  }
  if (!arena) cfg["arena"].Fail("names no arena");
  // The demo fighters stay under the menu's level label (and so under its title), with a little
  // room between.
  ArenaFraming* framing = game.gameObject->GetScene()->FindObjectOfType<ArenaFraming>();
  if (framing && game.menuUI->lbLevelOutMenu) {
    constexpr float kGap = 6;
    engine::Label* level = game.menuUI->lbLevelOutMenu;
    // The label's position is its middle, so 0.6 of the font size goes a little past its lower
    // edge before the gap is taken off. At y 200 with font size 40 the limit is 200 - 24 - 6 =
    // 170.
    framing->menuTop = level->transform->LocalPosition().y - level->fontSize * 0.6f - kGap;
  }
  // Kept and called later, so the template and the framing are captured by value as pointers. It
  // appends the arena's spawn points to the caller's list without clearing it, and hands the new
  // arena object back to the caller.
  fx->makeArena = [arena, &game, framing](std::vector<engine::Vector3>& spawns) {
    engine::GameObject* go = arena->Instantiate(engine::Vector3::Zero(), engine::Quaternion::Identity());
    auto* map = go->GetComponent<Map>();
    for (engine::Transform* t : map->spawnPosition) spawns.push_back(t->Position());
    // The event first, then the menu's framing: FrameArenas subscribed Show to this event, and in
    // the other order the match's framing would be applied last and the demo could rise behind the
    // title.
    game.OnArenaShown.Raise(map);
    if (framing) framing->ShowBehindMenu(map);
    return go;
  };
  // Needs the finished list of screens, so it has to follow BuildMenuScreens.
  for (MenuScreen* screen : game.menuUI->Screens()) fx->topPanel.push_back(screen->Panel);
}

// The English texts of the content that the languages may translate, by their keys (Texts).
std::map<std::string, std::string> WrittenTexts(const Catalogue& catalogue, const engine::ContentNode& match) {
  // The keys made here must be the ones used at lookup; DescribeStoreProducts, for one, asks for a
  // weapon's name by the same Texts::WeaponKey.
  std::map<std::string, std::string> written;
  for (const WeaponRecord& w : catalogue.weapons) written[Texts::WeaponKey(w.id)] = w.itemName;
  for (const OutfitData& o : catalogue.outfits) written[Texts::OutfitKey(o.id)] = o.name;
  for (const PowerUp& p : catalogue.powerUps) written[Texts::PowerUpKey(static_cast<int>(p.type))] = p.itemName;
  engine::ContentNode taunts = match["taunts"];
  // Taunts have no id, so their place in the list is the key: moving one in match.json moves it
  // onto another's translation.
  for (size_t i = 0; i < taunts.Size(); ++i) written[Texts::TauntKey(i)] = taunts[i].String();
  return written;
}

// The revival offer is built below the layer that knows the languages; its words follow the
// language from here.
void LocalizeRevival(WatchVideoContinue& offer) {
  // The widgets are found by the names WatchVideoContinue::Create gives them. If a name changes
  // there and not here, that widget is skipped without an error and keeps its English words.
  engine::Transform* panel = &offer.panel->transform;
  if (engine::Transform* title = panel->Find("Title")) ScreenKit::Localize(title->gameObject->GetComponent<engine::Label>(), "revival.title");
  const std::pair<const char*, const char*> buttons[] = {{"Watch", "revival.watch"}, {"No thanks", "revival.noThanks"}};
  for (const auto& [name, key] : buttons) {
    engine::Transform* t = panel->Find(name);
    auto* button = t ? t->gameObject->GetComponent<engine::Button>() : nullptr;
    if (engine::Label* label = ScreenKit::ButtonLabel(button)) {
      // Translations can be longer than the English, so the width is limited: the 320 wide "Watch"
      // button leaves its words 268.8, the 220 wide "No thanks" 184.8.
      label->maxWidth = button->size.x * 0.84f;  // as ScreenKit's own buttons leave room
      ScreenKit::Localize(label, key);
    }
  }
}

// The backpack of the weapons the player owns, drawn into the player's hands during a level.
void BuildBackpack(Game& game, engine::UILayout& layout, const std::vector<const engine::Template*>& weapons) {
  // Tiles are taken from the weapon templates, an id and a sprite name each, without creating a
  // weapon. There is one for each weapon template; which of them the player owns is not looked at
  // here.
  std::vector<std::pair<int, std::string>> tiles;
  for (const engine::Template* t : weapons) {
    if (const Weapon* w = t->Peek<Weapon>()) tiles.emplace_back(w->id, w->record.sprName);
  }
  // Beside the fight's HUD rather than in it: its panel opens over the arena only when asked,
  // so the framing of the arenas leaves no room for it.
  game.backpackUI = BackpackUI::Create(layout, &game.ingameUI->Panel->transform, tiles);
  game.backpackUI->shownWith = game.ingameUI->panelInplay;
  // Evaluated at each call, so the answer follows the fight: no drawing while dead, frozen or
  // after the level has ended. Slot 0 is the player's and can be empty, hence the null test.
  game.backpackUI->canDraw = [&game] {
    CharacterInformation* player = game.Players()[0].get();
    return player && player->isAlive && !player->freeze && !game.LevelEnded();
  };
  game.backpackUI->drawWeapon = [&game](int id) {
    // Tests the slot itself and does not count on canDraw having been asked just before. The
    // weapon comes at the level saved for it, looked up at the moment of drawing.
    if (game.pickups && game.Players()[0])
      game.pickups->SpawnWeapon(id, game.Players()[0].get(), engine::Vector3::Zero(), true, PersistenData::GetWeaponLevel(id));
  };
}

// The desktop store's dialog is built below the layer that knows the languages and the
// catalogue; from here it names what is bought, and what it costs, in the player's language.
void DescribeStoreProducts(DesktopStoreProvider& store, const Catalogue& catalogue, const MenuUI& menu) {
  // Runs after BuildMenuScreens, because the names and prices of the two offers are read from
  // their panels.
  engine::Transform* dialog = &store.Dialog()->transform;
  if (engine::Transform* title = dialog->Find("Title")) ScreenKit::Localize(title->gameObject->GetComponent<engine::Label>(), "store.title");
  for (const auto& [name, key] : {std::pair{"Buy", "store.buy"}, std::pair{"Cancel", "store.cancel"}}) {
    engine::Transform* t = dialog->Find(name);
    auto* button = t ? t->gameObject->GetComponent<engine::Button>() : nullptr;
    if (engine::Label* label = ScreenKit::ButtonLabel(button)) {
      label->maxWidth = button->size.x * 0.84f;
      ScreenKit::Localize(label, key);
    }
  }
  // Two decimals throughout, so 1.5 reads $1.50. snprintf is given the buffer's size, so an
  // absurdly large price is cut short instead of writing past the end.
  auto money = [](float price) {
    char text[32];
    std::snprintf(text, sizeof text, "$%.2f", static_cast<double>(price));
    return std::string(text);
  };
  // The name is a function, so it is looked up when the question is asked and follows a change of
  // language; the price is text fixed at startup.
  struct Named {
    std::function<std::string()> name;
    std::string price;
  };
  // Shared with the closure stored in the store below, which keeps the table alive after this
  // function returns.
  auto products = std::make_shared<std::map<std::string, Named>>();
  for (const WeaponRecord& w : catalogue.weapons) {
    // A weapon without a product id is not sold for money and gets no entry.
    if (w.sku.empty()) continue;
    // Copied because the lambda outlives Build, whose local catalogue holds the record.
    std::string key = Texts::WeaponKey(w.id), english = w.itemName;
    (*products)[w.sku] = {[key, english] { return Texts::Content(key, english); }, money(w.priceInapp)};
  }
  // The table is keyed by product id and filled with plain assignment, so if packs, weapons and
  // offers ever shared an id, the one entered last would be described.
  for (const InappCoinData& pack : catalogue.coinPacks) {
    std::string coins = std::to_string(pack.coin);
    (*products)[pack.sku] = {[coins] { return Texts::Format("store.coins", {coins}); }, money(pack.price)};
  }
  for (const OfferPanel* offer : {menu.StarterPack, menu.SpecialOffer}) {
    if (!offer) continue;
    // The offers keep a text key instead of a content name, so their English comes from the
    // language tables. Their price is already text and does not go through money.
    std::string key = offer->titleKey;
    (*products)[offer->sku] = {[key] { return Texts::Get(key); }, offer->price};
  }
  store.question = [products](const std::string& productName) {
    auto found = products->find(productName);
    // A product that is not in the table yields an empty question.
    if (found == products->end()) return std::string();
    return Texts::Format("store.question", {found->second.name(), found->second.price});
  };
}

// Keys and gamepads on every screen: the menu's own, and the HUD's pause and results.
void BuildFocus(Game& game, engine::GameObject& ui, const engine::ContentNode& cfg) {
  // Comes after the HUD and the revival offer are built, since it adds scopes to their panels.
  auto* nav = ui.AddComponent<engine::FocusNavigator>();
  nav->frameSprite = cfg["sprite"].String();
  nav->frameBorder = cfg["border"].Positive();
  nav->frameMargin = cfg["margin"].Float();
  auto* pause = game.ingameUI->panelPause->AddComponent<engine::FocusScope>();
  // Over the revival offer's keys as over its picture; Escape already resumes through the HUD.
  pause->priority = ScreenKit::kDialogDepth + 1;
  // The pre-game weapon choice: its tiles and its start button by keys too.
  if (game.ingameUI->panelSelectWeapon) game.ingameUI->panelSelectWeapon->AddComponent<engine::FocusScope>();
  auto* results = game.ingameUI->panelPostGame->AddComponent<engine::FocusScope>();
  IngameUI* hud = game.ingameUI;
  // The HUD pointer is copied into the lambda, which runs long after this function's local has
  // gone.
  results->onBack.Subscribe([hud] { hud->ToMenu(); });
  if (WatchVideoContinue* offer = game.watchToContinue; offer && offer->panel) {
    auto* revival = offer->panel->AddComponent<engine::FocusScope>();
    revival->priority = ScreenKit::kDialogDepth;
    // Back declines, once declining is offered.
    revival->onBack.Subscribe([offer] {
      // The button's own state serves as the rule: ShowPanel switches it off and Update switches
      // it on once noThanksLeft is reached, so Back cannot decline earlier than a touch could.
      if (offer->nothanksbutton && offer->nothanksbutton->ActiveInHierarchy()) offer->NoThanks();
    });
  }
}

// The desktop's stand-ins for the store's and the ad networks' own screens take the keys over
// whatever asked for them: Back cancels a purchase and closes an advertisement once it may be
// closed, and the shade behind each only catches touches.
void FocusOverlays(engine::Scene& scene, DesktopStoreProvider& store) {
  // Has to stay above the priorities used in BuildFocus, or the pause panel or the revival offer
  // would keep the keys while an overlay is up.
  constexpr int kOverlay = 200;
  auto shadeOnly = [](engine::Transform* t) {
    if (engine::Transform* shade = t->Find("Shade"))
      if (auto* b = shade->gameObject->GetComponent<engine::Button>()) b->focusable = false;
  };
  if (engine::Transform* confirm = store.transform->Find("Confirm")) {
    shadeOnly(confirm);
    auto* scope = confirm->gameObject->AddComponent<engine::FocusScope>();
    scope->priority = kOverlay;
    // The keys start on Cancel, so a confirm press carried over from the screen that asked does
    // not buy anything.
    if (engine::Transform* cancel = confirm->Find("Cancel")) scope->firstFocus = cancel->gameObject->GetComponent<engine::Button>();
    scope->onBack.Subscribe([&store] { store.Answer(false); });
  }
  // Finds the overlays that exist at this moment, so Build calls this after making the ad provider
  // and the services. One made later would get no scope.
  for (DesktopAdOverlay* ad : scene.FindObjectsOfType<DesktopAdOverlay>(true)) {
    engine::Transform* card = ad->transform->Find("Advertisement");
    if (!card) continue;
    shadeOnly(card);
    auto* scope = card->gameObject->AddComponent<engine::FocusScope>();
    scope->priority = kOverlay;
    engine::Transform* closeNode = card->Find("Close");
    engine::Button* close = closeNode ? closeNode->gameObject->GetComponent<engine::Button>() : nullptr;
    scope->firstFocus = close;
    scope->onBack.Subscribe([close] {
      // The button being shown and its collider being on together mean that closing is allowed.
      // Click then takes the same way as a touch, so there is one path for closing.
      if (close && close->gameObject->ActiveInHierarchy() && close->ColliderEnabled()) close->Click();
    });
  }
}

// Local versus beside quick play: its devices, director, HUD and join screen, opened from the menu.
void BuildVersus(Scene& scene, Game& game, const std::string& content, engine::UILayout& layout, engine::Transform* root,
                 bool autoplay) {
  GameObject* go = scene.CreateObject("Versus");
  go->SetActive(false);  // wakes with its bindings and tuning in place
  auto* devices = go->AddComponent<VersusDevices>();
  // The same file that Build reads for the single player's bindings; each reader takes its own
  // part into its own type.
  devices->bindings = VersusBindings::Load(content + "/input.json");
  auto* director = go->AddComponent<VersusDirector>();
  director->game = &game;
  director->devices = devices;
  director->tuning = VersusTuning::Read(engine::ContentNode::Load(content + "/versus.json"));
  director->autoplay = autoplay;
  director->hud = VersusHud::Create(layout, root);
  // The director and its HUD point at each other, so the second link can be made only once both
  // exist.
  director->hud->director = director;
  // The join screen is given the bindings, so they must be loaded before this line.
  JoinScreen* join = JoinScreen::Create(layout, root, devices->bindings);
  join->game = &game;
  join->director = director;
  join->devices = devices;
  game.menuUI->OnVersus.Subscribe([join] { join->Open(); });
  go->SetActive(true);
}

}  // namespace

// Returns the Game, which belongs to the scene through its object; the caller must not delete it.
// It is already awake when it is returned.
Game* GameStartup::Build(Scene& scene, const Settings& settings) {
  const std::string& content = settings.contentDir;
  // The keys are marked before anything below can save a value, so that even the first write
  // follows the rule for its kind.
  PrefKeys::MarkEconomyKeysDurable();
  PrefKeys::MarkProgressKeysDeferrable();
  // The collision table is in place before the first body is created.
  engine::Physics::LoadLayerCollision(engine::ContentNode::Load(content + "/physics.json"));
  engine::ContentNode match = engine::ContentNode::Load(content + "/match.json");
  engine::ActionMap bindings = GameActions::LoadBindings(content + "/input.json");
  ServiceSettings serviceSettings = ServiceSettings::Load(content + "/settings.json", settings.userSettingsFile);
  engine::ContentNode menuCfg = engine::ContentNode::Load(content + "/menu.json");
  // Without an input system the bindings are dropped. They are moved out, so the local must not be
  // read after this line.
  if (engine::InputSystem* input = engine::InputSystem::Current()) input->Actions() = std::move(bindings);

  Catalogue catalogue = Catalogue::Load(content);
  // The texts have to be loaded before any screen is made, since the screens and the Localize
  // helpers look their words up by key.
  Texts::Load(content, WrittenTexts(catalogue, match));
  GameObject* services = scene.CreateObject("Services");
  services->AddComponent<DontDestroyOnLoadThis>();  // the one object that lives for the whole run
  std::vector<const engine::Template*> weapons = WeaponCatalogue::Register(catalogue, content, settings.sounds);
  auto* storage = services->AddComponent<Storage>();
  catalogue.FillStorage(*storage);
  WeaponCatalogue::FillStorage(*storage, weapons);
  // Added early with the other lasting services; BuildServices gives it its network and key once
  // there is a UI to draw on.
  services->AddComponent<AdNetworkManager>();
  // Weapons and crates drop where match.json says, in whichever arena is up.
  std::vector<ArenaLibrary::SharedPlace> drops;
  engine::ContentNode dropPoints = match["pickups"]["weaponSpawns"];
  for (size_t i = 0; i < dropPoints.Size(); ++i) drops.push_back({dropPoints[i].Vec3(), dropPoints[i]});
  engine::ContentNode crates = match["pickups"]["crates"];
  // Crates fall anywhere along a line, so its two ends stand for the whole span: with height 12
  // and half width 8 they are (0, 12, -8) and (0, 12, 8).
  for (float side : {-1.0f, 1.0f}) {
    engine::Vector3 end{0, crates["dropHeight"].Float(), side * static_cast<float>(crates["dropHalfWidth"].Int(0, 1000))};
    drops.push_back({end, crates["dropHalfWidth"]});
  }
  std::vector<const engine::Template*> arenas = ArenaLibrary::Load(content, drops);
  const engine::Template* stickman = FighterTemplate::Register(content, settings.sounds);

  engine::Camera* camera = BuildCamera(scene, match["camera"]);
  GameObject* ui = scene.CreateObject("UI Root");
  ui->AddComponent<engine::UIRoot>();
  engine::UILayout layout(scene);

  // The director wakes once everything it refers to is in place.
  GameObject* director = scene.CreateObject("Game");
  director->SetActive(false);
  auto* game = director->AddComponent<Game>();
  game->tuning = ReadTuning(match);
  game->playerPrefab = stickman;
  game->mapPrefabs = arenas;
  game->AllowComputer = match["allowComputer"].Bool();
  game->developerKeys = settings.developerKeys;
  engine::ContentNode colors = match["playerColors"];
  // The loop below indexes the list by slot, so the count is checked before it.
  if (colors.Size() != StickmanLayers::kSlots) colors.Fail("must list four slot colours");
  for (size_t i = 0; i < game->playerColors.size(); ++i) game->playerColors[i] = colors[i].ColorValue();
  game->pickups = BuildPickups(scene, *director, match["pickups"], weapons);
  game->levelReward = std::make_unique<LevelReward>(catalogue.economy.levelReward);

  auto* background = director->AddComponent<BackgroundView>();
  background->bgSprites = settings.backgrounds;
  game->mapBackground = background;
  game->dailyMission = director->AddComponent<DailyMissionController>();
  game->dailyMission->table = MissionTable::Load(content);
  // An object of its own, not a part of the director, so the backdrop can be switched on and off
  // without touching the Game.
  game->visualEffect = scene.CreateObject("Menu backdrop")->AddComponent<MenuVisualEffectController>();
  // Linked here because the backdrop did not exist yet when BuildCamera made the shaker.
  if (auto* shaker = camera->GetComponent<CameraShakeController>()) shaker->menuVisualEffect = game->visualEffect->gameObject;

  engine::Transform* root = &ui->transform;
  game->menuUI = MenuUI::Create(layout, root, kDesktop);
  // The controls come before the HUD, which takes them as an argument, and both come before
  // FrameArenas, which measures them.
  game->playerController = PlayerControls::Build(layout, root, content);
  game->ingameUI = IngameUI::Create(layout, root, game->playerController);
  game->damageDisplay = PlayerControls::BuildDamageDisplay(layout, root, camera, content);
  FrameArenas(*camera, match["camera"], *game);
  // The power-up buttons step aside for keys and game controllers with the thumb controls.
  if (auto* fade = game->playerController->GetComponent<TouchControlsFade>()) {
    for (engine::Button* b : game->ingameUI->btPowerUp) fade->faded.push_back(b);
  }
  game->watchToContinue = WatchVideoContinue::Create(layout, root);
  LocalizeRevival(*game->watchToContinue);
  // Create leaves both times at zero. They are set here, well before the offer can be shown,
  // because ShowPanel copies timeTotal and the bar divides by it.
  game->watchToContinue->timeTotal = match["timing"]["revivalOfferSeconds"].Positive();
  game->watchToContinue->noThanksLeft = match["timing"]["noThanksLeft"].Positive();
  // On the UI root, so the rules outlive every screen that listens to them when the scene ends.
  auto* rules = ui->AddComponent<MenuRules>();
  // Creates the shops and rewards whose pointers the menu screens take in the next call.
  rules->Build(catalogue, DailyRewardTable::Load(content).rewards);
  BuildMenuScreens(*game, *rules, catalogue, layout, root);
  BuildBackdrop(*game, menuCfg["demo"], stickman, arenas);
  BuildBackpack(*game, layout, weapons);
  BuildFocus(*game, *ui, menuCfg["focus"]);
  if (auto* shaker = camera->GetComponent<CameraShakeController>()) {
    auto* effects = camera->gameObject->AddComponent<OptionsEffects>();
    effects->shaker = shaker;
    // Remembers the scale that BuildCamera read from the content, as the base for the player's
    // option, before anything else changes it.
    effects->shakeScale = shaker->shakeScale;
    effects->fade = game->playerController->GetComponent<TouchControlsFade>();
    effects->phone = !kDesktop;
  }
  auto* music = scene.CreateObject("Music")->AddComponent<MusicBox>();
  engine::ContentNode tracks = menuCfg["music"];
  // settings.music is a function the caller may leave empty; then no track is loaded and the music
  // box stays without clips.
  for (size_t i = 0; i < tracks.Size() && settings.music; ++i) {
    // A track that yields no clip is left out, so the list may be shorter than the one in
    // menu.json.
    if (auto clip = settings.music(tracks[i].String())) music->clips.push_back(std::move(clip));
  }
  SaveWarning::Create(layout, root);
  DesktopStoreProvider* desktopStore = DesktopStoreProvider::Create(layout, root);
  DescribeStoreProducts(*desktopStore, catalogue, *game->menuUI);
  DesktopAdProvider::Create(layout, root);
  BuildServices(*services, serviceSettings, layout, root, settings.headless);
  // Last of the overlay steps: the store's dialog and the advertisements it looks for were made
  // just above.
  FocusOverlays(scene, *desktopStore);
  BuildVersus(scene, *game, content, layout, root, settings.autoplay);
  // The pilot drives the same controller as the player's keys and thumb controls, so an unattended
  // run plays through the ordinary input path.
  if (settings.autoplay) {
    auto* pilot = game->playerController->gameObject->AddComponent<AutoplayPilot>();
    pilot->controller = game->playerController;
  }
  // Wakes the Game and the components beside it. Anything they need on waking must be set above
  // this line.
  director->SetActive(true);
  return game;
}
