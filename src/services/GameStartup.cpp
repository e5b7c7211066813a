/*
 * Assembles the playable scene from the content folder and the settings, and returns its Game.
 * Build loads the physics, match and catalogue data first, then creates the services, camera and
 * UI root, and then a Game object that stays inactive while it is given its data, screens and
 * controls. The store and ad providers are created before that object is activated, which is the
 * last step. Much of the order matters, as later steps use objects made by earlier ones.
 */
#include "services/GameStartup.h"

#include "character/Controller.h"
#include "character/PlayerControls.h"
#include "character/CameraRestSpring.h"
#include "character/CameraShakeController.h"
#include "character/StickmanTemplate.h"
#include "combat/AutoplayPilot.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentNode.h"
#include "engine/render/Camera.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UIRoot.h"
#include "match/ArenaLibrary.h"
#include "match/BackgroundView.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "progression/Catalogue.h"
#include "progression/DailyMissionController.h"
#include "progression/PrefKeys.h"
#include "progression/Storage.h"
#include "services/AdNetworkManager.h"
#include "services/DesktopAdProvider.h"
#include "services/DesktopStoreProvider.h"
#include "services/WatchVideoContinue.h"
#include "ui/BackpackUI.h"
#include "ui/MenuUI.h"
#include "ui/MenuVisualEffectController.h"
#include "ui/SaveWarning.h"
#include "ui/ShopCoinUI.h"

using engine::GameObject;
using engine::Scene;

namespace {

engine::Camera* BuildCamera(Scene& scene, const engine::ContentNode& cfg) {
  GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.SetPosition(cfg["position"].Vec3());
  // Looks along +X, so the picture spans the Y and Z axes and the orthographic camera shows no
  // change of size with X.
  cam->transform.SetRotation(engine::Quaternion::LookRotation({1, 0, 0}));
  auto* camera = cam->AddComponent<engine::Camera>();
  camera->orthographicSize = cfg["orthographicSize"].Positive();
  // The shake kicks the camera's own body; the spring holds it near its rest point.
  auto* body = cam->AddComponent<engine::Rigidbody>();
  // With gravity on, the camera's body would be pulled down against the spring.
  body->useGravity = false;
  cam->AddComponent<CameraRestSpring>();
  cam->AddComponent<CameraShakeController>();
  return camera;
}

}  // namespace

Game* GameStartup::Build(Scene& scene, const Settings& settings) {
  const std::string& content = settings.contentDir;
  // Runs ahead of the creation of any object or component in this method.
  PrefKeys::MarkEconomyKeysDurable();
  engine::Physics::LoadLayerCollision(engine::ContentNode::Load(content + "/physics.json"));
  engine::ContentNode match = engine::ContentNode::Load(content + "/match.json");

  Catalogue catalogue = Catalogue::Load(content);
  GameObject* services = scene.CreateObject("Services");
  // The storage is filled as soon as it is added, before the screens and the Game that follow are
  // created.
  catalogue.FillStorage(*services->AddComponent<Storage>());
  services->AddComponent<AdNetworkManager>();
  std::vector<const engine::Template*> arenas = ArenaLibrary::Load(content);
  const engine::Template* stickman = StickmanTemplate::Register(content, settings.sounds);

  engine::Camera* camera = BuildCamera(scene, match["camera"]);
  GameObject* ui = scene.CreateObject("UI Root");
  ui->AddComponent<engine::UIRoot>();
  engine::UILayout layout(scene);

  // The director wakes once everything it refers to is in place.
  GameObject* director = scene.CreateObject("Game");
  director->SetActive(false);
  auto* game = director->AddComponent<Game>();
  game->playerPrefab = stickman;
  game->mapPrefabs = arenas;
  game->weaponPool = catalogue.weaponTemplates;
  // The second argument is the value used when match.json leaves the key out: computer players
  // allowed here, and 18 for reDropTime.
  game->AllowComputer = match.Bool("allowComputer", true);
  game->reDropTime = match.Float("reDropTime", 18);
  game->developerKeys = settings.developerKeys;
  engine::ContentNode colors = match["playerColors"];
  // The loop below reads exactly four entries, one for each player slot, so a list of three or
  // five is rejected before it starts.
  if (colors.Size() != 4) colors.Fail("must list four slot colours");
  for (size_t i = 0; i < 4; ++i) game->playerColors[i] = colors[i].ColorValue();
  engine::ContentNode spawns = match["weaponSpawns"];
  // The game keeps transforms rather than positions, so each entry becomes a scene object of its
  // own: three positions make "Weapon drop 0" to "Weapon drop 2", and an empty list leaves
  // weaponSpawns empty.
  for (size_t i = 0; i < spawns.Size(); ++i) {
    GameObject* point = scene.CreateObject("Weapon drop " + std::to_string(i));
    point->transform.SetPosition(spawns[i].Vec3());
    game->weaponSpawns.push_back(&point->transform);
  }

  auto* background = director->AddComponent<BackgroundView>();
  background->bgSprites = settings.backgrounds;
  game->mapBackground = background;
  game->dailyMission = director->AddComponent<DailyMissionController>();
  game->backpackUI = director->AddComponent<BackpackUI>();
  // Placed on an object of its own, so unlike the components added to the director it is not held
  // inactive until the end.
  game->visualEffect = scene.CreateObject("Menu backdrop")->AddComponent<MenuVisualEffectController>();

  engine::Transform* root = &ui->transform;
  // The screens receive the Game while it is still inactive, so their Create methods can keep the
  // pointer but can't count on anything the Game sets up when it wakes.
  game->menuUI = MenuUI::Create(layout, root, game);
  game->ingameUI = IngameUI::Create(layout, root, game);
  game->playerController = PlayerControls::Build(layout, root, content);
  game->damageDisplay = PlayerControls::BuildDamageDisplay(layout, root, camera, content);
  game->watchToContinue = WatchVideoContinue::Create(layout, root, game);
  game->shopcoin = ShopCoinUI::Create(layout, root);
  SaveWarning::Create(layout, root);
  // Both providers register themselves, with PurchaseService and AdService, inside Create, so the
  // returned pointers aren't needed here.
  DesktopStoreProvider::Create(layout, root);
  DesktopAdProvider::Create(layout, root);
  if (settings.autoplay) {
    // The pilot goes on the object of the player's controls, so this has to come after
    // playerController is assigned.
    auto* pilot = game->playerController->gameObject->AddComponent<AutoplayPilot>();
    pilot->controller = game->playerController;
  }
  // A new reference that the Game needs on waking has to be assigned above this line.
  director->SetActive(true);
  return game;
}
