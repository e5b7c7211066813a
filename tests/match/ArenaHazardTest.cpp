// The hazards of the content arenas: where they are, what a player sees of them, and that they
// spare the spawn points; and the start-up's word on a broken hazard entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "combat/Laser.h"
#include "combat/LaserTurret.h"
#include "combat/TouchMeAndTakeDamage.h"
#include "combat/TurnInPlane.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ContentError.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Screen.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/Widget.h"
#include "match/ArenaLibrary.h"
#include "match/Game.h"
#include "match/IngameUI.h"
#include "match/Map.h"
#include "support/GameSceneFixture.h"
#include "support/ScreenBoxes.h"
#include "support/SceneFixture.h"
#include "ui/MenuUI.h"

using engine::Vector3;

namespace {

constexpr float kFighterHeight = 1.8f;  // world units from the feet to the top of the head
// Half the room a fighter takes along z. The beam test adds 0.3 to it, so a beam must pass more
// than 0.65 from the line between feet and head.
constexpr float kHalfWidth = 0.35f;

using Box = testing_support::ScreenBox;

// Distance between the segments ab and cd, both in the play plane (y, z).
float SegmentDistance(Vector3 a, Vector3 b, Vector3 c, Vector3 d) {
  // Projects p onto the segment and clamps the result to its ends. A segment of zero length gets t
  // = 0, which avoids dividing by zero and measures to its one point.
  auto pointToSegment = [](Vector3 p, Vector3 s0, Vector3 s1) {
    Vector3 e = s1 - s0;
    float t = e.SqrMagnitude() > 0 ? std::clamp(Vector3::Dot(p - s0, e) / e.SqrMagnitude(), 0.0f, 1.0f) : 0.0f;
    return (p - (s0 + e * t)).Magnitude();
  };
  // The sign tells on which side of the line from o to p the point q lies; x plays no part.
  auto cross = [](Vector3 o, Vector3 p, Vector3 q) { return (p.y - o.y) * (q.z - o.z) - (p.z - o.z) * (q.y - o.y); };
  float d1 = cross(a, b, c), d2 = cross(a, b, d), d3 = cross(c, d, a), d4 = cross(c, d, b);
  // The segments cross when each one has the other's ends on opposite sides. If they don't, the
  // shortest gap starts at an end of one of them, so four point distances are enough. A beam
  // straight down at z = 0 and a fighter standing at z = 2 give 2.
  if (((d1 > 0) != (d2 > 0)) && ((d3 > 0) != (d4 > 0))) return 0.0f;
  return std::min({pointToSegment(a, c, d), pointToSegment(b, c, d), pointToSegment(c, a, b), pointToSegment(d, a, b)});
}

class ArenaHazardContentTest : public testing_support::SceneFixture {};

// Over each turret's whole sweep, the beam keeps clear of a fighter standing on any spawn point,
// and no damaging surface lies under or beside one: nobody is hurt while the countdown holds them.
TEST_F(ArenaHazardContentTest, HazardsSpareEverySpawnPointOverTheirWholeSweep) {
  // This world is a local variable that the scene only points to, hence the clean-up order at the
  // end of the test.
  engine::PhysicsWorld world;
  scene->AddSystem(&world);
  int withHazards = 0;
  std::set<std::string> kinds;
  for (const engine::Template* t : ArenaLibrary::Load(TUMBRA_CONTENT_DIR)) {
    SCOPED_TRACE(t->Name());
    engine::GameObject* root = t->Instantiate();
    Map* map = root->GetComponent<Map>();
    auto turrets = root->GetComponentsInChildren<LaserTurret>();
    auto lasers = root->GetComponentsInChildren<Laser>();
    auto surfaces = root->GetComponentsInChildren<TouchMeAndTakeDamage>();
    // Adds a bool, so an arena counts once however many hazards it has.
    withHazards += !turrets.empty() || !lasers.empty() || !surfaces.empty();
    if (!turrets.empty()) kinds.insert("turret");
    if (!lasers.empty()) kinds.insert("laser");
    if (!surfaces.empty()) kinds.insert("surface");
    for (LaserTurret* turret : turrets) {
      auto* turn = turret->GetComponent<TurnInPlane>();
      float from = turn ? turn->from : 0.0f, to = turn ? turn->to : 0.0f;  // a still turret: once
      // The small tolerance keeps the last angle in the sweep when the float sum lands just above
      // it. A sweep from -120 to -60 tries 121 angles.
      for (float angle = from; angle <= to + 1e-3f; angle += 0.5f) {
        if (turn) turn->SetAngle(angle);
        // No frames run in this test, so Update is called by hand after the angle is set; the hit,
        // the ray and the beam's end read below must belong to this angle.
        turret->Update();
        ASSERT_TRUE(turret->hit) << "the beam lands on the arena at " << angle;
        for (size_t i = 0; i < map->spawnPosition.size(); ++i) {
          Vector3 feet = map->spawnPosition[i]->Position();
          float gap = SegmentDistance(turret->ray.origin, turret->endLaser->Position(), feet,
                                      feet + Vector3(0, kFighterHeight, 0));
          EXPECT_GT(gap, kHalfWidth + 0.3f) << "the beam at " << angle << " passes spawn point " << i;
        }
      }
    }
    for (TouchMeAndTakeDamage* s : surfaces) {
      auto* box = s->GetComponent<engine::BoxCollider>();
      Vector3 c = s->transform->Position();
      EXPECT_GE(s->damage, 1.0f);
      for (size_t i = 0; i < map->spawnPosition.size(); ++i) {
        Vector3 feet = map->spawnPosition[i]->Position();
        // Gap along z from the spawn point to the surface's nearer edge, negative when the point
        // is over it. A surface 2 long at z = 4 leaves 1.5 to a spawn point at z = 6.5. Height is
        // ignored, so a surface on another level counts too.
        float apart = std::abs(feet.z - c.z) - box->size.z * 0.5f;
        EXPECT_GT(apart, 1.0f) << s->gameObject->name << " reaches spawn point " << i;
      }
    }
  }
  // Without these two minimums the loops above would also pass on content that had lost its
  // hazards.
  EXPECT_GE(withHazards, 4);
  EXPECT_EQ(kinds, (std::set<std::string>{"turret", "laser", "surface"}));
  // The objects go first, while the world they were made in is still there; then the scene lets go
  // of the world before it leaves scope.
  scene->DestroyAllImmediate();
  scene->RemoveSystem(&world);
}

// Writes a small content folder for each row with one thing wrong in it, and expects the load to
// stop with an error that names that field and the file it is in.
TEST_F(ArenaHazardContentTest, BrokenHazardEntryNamesTheFileAndField) {
  namespace fs = std::filesystem;
  // The process id keeps test processes that run at the same time out of each other's folder.
  fs::path dir = fs::temp_directory_path() / ("tumbra-hazards-" + std::to_string(getpid()));
  fs::create_directories(dir / "arenas");
  std::ofstream(dir / "arenas/index.json") << R"({"arenas": ["a.json"]})";
  // The shipped kinds serve the rows that break the arena file, so that the hazard entry is the
  // only thing wrong there.
  const std::string kinds = [] {
    std::ifstream in(std::string(TUMBRA_CONTENT_DIR) + "/arenas/hazards.json");
    return std::string(std::istreambuf_iterator<char>(in), {});
  }();
  struct Row {
    const char* file;
    const char* field;
    const char* hazard;
    std::string kindsFile;
  };
  const char* turret = R"({"kind": "laserTurret", "name": "T", "center": [0,5,0], "angle": -90, "maxLaserDistance": 10})";
  std::string brokenKinds = kinds;
  // The searched text is 11 characters long and only its first occurrence changes, which has to be
  // the laserTurret's for the row below to hold. If the shipped damage no longer starts with 3,
  // find returns npos and replace throws, so the test fails here.
  brokenKinds.replace(brokenKinds.find("\"damage\": 3"), 11, "\"damage\": -3");
  // In the first turn row "to" (-120) lies below "from" (-60). In the second the limits are in
  // order, but the angle 0 lies outside -120 to -60, and "from" is the field named. The last row
  // leaves the whole laserTurret entry out, so the error names the entry and no member of it.
  const Row rows[] = {
      {"a.json", "hazards[0].kind", R"({"kind": "saw", "name": "S", "center": [0,0,0]})", kinds},
      {"a.json", "hazards[0].maxLaserDistance", R"({"kind": "laser", "name": "L", "center": [0,0,0], "angle": 0})", kinds},
      {"a.json", "hazards[0].maxLaserDistance",
       R"({"kind": "laser", "name": "L", "center": [0,0,0], "angle": 0, "maxLaserDistance": 0})", kinds},
      {"a.json", "hazards[0].turn.to",
       R"({"kind": "laserTurret", "name": "T", "center": [0,5,0], "angle": -90, "maxLaserDistance": 10,
           "turn": {"speed": 10, "from": -60, "to": -120}})", kinds},
      {"a.json", "hazards[0].turn.from",
       R"({"kind": "laserTurret", "name": "T", "center": [0,5,0], "angle": 0, "maxLaserDistance": 10,
           "turn": {"speed": 10, "from": -120, "to": -60}})", kinds},
      {"a.json", "hazards[0].look",
       R"({"kind": "damagingSurface", "name": "D", "center": [0,0,0], "size": [2,0.1,2], "look": "lava"})", kinds},
      {"a.json", "hazards[0].damage",
       R"({"kind": "damagingSurface", "name": "D", "center": [0,0,0], "size": [2,0.1,2], "look": "spikes", "damage": 0})", kinds},
      {"a.json", "hazards[0].size",
       R"({"kind": "damagingSurface", "name": "D", "center": [0,0,0], "look": "spikes"})", kinds},
      {"hazards.json", "laserTurret.damage", turret, brokenKinds},
      {"hazards.json", "laserTurret", turret, R"({"beam": {"width": 0.1, "color": "#ffffff", "glowWidth": 0.3,
        "glowColor": "#ffffff", "endSize": 0.5, "endColor": "#ffffff"}})"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    // The temporary streams close at the end of their statements, so both files are complete
    // before Load reads them. Opening them anew also drops the previous row's text.
    std::ofstream(dir / "arenas/hazards.json") << row.kindsFile;
    std::ofstream(dir / "arenas/a.json")
        << R"({"id": 1, "name": "Broken", "backgroundID": 0, "slide": 0.8, "spawnPosition": [[0,0,0],[0,0,1],[0,0,2],[0,0,3]],
              "blocks": [], "props": [], "killZones": [], "hazards": [)"
        << row.hazard << "]}";
    try {
      ArenaLibrary::Load(dir.string());
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.Field(), row.field) << e.what();
      EXPECT_NE(std::string(e.what()).find(row.file), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

// What a player sees of each arena's hazards, at the countdown's end: every turret, emitter and
// damaging surface on the screen and clear of the HUD, the beams drawn, and every fighter still
// at full health after the slide-in and the countdown on their spawn points.
class ArenaHazardInGameTest : public testing_support::GameSceneFixture {
 protected:
  // The screen size is shared by the whole process and the test changes it, so the next test gets
  // 1280x720 back.
  void TearDown() override {
    GameSceneFixture::TearDown();
    engine::Screen::SetSize(1280, 720);
  }
  // Expects the screen size to be set and the camera to have settled on it, since the boxes are
  // measured through the current view.
  void CheckInSight(Map& map) {
    std::vector<Box> hud = testing_support::HudBoxes(*game);
    int drawn = 0;
    for (engine::SpriteRenderer* r : map.GetComponentsInChildren<engine::SpriteRenderer>()) {
      engine::GameObject* go = r->gameObject;
      bool hazard = go->GetComponent<LaserTurret>() || go->GetComponentInParent<Laser>() ||
                    go->GetComponentInParent<TouchMeAndTakeDamage>();
      // Sprites named "End" are neither checked nor counted in drawn.
      if (!hazard || go->name == "End") continue;
      Vector3 c = go->transform.Position();
      // The play plane is (y, z), so a sprite's width runs along z. One 2 wide and 0.5 high at y =
      // 1, z = 4 covers y 0.75 to 1.25 and z 3 to 5; rotation is not taken into account.
      Box box = testing_support::OnScreen(c - Vector3(0, r->size.y, r->size.x) * 0.5f, c + Vector3(0, r->size.y, r->size.x) * 0.5f);
      ++drawn;
      EXPECT_TRUE(box.Inside(engine::Screen::Width(), engine::Screen::Height())) << go->name << " is off the screen";
      for (const Box& control : hud) EXPECT_FALSE(box.Overlaps(control)) << go->name << " lies under the HUD";
    }
    bool hasHazard = !map.GetComponentsInChildren<LaserTurret>().empty() ||
                     !map.GetComponentsInChildren<TouchMeAndTakeDamage>().empty();
    // Guards against a pass in which no hazard sprite was found at all.
    if (hasHazard) {
      EXPECT_GT(drawn, 0);
    }
    for (auto* t : map.GetComponentsInChildren<LaserTurret>()) {
      EXPECT_GT((t->laserbeam->positions[1] - t->laserbeam->positions[0]).Magnitude(), 1.0f) << "the beam shows";
    }
  }
  void CheckUnhurt() {
    for (const auto& p : game->Players()) {
      auto* health = p->GetComponent<CharacterHealth>();
      EXPECT_EQ(health->currentHealth, health->maxHealth) << p->gameObject->name << " was hurt before the fight";
    }
  }
};

// Plays wave after wave, checks an arena the first time it comes up, then ends the wave by force,
// until each arena has been seen or 60 waves are over.
TEST_F(ArenaHazardInGameTest, EveryArenaShowsItsHazardsAndSparesTheCountdown) {
  Frames(2);
  game->Session().SetLevel(200);  // a level of many waves, each in the next arena of the rotation
  game->menuUI->Play();
  std::set<std::string> seen;
  for (int wave = 0; wave < 60 && seen.size() < game->mapPrefabs.size(); ++wave) {
    // Steps one frame at a time to stop as soon as the player has control. The limit of 600 turns
    // a countdown that never ends into a failure instead of a hang.
    for (int frame = 0; frame < 600 && (game->ChangingWave() || !game->playerController->canControl); ++frame) Frames(1);
    ASSERT_TRUE(game->playerController->canControl) << "the slide-in and the countdown are over";
    std::string arena = game->PlayingMap()->gameObject->name;
    if (seen.insert(arena).second) {
      SCOPED_TRACE(arena);
      // Has to come before the screen sizes: those run 4 times 1.5 seconds of open fight, in which
      // fighters may be hurt.
      CheckUnhurt();
      const struct {
        int w, h;
      } screens[] = {{1280, 720}, {1920, 1080}, {2400, 1080}, {1024, 768}};
      for (const auto& screen : screens) {
        engine::Screen::SetSize(screen.w, screen.h);
        Seconds(1.5f);  // the camera's spring settles on the new framing
        SCOPED_TRACE(std::to_string(screen.w) + "x" + std::to_string(screen.h));
        CheckInSight(*game->PlayingMap());
      }
    }
    // Fighters 1 to 3 take far more damage than they should survive, with fighter 0 passed as the
    // one who dealt it.
    for (int i = 1; i < 4; ++i) {
      game->Players()[static_cast<size_t>(i)]->GetComponent<CharacterHealth>()->TakeDamage(1000, game->Players()[0].get(), false);
    }
    Frames(1);
    // The wait at the top of the loop relies on this: if the change had not begun, it would end at
    // once in the same arena.
    ASSERT_TRUE(game->ChangingWave());
  }
  // Arenas are told apart by object name, so two sharing a name would fail here as well.
  EXPECT_EQ(seen.size(), game->mapPrefabs.size()) << "every arena came up";
}

}  // namespace
