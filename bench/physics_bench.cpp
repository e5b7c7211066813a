#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BenchStats.h"
#include "RawMatch.h"
#include "character/StickmanRecipe.h"
#include "character/StickmanTemplate.h"
#include "combat/FighterTemplate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/ContentNode.h"

// One physics step of a scene like a match: four of the game's stickmen (content/stickman) held
// up by a simple stand push and kicked now and then, 20 loose props, a floor and two walls that
// keep them in. The same scene is stepped by the engine's physics layer and by Bullet alone. The
// layer's stickmen are instances of the game's own template, so the step writes back through
// their real object trees and delivers contacts to their parts' own handlers, as in a match; the
// raw side builds the same bones from the same recipe body by body (shapes, masses, joints and
// their soft limits, filters, friction and solver settings), so vs_raw is what the layer costs the
// game's stickman over bare Bullet. Each case steps a fresh scene kSteps times after a warm-up. The
// two runs drift apart as any chaotic system does from rounding differences; torso_height (mean
// torso height at the end) shows both scenes still standing in the arena alike.

namespace {

using engine::Vector3;
using Recipe = StickmanRecipe;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWarmup = 600;  // ten seconds: the scene settles, and so does a cold processor
constexpr int kSteps = 3000;
constexpr int kRagdolls = 4;
constexpr int kProps = 20;
constexpr int kFirstLayer = 9;  // the stickmen's layers, as in a match

const Recipe& Stickman() {
  static const Recipe recipe =
      Recipe::Parse(engine::ContentNode::Load(std::string(TUMBRA_CONTENT_DIR) + "/" + StickmanTemplate::kFileName));
  return recipe;
}

// Bones are kept per stickman in the recipe's order; these are indices into it.
size_t BoneIndex(const std::string& name) {
  const auto& bones = Stickman().bones;
  for (size_t i = 0; i < bones.size(); ++i) {
    if (bones[i].name == name) return i;
  }
  return 0;
}
size_t BoneCount() { return Stickman().bones.size(); }
size_t TorsoBone() { return BoneIndex(Stickman().Role("torso")); }
size_t LiftBone() { return BoneIndex(Stickman().Role("rigToLift")); }
// The bone the others hang from: the one kicked.
size_t RootBone() {
  const auto& bones = Stickman().bones;
  for (size_t i = 0; i < bones.size(); ++i) {
    if (!bones[i].joint) return i;
  }
  return 0;
}

float RagdollMass() {
  float m = 0.0f;
  for (const Recipe::Bone& b : Stickman().bones) m += b.mass;
  return m;
}

Vector3 RagdollOrigin(int i) { return {0, 0.05f, -6.0f + 4.0f * static_cast<float>(i)}; }
Vector3 PropPosition(int i) { return {0, 0.6f + 0.45f * static_cast<float>(i % 4), -9.0f + 0.9f * static_cast<float>(i)}; }
bool PropIsBox(int i) { return i % 2 == 0; }

// The pushes both sides apply before each step. The head is held up near its standing height, as
// the game's own standing lifts it, carrying most of the stickman's weight so that the feet still
// press on the floor; the torso is turned upright; and every 45 steps one stickman's root bone and
// one prop are kicked.
constexpr float kLiftShare = 0.9f;    // of the stickman's weight, at the standing height
constexpr float kLiftHold = 2.0f;     // more share per world unit below it
constexpr float kLiftDamping = 0.3f;  // less share per world unit per second rising
constexpr float kMaxLift = 1.3f;      // share

struct Drive {
  Vector3 lift;     // acceleration of the lifted bone
  Vector3 upright;  // angular acceleration of the torso
  bool kick = false;
  Vector3 kickVelocity;
};

Drive DriveFor(int step, int ragdoll, const Vector3& torsoUp, const Vector3& torsoSpin, float liftedY,
               float liftedRise) {
  const Recipe::Bone& lifted = Stickman().bones[LiftBone()];
  float standY = RagdollOrigin(ragdoll).y + lifted.center.y;
  float share = std::clamp(kLiftShare + kLiftHold * (standY - liftedY) - kLiftDamping * liftedRise, 0.0f, kMaxLift);
  Drive d;
  d.lift = {0, 9.81f * share * RagdollMass() / lifted.mass, 0};
  d.upright = Vector3::Cross(torsoUp, Vector3::Up()) * 30.0f - torsoSpin * 6.0f;
  d.kick = step % 45 == 0 && (step / 45) % kRagdolls == ragdoll;
  d.kickVelocity = {0, 2, step % 90 ? 3.0f : -3.0f};
  return d;
}

bool KickProp(int step, int prop) { return step % 45 == 20 && (step / 45) % kProps == prop; }
const Vector3 kPropKick{0, 4, 3};

// ---- through the engine's layer ----

struct Touches : engine::Component {
  int count = 0;
  void OnCollisionEnter(const engine::Collision& c) override { count += c.ContactCount(); }
  void OnCollisionStay(const engine::Collision& c) override { count += c.ContactCount(); }
  void OnCollisionExit(const engine::Collision&) override { ++count; }
};

class LayerScene {
 public:
  explicit LayerScene(bool listen) {
    engine::Log::SetEcho(false);
    engine::Physics::ResetLayerCollision();
    for (int layer = kFirstLayer; layer < kFirstLayer + kRagdolls; ++layer) {
      engine::Physics::SetLayerCollision(layer, layer, false);
    }
    scene_ = std::make_unique<engine::Scene>();
    world_ = std::make_unique<engine::PhysicsWorld>();
    Static({0, -0.5f, 0}, {1, 1, 30});
    Static({0, 5, -12}, {1, 10, 0.5f});
    Static({0, 5, 12}, {1, 10, 0.5f});
    static const engine::Template stickman = FighterTemplate::Make(Stickman());
    for (int r = 0; r < kRagdolls; ++r) Ragdoll(stickman, r, listen);
    for (int p = 0; p < kProps; ++p) Prop(p, listen);
    for (int i = 0; i < kWarmup; ++i) Step();
  }
  ~LayerScene() {
    world_.reset();
    scene_.reset();
    engine::Physics::ResetLayerCollision();
  }

  void Drive() {
    for (int r = 0; r < kRagdolls; ++r) {
      engine::Rigidbody* torso = Bone(r, TorsoBone());
      engine::Rigidbody* lifted = Bone(r, LiftBone());
      ::Drive d = DriveFor(step_, r, torso->Rotation() * Vector3::Up(), torso->AngularVelocity(), lifted->Position().y,
                           lifted->Velocity().y);
      lifted->AddForce(d.lift, engine::ForceMode::Acceleration);
      torso->AddTorque(d.upright, engine::ForceMode::Acceleration);
      if (d.kick) Bone(r, RootBone())->AddForce(d.kickVelocity, engine::ForceMode::VelocityChange);
    }
    for (int p = 0; p < kProps; ++p) {
      if (KickProp(step_, p)) props_[static_cast<size_t>(p)]->AddForce(kPropKick, engine::ForceMode::VelocityChange);
    }
  }
  void Step() {
    Drive();
    world_->FixedStep(kStep);
    ++step_;
  }
  engine::PhysicsWorld& World() { return *world_; }
  // Mean torso height: both sides report it, so a reader sees the two scenes stayed alike.
  double TorsoHeight() const {
    double sum = 0.0;
    for (int r = 0; r < kRagdolls; ++r) sum += Bone(r, TorsoBone())->Position().y;
    return sum / kRagdolls;
  }

 private:
  engine::Rigidbody* Bone(int ragdoll, size_t bone) const {
    return bodies_[static_cast<size_t>(ragdoll) * BoneCount() + bone];
  }
  void Static(const Vector3& at, const Vector3& size) {
    engine::GameObject* go = scene_->CreateObject("Ground");
    go->transform.SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = size;
  }
  // As the raw side has neither, so that both sides see the same motion; the work still counts.
  static void Undamped(engine::Rigidbody* b) {
    b->angularDrag = 0.0f;
    b->maxAngularVelocity = 1000.0f;
  }
  // Never brought to life and never given a frame, the stickman's own components stay still:
  // only the bench's drive moves it.
  void Ragdoll(const engine::Template& stickman, int r, bool listen) {
    engine::GameObject* root = stickman.Instantiate(RagdollOrigin(r), engine::Quaternion::Identity());
    root->SetLayerRecursively(kFirstLayer + r);
    for (const Recipe::Bone& bone : Stickman().bones) {
      engine::GameObject* go = root->transform.Find(bone.name)->gameObject;
      auto* body = go->GetComponent<engine::Rigidbody>();
      Undamped(body);
      if (listen) go->AddComponent<Touches>();
      bodies_.push_back(body);
    }
  }
  void Prop(int p, bool listen) {
    engine::GameObject* go = scene_->CreateObject("Prop");
    go->transform.SetPosition(PropPosition(p));
    if (PropIsBox(p)) {
      go->AddComponent<engine::BoxCollider>()->size = {0.4f, 0.4f, 0.4f};
    } else {
      go->AddComponent<engine::SphereCollider>()->radius = 0.2f;
    }
    auto* b = go->AddComponent<engine::Rigidbody>();
    b->mass = 2.0f;
    Undamped(b);
    if (listen) go->AddComponent<Touches>();
    props_.push_back(b);
  }

  std::unique_ptr<engine::Scene> scene_;
  std::unique_ptr<engine::PhysicsWorld> world_;
  std::vector<engine::Rigidbody*> bodies_;
  std::vector<engine::Rigidbody*> props_;
  int step_ = 0;
};

// ---- Bullet alone, set up as the layer sets it up ----

btVector3 Bt(const Vector3& v) { return {v.x, v.y, v.z}; }
Vector3 Engine(const btVector3& v) { return {v.x(), v.y(), v.z()}; }

constexpr float kDefaultFriction = 0.6f;  // the layer's, for the floor, walls and props
constexpr float kPivotErp = 0.8f;         // as the layer's limb joints hold their pivots
constexpr float kMaxSwing = 85.0f;        // degrees; the layer's cap on a swing limit

// The joint's frame in the bone's own frame: x the twist axis, y the swing axis made square to it.
btMatrix3x3 JointBasis(const Recipe::Joint& j) {
  btVector3 x = Bt(j.axis).normalized();
  btVector3 y = Bt(j.swingAxis);
  y = (y - x * x.dot(y)).normalized();
  btVector3 z = x.cross(y);
  return {x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z()};
}

// A bone's joint and, for a sprung twist limit, what the layer does with it before every step.
struct RawJoint {
  std::unique_ptr<btGeneric6DofSpring2Constraint> constraint;
  float low = 0.0f, high = 0.0f;  // radians
  float spring = 0.0f, damper = 0.0f;

  // Free inside the limits, pulled back towards the nearer one once past it.
  void UpdateSoftLimit() {
    if (spring <= 0.0f) return;
    btGeneric6DofSpring2Constraint& c = *constraint;
    c.calculateTransforms();
    float angle = c.getAngle(0);
    if (angle >= low && angle <= high) {
      c.enableSpring(3, false);
      return;
    }
    c.enableSpring(3, true);
    c.setStiffness(3, spring);
    c.setDamping(3, std::max(damper, 0.0f));
    c.setEquilibriumPoint(3, angle > high ? high : low);
  }
};

class RawScene {
 public:
  RawScene() {
    dispatcher_ = std::make_unique<btCollisionDispatcher>(&config_);
    world_ = std::make_unique<btDiscreteDynamicsWorld>(dispatcher_.get(), &broadphase_, &solver_, &config_);
    world_->setGravity({0, -9.81f, 0});
    world_->setForceUpdateAllAabbs(false);
    world_->getSolverInfo().m_numIterations = 20;
    world_->getSolverInfo().m_splitImpulsePenetrationThreshold = -0.01f;
    world_->getSolverInfo().m_erp2 = 0.8f;
    Static({0, -0.5f, 0}, {1, 1, 30});
    Static({0, 5, -12}, {1, 10, 0.5f});
    Static({0, 5, 12}, {1, 10, 0.5f});
    for (int r = 0; r < kRagdolls; ++r) Ragdoll(r);
    for (int p = 0; p < kProps; ++p) Prop(p);
    for (RawJoint& j : joints_) world_->addConstraint(j.constraint.get(), true);
    for (int i = 0; i < kWarmup; ++i) Step();
  }
  ~RawScene() {
    for (RawJoint& j : joints_) world_->removeConstraint(j.constraint.get());
    for (auto& o : objects_) world_->removeCollisionObject(o.get());
  }

  void Drive() {
    for (int r = 0; r < kRagdolls; ++r) {
      btRigidBody* torso = Bone(r, TorsoBone());
      btRigidBody* lifted = Bone(r, LiftBone());
      ::Drive d = DriveFor(step_, r, Engine(torso->getWorldTransform().getBasis().getColumn(1)),
                           Engine(torso->getAngularVelocity()), lifted->getWorldTransform().getOrigin().y(),
                           lifted->getLinearVelocity().y());
      lifted->applyCentralForce(Bt(d.lift) / lifted->getInvMass());
      btMatrix3x3 inertia = torso->getInvInertiaTensorWorld().inverse();
      torso->applyTorque(inertia * Bt(d.upright));
      if (d.kick) {
        btRigidBody* root = Bone(r, RootBone());
        root->applyCentralImpulse(Bt(d.kickVelocity) / root->getInvMass());
      }
    }
    for (int p = 0; p < kProps; ++p) {
      btRigidBody* prop = props_[static_cast<size_t>(p)];
      if (KickProp(step_, p)) prop->applyCentralImpulse(Bt(kPropKick) / prop->getInvMass());
    }
  }
  // What the layer's step does with Bullet: the sprung limits, then one substep of exactly kStep.
  void Simulate() {
    for (RawJoint& j : joints_) j.UpdateSoftLimit();
    world_->stepSimulation(kStep, 1, kStep);
  }
  void Step() {
    Drive();
    Simulate();
    ++step_;
  }
  double TorsoHeight() const {
    double sum = 0.0;
    for (int r = 0; r < kRagdolls; ++r) sum += Bone(r, TorsoBone())->getWorldTransform().getOrigin().y();
    return sum / kRagdolls;
  }

 private:
  btRigidBody* Bone(int ragdoll, size_t bone) const {
    return bodies_[static_cast<size_t>(ragdoll) * BoneCount() + bone];
  }
  btCollisionShape* Keep(std::unique_ptr<btCollisionShape> s) {
    shapes_.push_back(std::move(s));
    return shapes_.back().get();
  }
  btCollisionShape* Box(const Vector3& size) {
    Vector3 h = size * 0.5f;
    auto box = std::make_unique<btBoxShape>(Bt(h));
    box->setMargin(std::min({box->getMargin(), 0.02f, 0.2f * std::min({h.x, h.y, h.z})}));
    return Keep(std::move(box));
  }
  btCollisionShape* Shape(const Recipe::Bone& bone) {
    switch (bone.shape) {
      case Recipe::Shape::Capsule: return Keep(std::make_unique<btCapsuleShape>(bone.radius, bone.length));
      case Recipe::Shape::Sphere: return Keep(std::make_unique<btSphereShape>(bone.radius));
      case Recipe::Shape::Box: break;
    }
    return Box(bone.size);
  }
  // Bullet multiplies two objects' frictions where the layer averages them: each object gets the
  // square root of its own, so equal frictions give the layer's value exactly and the stickman's
  // 0.56 against the floor's 0.6 gives 0.5797 for the layer's 0.58.
  static void Material(btCollisionObject& o, float friction) { o.setFriction(std::sqrt(friction)); }
  void Static(const Vector3& at, const Vector3& size) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(Box(size));
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
    o->setActivationState(ISLAND_SLEEPING);
    Material(*o, kDefaultFriction);
    world_->addCollisionObject(o.get(), 1, -1);
    objects_.push_back(std::move(o));
  }
  btRigidBody* Body(btCollisionShape* shape, float mass, float friction, const Vector3& at, int group, int mask) {
    btVector3 inertia;
    shape->calculateLocalInertia(mass, inertia);
    btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
    info.m_startWorldTransform = btTransform(btQuaternion::getIdentity(), Bt(at));
    auto body = std::make_unique<btRigidBody>(info);
    body->forceActivationState(DISABLE_DEACTIVATION);
    btVector3 lo, hi;
    shape->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 half = (hi - lo) * 0.5f;
    float thinnest = std::min({half.x(), half.y(), half.z()});
    body->setCcdMotionThreshold(thinnest);
    body->setCcdSweptSphereRadius(thinnest);
    Material(*body, friction);
    world_->addRigidBody(body.get(), group, mask);
    btRigidBody* raw = body.get();
    objects_.push_back(std::move(body));
    return raw;
  }
  static void Lock(btRigidBody& body, engine::RigidbodyConstraints constraints) {
    using C = engine::RigidbodyConstraints;
    auto free = [&](C flag) { return HasFlag(constraints, flag) ? 0.0f : 1.0f; };
    body.setLinearFactor({free(C::FreezePositionX), free(C::FreezePositionY), free(C::FreezePositionZ)});
    body.setAngularFactor({free(C::FreezeRotationX), free(C::FreezeRotationY), free(C::FreezeRotationZ)});
  }
  void Joint(btRigidBody& own, const Recipe::Bone& bone, int ragdoll) {
    const Recipe::Joint& j = *bone.joint;
    btRigidBody& parent = *Bone(ragdoll, BoneIndex(j.parent));
    btTransform inOwn(JointBasis(j), Bt(j.anchor - bone.center));
    btTransform inParent = parent.getWorldTransform().inverse() * own.getWorldTransform() * inOwn;
    RawJoint joint;
    joint.constraint = std::make_unique<btGeneric6DofSpring2Constraint>(own, parent, inOwn, inParent, RO_XYZ);
    btGeneric6DofSpring2Constraint& c = *joint.constraint;
    c.setLinearLowerLimit({0, 0, 0});
    c.setLinearUpperLimit({0, 0, 0});
    for (int i = 0; i < 3; ++i) c.setParam(BT_CONSTRAINT_STOP_ERP, kPivotErp, i);
    joint.low = std::min(j.lowTwist, j.highTwist) * SIMD_RADS_PER_DEG;
    joint.high = std::max(j.lowTwist, j.highTwist) * SIMD_RADS_PER_DEG;
    joint.spring = j.spring;
    joint.damper = j.damper;
    if (joint.spring > 0.0f) {
      c.setLimit(3, 1.0f, -1.0f);
    } else {
      c.setLimit(3, joint.low, joint.high);
    }
    float s1 = std::clamp(j.swing1, 0.0f, kMaxSwing) * SIMD_RADS_PER_DEG;
    float s2 = std::clamp(j.swing2, 0.0f, kMaxSwing) * SIMD_RADS_PER_DEG;
    c.setLimit(4, -s1, s1);
    c.setLimit(5, -s2, s2);
    joints_.push_back(std::move(joint));
  }
  void Ragdoll(int r) {
    int group = 1 << (kFirstLayer + r);
    for (const Recipe::Bone& bone : Stickman().bones) {
      btRigidBody* body = Body(Shape(bone), bone.mass, bone.friction, RagdollOrigin(r) + bone.center, group, ~group);
      Lock(*body, bone.constraints);
      bodies_.push_back(body);
    }
    for (size_t i = 0; i < BoneCount(); ++i) {
      const Recipe::Bone& bone = Stickman().bones[i];
      if (bone.joint) Joint(*Bone(r, i), bone, r);
    }
  }
  void Prop(int p) {
    btCollisionShape* shape = PropIsBox(p) ? Box({0.4f, 0.4f, 0.4f}) : Keep(std::make_unique<btSphereShape>(0.2f));
    props_.push_back(Body(shape, 2.0f, kDefaultFriction, PropPosition(p), 1, -1));
  }

  btDefaultCollisionConfiguration config_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<RawJoint> joints_;
  std::vector<btRigidBody*> bodies_;
  std::vector<btRigidBody*> props_;
  int step_ = 0;
};

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0.0 : v[v.size() / 2];
}

double MicrosecondsOf(const std::function<void()>& body) {
  auto t0 = std::chrono::steady_clock::now();
  body();
  return std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
}

void MatchStepRaw(benchmark::State& state) {
  RawScene scene;
  {
    BenchStats stats(state);
    for (auto _ : state) {
      scene.Drive();
      stats.Time([&] { scene.Simulate(); });
    }
  }
  state.counters["torso_height"] = scene.TorsoHeight();
}

// The raw scene is stepped alongside, step for step, so that vs_raw compares the two under the
// same load of the machine; only the layer's steps count as this case's time.
void MatchStepLayer(benchmark::State& state) {
  LayerScene scene(false);
  RawScene raw;
  std::vector<double> rawSamples;
  rawSamples.reserve(kSteps);
  double sync = 0.0, finish = 0.0, contacts = 0.0;
  {
    BenchStats stats(state);
    for (auto _ : state) {
      raw.Drive();
      rawSamples.push_back(MicrosecondsOf([&] { raw.Simulate(); }));
      scene.Drive();
      stats.Time([&] { scene.World().FixedStep(kStep); });
      const auto& t = scene.World().LastStepTimings();
      sync += t.sync;
      finish += t.finish;
      contacts += t.contacts;
    }
  }
  // Where the layer's own time goes, mean microseconds per step.
  double perStepUs = 1e6 / kSteps;
  state.counters["sync_us"] = sync * perStepUs;
  state.counters["finish_us"] = finish * perStepUs;
  state.counters["contacts_us"] = contacts * perStepUs;
  state.counters["torso_height"] = scene.TorsoHeight();
  state.counters["raw_median_us"] = Median(rawSamples);
  state.counters["vs_raw"] = state.counters["median_us"] / Median(rawSamples);
}

// Gathering the contacts and calling OnCollisionEnter/Stay/Exit on a listener on every body.
void ContactDispatch(benchmark::State& state) {
  LayerScene scene(true);
  double pairs = 0.0;
  int64_t steps = 0;
  {
    BenchStats stats(state);
    for (auto _ : state) {
      scene.Drive();
      scene.World().FixedStep(kStep);
      const auto& t = scene.World().LastStepTimings();
      stats.Record(t.contacts);
      pairs += t.touchingPairs;
      ++steps;
    }
  }
  state.counters["touching_pairs"] = pairs / static_cast<double>(std::max<int64_t>(steps, 1));
}

}  // namespace

struct RawMatch::Scene {
  RawScene raw;
};

RawMatch::RawMatch() : scene_(std::make_unique<Scene>()) {}
RawMatch::~RawMatch() = default;

double RawMatch::StepMicroseconds() {
  scene_->raw.Drive();
  return MicrosecondsOf([&] { scene_->raw.Simulate(); });
}

namespace {

BENCHMARK(MatchStepRaw)->Name("physics/match_step_raw")->UseManualTime()->Iterations(kSteps);
BENCHMARK(MatchStepLayer)->Name("physics/match_step_layer")->UseManualTime()->Iterations(kSteps);
BENCHMARK(ContactDispatch)->Name("physics/contact_dispatch")->UseManualTime()->Iterations(kSteps);

}  // namespace
