/*
 * Checks the arena content by loading it through ArenaLibrary and looking at what comes back. The
 * shipped arenas are instantiated and measured, while a temporary folder holds one arena file that
 * is rewritten with a different fault for each row. Another test builds a small arena by hand to
 * see which bodies are held while it slides. The last one passes shared places from a second file
 * along with the arenas, and expects an error to blame the file that wrote the place.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"
#include "match/ArenaLibrary.h"
#include "match/Map.h"
#include "support/SceneFixture.h"

namespace {

class ArenaTest : public testing_support::SceneFixture {};

TEST_F(ArenaTest, ContentArenasAreCompleteAndVaried) {
  std::vector<const engine::Template*> arenas = ArenaLibrary::Load(TUMBRA_CONTENT_DIR);
  ASSERT_GE(arenas.size(), 6u);
  // Both sets gather values over all arenas and are judged after the loop: ids must end up as
  // large as the arena list, so two arenas sharing an id fail the test.
  std::set<int> groups, ids;
  int withBombs = 0;
  for (const engine::Template* t : arenas) {
    engine::GameObject* root = t->Instantiate();
    Map* map = root->GetComponent<Map>();
    ASSERT_NE(map, nullptr) << t->Name();
    EXPECT_EQ(map->spawnPosition.size(), 4u) << t->Name();
    EXPECT_NE(map->tweener, nullptr);
    groups.insert(map->backgroundID);
    ids.insert(map->id);
    std::set<std::string> zones;
    int ground = 0;
    float ceiling = 0.0f;
    // Wall tops are kept until all children have been seen, because the "Top" zone that gives the
    // ceiling may come after the walls.
    std::vector<std::pair<std::string, float>> wallTops;
    for (engine::Transform* child : root->transform.Children()) {
      engine::GameObject& go = *child->gameObject;
      const auto* box = go.GetComponent<engine::BoxCollider>();
      float top = box ? go.transform.Position().y + box->size.y * 0.5f : 0.0f;
      if (go.tag == "KillOnTouch") zones.insert(go.name);
      // The ceiling is the zone's lower face, the height where the deadly volume begins. A zone
      // centred at y 10 and 2 high has its top at 11 and gives a ceiling of 9.
      if (go.tag == "KillOnTouch" && go.name == "Top") ceiling = top - box->size.y;
      ground += go.tag == "Ground";
      // A wall is told from a floor by its shape: at most 1 deep along z and taller than it is
      // deep. A ground box of size [2,6,1] counts, one of [2,1,8] does not.
      if (go.tag == "Ground" && box && box->size.z <= 1.0f && box->size.y > box->size.z) wallTops.emplace_back(go.name, top);
    }
    // Comparing whole sets catches a missing zone as well as a misspelt or extra name.
    EXPECT_EQ(zones, (std::set<std::string>{"Left", "Right", "Top", "Bottom"})) << t->Name();
    // A wall with a top below the ceiling is a perch out of everyone's reach but a lucky climber's.
    for (const auto& [wall, top] : wallTops) EXPECT_GE(top, ceiling) << t->Name() << ": " << wall;
    EXPECT_GE(ground, 4) << t->Name() << ": floors, walls and platforms";
    for (engine::Rigidbody* b : root->GetComponentsInChildren<engine::Rigidbody>())
      withBombs += b->gameObject->name.find("Bomb") != std::string::npos;
  }
  EXPECT_EQ(ids.size(), arenas.size());
  EXPECT_GE(groups.size(), 3u);
  EXPECT_GE(withBombs, 1);
}

TEST_F(ArenaTest, SlideHoldsEveryBodyButTheLiveBombsCaseSensitively) {
  // The world is local to the test but the scene belongs to the fixture, so it has to be
  // unregistered before the test returns.
  engine::PhysicsWorld world;
  scene->AddSystem(&world);
  engine::GameObject* root = scene->CreateObject("Arena");
  Map* map = root->AddComponent<Map>();
  auto body = [&](const char* name) {
    engine::GameObject* go = scene->CreateObject(name, &root->transform);
    return go->AddComponent<engine::Rigidbody>();
  };
  engine::Rigidbody* crate = body("Crate");
  engine::Rigidbody* bomb = body("Bomb barrel");
  // Differs from the bomb above in the case of its first letter, which is enough for it to be held
  // like the crate.
  engine::Rigidbody* lower = body("bomb in lower case");
  map->PrepareToTween();
  EXPECT_TRUE(crate->isKinematic);
  EXPECT_FALSE(bomb->isKinematic);
  EXPECT_TRUE(lower->isKinematic);
  map->DoneTween();
  EXPECT_FALSE(crate->isKinematic);
  EXPECT_FALSE(lower->isKinematic);
  // The bodies go first, while their world is still registered and alive.
  scene->DestroyAllImmediate();
  scene->RemoveSystem(&world);
}

// Bounds shared by the rows about places: Bottom's upper face is at y -6, and the side zones'
// inner faces are at z 17 and -17. The text ends without a comma so that a row can append hazards.
#define ZONES                                                                                                      \
  R"("killZones": [{"name": "Bottom", "center": [0,-7,0], "size": [4,2,80]}, {"name": "Left", "center": [0,4,18], "size": [4,40,2]}, )" \
  R"({"name": "Right", "center": [0,4,-18], "size": [4,40,2]}])"

TEST_F(ArenaTest, BrokenArenaFileNamesTheFileAndField) {
  namespace fs = std::filesystem;
  // The process id keeps test runs going on at the same time out of each other's files.
  fs::path dir = fs::temp_directory_path() / ("tumbra-arenas-" + std::to_string(getpid()));
  fs::create_directories(dir / "arenas");
  // The index lists a single arena, so an error can only come from the file each row rewrites.
  std::ofstream(dir / "arenas/index.json") << R"({"arenas": ["a.json"]})";
  struct Row {
    const char* field;
    const char* slide;  // the member, or nothing when it is missing
    const char* spawns;
    const char* parts;
  };
  // The trailing comma belongs to the member, so a row with an empty slide still forms valid JSON.
  const char* slide = R"("slide": 0.8, )";
  const char* four = "[[0,0,0],[0,0,1],[0,0,2],[0,0,3]]";
  const char* none = R"("blocks": [], "props": [], "killZones": [])";
  // Each row names the field the error must report. A wrong number of spawns blames the whole
  // list, a bad place its own index. In the place rows z 60 lies past the side zone, y -9 is below
  // Bottom, z 3 misses a floor reaching only z 2.5, and y -2 is under a floor whose top is at 0.
  const Row rows[] = {
      {"slide", "", four, none},
      {"slide", R"("slide": 0, )", four, none},
      {"spawnPosition", slide, "[[0,0,0],[0,0,1],[0,0,2]]", none},
      {"blocks[0].size", slide, four,
       R"("blocks": [{"name": "Floor", "tag": "Ground", "center": [0,0,0], "size": [2,0,8]}], "props": [], "killZones": [])"},
      {"blocks[0].tag", slide, four,
       R"("blocks": [{"name": "Floor", "center": [0,0,0], "size": [2,1,8]}], "props": [], "killZones": [])"},
      {"props[0].mass", slide, four,
       R"("blocks": [], "props": [{"name": "Crate", "shape": "box", "center": [0,1,0], "size": [1,1,1], "mass": -1}], "killZones": [])"},
      {"props[0].size", slide, four,
       R"("blocks": [], "props": [{"name": "Crate", "shape": "box", "center": [0,1,0], "mass": 1}], "killZones": [])"},
      {"props[0].radius", slide, four,
       R"("blocks": [], "props": [{"name": "Barrel", "shape": "capsule", "center": [0,1,0], "size": [0,1,0], "mass": 1}], "killZones": [])"},
      {"killZones[0].size", slide, four,
       R"("blocks": [], "props": [], "killZones": [{"name": "Bottom", "center": [0,-7,0], "size": [4,-2,80]}])"},
      // Places a stickman could never fight from: outside the kill zones, or over no floor.
      {"spawnPosition[3]", slide, "[[0,0.3,0],[0,0.3,1],[0,0.3,2],[0,0.3,60]]", R"("blocks": [{"name": "Floor", "tag": "Ground", "center": [0,-0.5,0], "size": [2,1,30]}], )" R"("props": [], )" ZONES},
      {"spawnPosition[2]", slide, "[[0,0.3,0],[0,0.3,1],[0,-9,2],[0,0.3,3]]", R"("blocks": [{"name": "Floor", "tag": "Ground", "center": [0,-0.5,0], "size": [2,1,30]}], )" R"("props": [], )" ZONES},
      {"spawnPosition[0]", slide, "[[0,0.3,0],[0,0.3,1],[0,0.3,2],[0,0.3,3]]", R"("blocks": [], "props": [], )" ZONES},
      {"spawnPosition[3]", slide, "[[0,0.3,0],[0,0.3,1],[0,0.3,2],[0,0.3,3]]", R"("blocks": [{"name": "Floor", "tag": "Ground", "center": [0,-0.5,0], "size": [2,1,5]}], )" R"("props": [], )" ZONES},
      {"spawnPosition[1]", slide, "[[0,0.3,0],[0,-2,1],[0,0.3,2],[0,0.3,3]]", R"("blocks": [{"name": "Floor", "tag": "Ground", "center": [0,-0.5,0], "size": [2,1,30]}], )" R"("props": [], )" ZONES},
      {"hazards[0]", slide, "[[0,0.3,0],[0,0.3,1],[0,0.3,2],[0,0.3,3]]", R"("blocks": [{"name": "Floor", "tag": "Ground", "center": [0,-0.5,0], "size": [2,1,30]}], )" R"("props": [], )" ZONES
       R"(, "hazards": [{"kind": "laserTurret", "name": "Far turret", "center": [0, 4, 40], "angle": -90, "maxLaserDistance": 14, "turn": {"speed": 45, "from": -125, "to": -55}}])"},
  };
  // The last row lists a hazard, whose kind is defined in this file. Overwriting copes with a
  // folder left behind under the same process id.
  fs::copy_file(fs::path(TUMBRA_CONTENT_DIR) / "arenas/hazards.json", dir / "arenas/hazards.json", fs::copy_options::overwrite_existing);
  for (const Row& row : rows) {
    SCOPED_TRACE(row.field);
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // it is loaded.
    std::ofstream(dir / "arenas/a.json") << R"({"id": 1, "name": "Broken", "backgroundID": 0, )" << row.slide
                                          << R"("spawnPosition": )" << row.spawns << ", " << row.parts << "}";
    try {
      ArenaLibrary::Load(dir.string());
      // Reached only when nothing was thrown. The failure is not fatal, so the remaining rows
      // still run.
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.Field(), row.field) << e.what();
      EXPECT_NE(std::string(e.what()).find("a.json"), std::string::npos) << e.what();
    }
  }
  fs::remove_all(dir);
}

}  // namespace

namespace {

// The drop points of match.json serve every arena: each must lie inside every arena, or a weapon
// or a crate would fall outside the fight.
TEST_F(ArenaTest, SharedDropPointsMustLieInsideEveryArena) {
  engine::ContentNode match = engine::ContentNode::Load(std::string(TUMBRA_CONTENT_DIR) + "/match.json");
  engine::ContentNode spawns = match["pickups"]["weaponSpawns"];
  std::vector<ArenaLibrary::SharedPlace> shipped;
  // Each place travels with the node it was read from, which lets an error name its file and
  // field.
  for (size_t i = 0; i < spawns.Size(); ++i) shipped.push_back({spawns[i].Vec3(), spawns[i]});
  EXPECT_NO_THROW(ArenaLibrary::Load(TUMBRA_CONTENT_DIR, shipped));

  // The second argument is the name the error must report as its file, although nothing is read
  // from disk here.
  engine::ContentNode far = engine::ContentNode::FromJson(nlohmann::json::parse(R"({"drops": [[0, 7.5, 30]]})"), "match.json");
  try {
    ArenaLibrary::Load(TUMBRA_CONTENT_DIR, {{far["drops"][0].Vec3(), far["drops"][0]}});
    ADD_FAILURE() << "accepted";
  } catch (const engine::ContentError& e) {
    EXPECT_EQ(e.File(), "match.json");
    EXPECT_EQ(e.Field(), "drops[0]");
    // The message must also name the arena that the place misses; which one is left open.
    EXPECT_NE(std::string(e.what()).find("lies outside the arena \""), std::string::npos) << e.what();
  }
}

}  // namespace
