// The stickman and controls content: the game's files build, and a bad one names the file and the field.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "support/StickmanFixture.h"
#include "character/CharacterInformation.h"
#include "character/CharacterPart.h"
#include "character/Controller.h"
#include "character/PartCheckCollision.h"
#include "character/PlayerControls.h"
#include "character/StickmanRecipe.h"
#include "character/StickmanTemplate.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentError.h"
#include "engine/platform/ContentNode.h"
#include "engine/widgets/TweenPosition.h"

namespace {

// Parses the file anew on each call, so a caller may alter its copy without touching what the next
// call gets.
nlohmann::json GameContent(const char* file = StickmanTemplate::kFileName) {
  std::ifstream in(std::string(TUMBRA_CONTENT_DIR) + "/" + file);
  return nlohmann::json::parse(in);
}

// One way to break good content, paired with the exact path the resulting error must name. Array
// positions in the path count from zero.
struct Spoil {
  const char* field;
  std::function<void(nlohmann::json&)> spoil;
};

class ContentTest : public StickmanFixture {};

TEST_F(ContentTest, TemplateRegistersAndBuildsAJointedRagdoll) {
  const engine::Template* t = StickmanTemplate::Register(TUMBRA_CONTENT_DIR);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(engine::TemplateLibrary::Find("Stickman"), t);
  engine::GameObject* go = t->Instantiate({0, 0, 0}, engine::Quaternion::Identity());
  auto* info = go->GetComponent<CharacterInformation>();
  // Taken from the content rather than written here, so adding a bone to the file does not break
  // the counts below.
  size_t bones = GameContent()["bones"].size();
  EXPECT_EQ(info->rigidbodies.size(), bones);
  // The joints form a tree: each bone but the root hangs from one parent, so 11 bones would have
  // 10 joints.
  EXPECT_EQ(go->GetComponentsInChildren<engine::RagdollJoint>().size(), bones - 1);
  for (engine::RagdollJoint* j : go->GetComponentsInChildren<engine::RagdollJoint>()) {
    EXPECT_TRUE(j->enableProjection) << j->gameObject->name;
    // A bone may carry its own joint.projection, so this equality holds only while no bone in the
    // game's content departs from the default.
    EXPECT_EQ(j->projectionDistance, GameContent()["boneDefaults"]["jointProjection"].get<float>());
  }
  EXPECT_GE(go->GetComponentsInChildren<CharacterPart>().size(), 10u);
  // The sensors and spin limits checked below are read only after a frame has run, since the
  // limits are set in Start.
  Frames(1);
  // The two lower legs are the feet that jump; every other bone only holds the stickman up.
  ASSERT_EQ(info->groundCheckers.size(), bones);
  int feet = 0;
  for (PartCheckCollision* sensor : info->groundCheckers) feet += !sensor->supportOnly;
  EXPECT_EQ(feet, 2);
  // A part's own spin limit wins over the hub's, as its Start runs after the hub's.
  nlohmann::json content = GameContent();
  for (auto& b : info->rigidbodies) {
    // A body without a CharacterPart is held to the hub's limit, and each other body to the parts'
    // limit.
    float limit = content[b->GetComponent<CharacterPart>() ? "parts" : "hub"]["maxAngularSpeed"];
    EXPECT_EQ(b->maxAngularVelocity, limit);
  }
  // The library is shared through static calls, so a template left registered would outlive this
  // test and be found by later ones.
  engine::TemplateLibrary::Clear();
}

TEST_F(ContentTest, MovingTheTweenedRootCarriesTheWholeRagdoll) {
  CharacterInformation* info = Spawn(0.0f);
  // Lets the ragdoll run a few frames before the head is measured, so that the later difference
  // comes mainly from the move.
  Frames(5);
  engine::Vector3 head = info->headTransform->Position();
  // This sets an absolute position, while the head is checked by its shift of 2 up and 6 along z.
  // The two agree only because the root starts at about zero on both axes.
  info->tweener->transform->SetPosition({0, 2.0f, 6.0f});
  Frames(1);
  EXPECT_NEAR(info->headTransform->Position().z, head.z + 6.0f, 0.05f);
  EXPECT_NEAR(info->headTransform->Position().y, head.y + 2.0f, 0.1f);
  // Bodies are compared with the root's new z and not with their own earlier places, so the
  // tolerance has to cover their spread around it.
  for (auto& b : info->rigidbodies) EXPECT_NEAR(b->Position().z, 6.0f, 0.3f);
}

// Each case damages one value of otherwise good content and expects the parser to refuse it,
// reporting the path of that value. Some cases remove a required field, others break a range, a
// reference to a bone or a rule between two fields.
TEST_F(ContentTest, BadContentNamesTheFileAndTheField) {
  const Spoil cases[] = {
      {"roles.hip", [](nlohmann::json& j) { j["roles"].erase("hip"); }},
      {"roles.head", [](nlohmann::json& j) { j["roles"]["head"] = "Tail"; }},
      {"bones[1].joint.parent", [](nlohmann::json& j) { j["bones"][1]["joint"]["parent"] = "Nobody"; }},
      {"bones[0].mass", [](nlohmann::json& j) { j["bones"][0]["mass"] = 0; }},
      {"bones[2].shape", [](nlohmann::json& j) { j["bones"][2]["shape"] = "cone"; }},
      {"standing.standForceCurve[1][0]",
       [](nlohmann::json& j) { j["standing"]["standForceCurve"][1][0] = -1.0; }},
      {"look.lines[0][1]", [](nlohmann::json& j) { j["look"]["lines"][0][1] = "Torso.Middle"; }},
      {"look.slotMarks", [](nlohmann::json& j) { j["look"]["slotMarks"] = nlohmann::json::array(); }},
      // A held range the bones themselves do not allow.
      {"bones[3].joint.hold.twist", [](nlohmann::json& j) { j["bones"][3]["joint"]["hold"]["twist"] = {-180, 0}; }},
      {"costumes[0].outfit", [](nlohmann::json& j) { j["costumes"][0]["outfit"] = -2; }},
      {"costumes[1].outfit", [](nlohmann::json& j) { j["costumes"][1]["outfit"] = 100000000; }},
      {"roles.leftKnee", [](nlohmann::json& j) { j["roles"]["leftKnee"] = j["bones"][0]["name"]; }},
      {"standing.standForceMultiplier", [](nlohmann::json& j) { j["standing"]["standForceMultiplier"] = 3e38; }},
      {"particles.healEffect", [](nlohmann::json& j) { j["particles"].erase("healEffect"); }},
      // Tuning has no default in the code: a value missing from content is an error.
      {"fighting.punchCooldown", [](nlohmann::json& j) { j["fighting"].erase("punchCooldown"); }},
      {"health.spawnProtection", [](nlohmann::json& j) { j["health"].erase("spawnProtection"); }},
      {"ai.punchRange", [](nlohmann::json& j) { j["ai"].erase("punchRange"); }},
      // A bone or effect without its own value takes the defaults', which must then have it.
      {"boneDefaults.friction", [](nlohmann::json& j) { j["boneDefaults"].erase("friction"); }},
      {"boneDefaults.jointProjection", [](nlohmann::json& j) { j["boneDefaults"]["jointProjection"] = -0.01; }},
      {"bones[4].joint.projection", [](nlohmann::json& j) { j["bones"][4]["joint"]["projection"] = -1; }},
      {"particleDefaults.drag", [](nlohmann::json& j) { j["particleDefaults"].erase("drag"); }},
      {"groundSensor.wallMaxAngle", [](nlohmann::json& j) { j["groundSensor"]["wallMaxAngle"] = 10; }},
  };
  for (const Spoil& c : cases) {
    SCOPED_TRACE(c.field);
    // A fresh copy per case keeps exactly one fault in the content; with faults piling up, the
    // error could name an earlier case's field.
    nlohmann::json j = GameContent();
    c.spoil(j);
    try {
      // The name passed here is only the label the error must carry back, as the JSON is already
      // in memory.
      StickmanRecipe::Parse(engine::ContentNode::FromJson(j, "stickman.json"));
      // Reached only when nothing was thrown. The failure does not end the test, so the remaining
      // cases still run.
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.File(), "stickman.json");
      EXPECT_EQ(e.Field(), c.field);
    }
  }
}

// Tune takes a folder instead of a parsed node, so each spoiled copy is written to disk first, and
// the error must give the full path of that file.
TEST_F(ContentTest, BadControlsNameTheFileAndTheField) {
  namespace fs = std::filesystem;
  // The process id keeps test processes running at the same time out of each other's folder.
  const fs::path dir = fs::temp_directory_path() / ("tumbra-controls-" + std::to_string(getpid()));
  const fs::path file = dir / PlayerControls::kFileName;
  fs::create_directories(file.parent_path());
  const Spoil cases[] = {
      {"controller.deadZone", [](nlohmann::json& j) { j["controller"].erase("deadZone"); }},
      {"powerUps.immortalSeconds", [](nlohmann::json& j) { j["powerUps"].erase("immortalSeconds"); }},
  };
  for (const Spoil& c : cases) {
    SCOPED_TRACE(c.field);
    nlohmann::json j = GameContent(PlayerControls::kFileName);
    c.spoil(j);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before Tune reads it. Opening it also empties what the previous case wrote.
    std::ofstream(file) << j.dump();
    // Each case tunes a new controller, so values set before an earlier error cannot carry over.
    Controller* controller = scene->CreateObject("Controls")->AddComponent<Controller>();
    try {
      PlayerControls::Tune(*controller, dir.string());
      ADD_FAILURE() << "accepted";
    } catch (const engine::ContentError& e) {
      EXPECT_EQ(e.File(), file.string());
      EXPECT_EQ(e.Field(), c.field);
    }
  }
  fs::remove_all(dir);
}

}  // namespace
