/*
 * Builds a physics world around one stickman and steps it frame by frame under scripted pad input.
 * The constructor sets the shared time and collision state, then makes the floor, the optional
 * wall and the controls. Spawn has to come next: it fills the stickman pointer that HeadHeight and
 * Main read and binds the controls to it. HoldPad leaves input in place for the frames that
 * follow, and Frame, Frames and Seconds advance the same scene by FrameTime().
 */
#include "LabStage.h"

#include <cmath>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterStayInDimension.h"
#include "character/Controller.h"
#include "character/PlayerControls.h"
#include "character/StickmanLayers.h"
#include "character/StickmanTemplate.h"
#include "character/UIGamePad.h"
#include "combat/AIController.h"
#include "combat/FighterTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentNode.h"
#include "startup/GameData.h"

namespace {
constexpr float kFloorLength = 200.0f;  // world units along z
constexpr int kStickmanLayer = StickmanLayers::kFirst;

void StaticBox(engine::Scene& scene, const char* name, const engine::Vector3& centre, const engine::Vector3& size) {
  engine::GameObject* go = scene.CreateObject(name);
  go->tag = "Ground";
  go->transform.SetPosition(centre);
  go->AddComponent<engine::BoxCollider>()->size = size;
}
}  // namespace

// Parsed at the first call and kept until the program ends, so later stages reuse it. If loading
// throws, the static stays uninitialised and the next call tries again.
const engine::Template& LabStage::GameTemplate() {
  static const engine::Template t = FighterTemplate::Make(
      StickmanRecipe::Parse(engine::ContentNode::Load(GameData::ContentDir() + "/" + StickmanTemplate::kFileName)));
  return t;
}

LabStage::LabStage(const Options& options) : options_(options) {
  scene_ = std::make_unique<engine::Scene>();
  world_ = std::make_unique<engine::PhysicsWorld>();
  scene_->AddSystem(world_.get());
  // These settings are static and outlive the stage, so each new stage sets them afresh; two live
  // stages would share the step set last.
  engine::Time::SetFixedDeltaTime(options.step);
  engine::Time::SetTimeScale(1.0f);
  engine::Physics::ResetLayerCollision();
  // Spawn puts the whole stickman on this one layer, so its own limbs do not collide with one
  // another.
  engine::Physics::SetLayerCollision(kStickmanLayer, kStickmanLayer, false);
  StaticBox(*scene_, "Floor", {0, -0.5f, 0}, {2, 1, kFloorLength});
  // With wallFace -1.5 the wall's centre is at z -2, so it fills z -2.5 to -1.5 and stands from y
  // 0 to 10.
  if (options.wall) StaticBox(*scene_, "Wall", {0, 5, options.wallFace - 0.5f}, {2, 10, 1});

  engine::GameObject* controls = scene_->CreateObject("Controls");
  controller_ = controls->AddComponent<Controller>();
  PlayerControls::Tune(*controller_, GameData::ContentDir());
  engine::GameObject* pad = scene_->CreateObject("Pad", &controls->transform);
  auto* gamePad = pad->AddComponent<UIGamePad>();
  gamePad->joystickRadius = 1.0f;  // the stage holds the knob in radii, so any size does
  gamePad->center = &pad->transform;
  gamePad->joystickNum = &scene_->CreateObject("Knob", &pad->transform)->transform;
  controller_->moveJoystick = gamePad;
}

// Objects go first, while the world their colliders and bodies belong to still exists. The scene
// was given a bare pointer to the world, so that is removed before the world is freed.
LabStage::~LabStage() {
  scene_->DestroyAllImmediate();
  scene_->RemoveSystem(world_.get());
  world_.reset();
  scene_.reset();
}

CharacterInformation& LabStage::Spawn(const engine::Vector3& position) {
  const engine::Template& t = options_.stickman ? *options_.stickman : GameTemplate();
  engine::GameObject* go = t.Instantiate(position, engine::Quaternion::Identity());
  go->SetLayerRecursively(kStickmanLayer);
  stickman_ = go->GetComponent<CharacterInformation>();
  go->GetComponent<CharacterHealth>()->Respawn(-1.0f);  // with its content's full health
  bodies_ = go->GetComponentsInChildren<engine::Rigidbody>();
  // The player's stickman, as the director makes it: its computer brain would stop the run
  // animation every frame the controls start it.
  if (auto* ai = go->GetComponent<AIController>()) ai->SetEnabled(false);
  controller_->SetControl(stickman_);
  controller_->ShowController();
  return *stickman_;
}

void LabStage::HoldPad(float x) {
  auto* pad = controller_->moveJoystick;
  pad->joystickNum->SetLocalPosition({x * pad->joystickRadius, 0, 0});
}

void LabStage::Frame() { scene_->Frame(FrameTime()); }

void LabStage::Frames(int n) {
  for (int i = 0; i < n; ++i) Frame();
}

// Rounds to the nearest whole frame: at 1/60 s a frame, 0.51 s is 30.6 frames and runs 31.
void LabStage::Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / FrameTime()))); }

float LabStage::HeadHeight() const { return stickman_->headTransform->Position().y; }

engine::Vector3 LabStage::Main() const { return stickman_->mainRig->Position(); }

int LabStage::NonFiniteBodies() const {
  int n = 0;
  for (engine::Rigidbody* b : bodies_) {
    if (!b->Position().IsFinite() || !b->Velocity().IsFinite()) ++n;
  }
  return n;
}

// A NaN position fails the comparison inside std::max and leaves the maximum as it was; such
// bodies show up in NonFiniteBodies instead.
float LabStage::MaxAbsX() const {
  float m = 0.0f;
  for (engine::Rigidbody* b : bodies_) {
    if (b->GetComponent<CharacterStayInDimension>()) m = std::max(m, std::fabs(b->Position().x));
  }
  return m;
}
