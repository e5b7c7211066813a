#include <benchmark/benchmark.h>

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "BenchStats.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// One physics step of a scene like a match: four 11-body ragdolls held up by a simple stand push
// and kicked now and then, 20 loose props, a floor and two walls that keep them in. The same scene
// is stepped by the engine's physics layer and by Bullet alone, built alike body by body (same
// shapes, masses, joints, filters, friction and solver settings), so the two cases measure the
// layer's own cost. Each case steps a fresh scene kSteps times after a warm-up. The two runs drift
// apart as any chaotic system does from rounding differences; torso_height (mean torso height at
// the end) shows both scenes still standing in the arena alike.

namespace {

using engine::Vector3;

constexpr float kStep = 1.0f / 60.0f;
constexpr int kWarmup = 600;  // ten seconds: the scene settles, and so does a cold processor
constexpr int kSteps = 3000;
constexpr int kRagdolls = 4;
constexpr int kProps = 20;

enum class Shape { Capsule, Sphere, Box };

struct Bone {
  int parent;     // index of the bone it hangs from, -1 for the hip
  Shape shape;
  float radius;   // capsule and sphere
  float height;   // capsule, end to end
  float mass;     // neighbours within 3:1
  Vector3 position;  // of its centre, from the stickman's feet
  Vector3 anchor;    // joint to the parent, from its centre
  float lowTwist, highTwist;
};

const Bone kBones[11] = {
    {-1, Shape::Capsule, 0.10f, 0.40f, 3.0f, {0, 1.00f, 0}, {}, 0, 0},                     // hip
    {0, Shape::Capsule, 0.10f, 0.50f, 3.0f, {0, 1.45f, 0}, {0, -0.25f, 0}, -30, 30},        // torso
    {1, Shape::Sphere, 0.15f, 0.00f, 1.0f, {0, 1.85f, 0}, {0, -0.15f, 0}, -40, 40},         // head
    {1, Shape::Capsule, 0.06f, 0.40f, 1.0f, {0, 1.45f, 0}, {0, 0.20f, 0}, -150, 150},       // upper arm
    {3, Shape::Capsule, 0.05f, 0.40f, 0.5f, {0, 1.05f, 0}, {0, 0.20f, 0}, 0, 140},          // lower arm
    {1, Shape::Capsule, 0.06f, 0.40f, 1.0f, {0, 1.45f, 0}, {0, 0.20f, 0}, -150, 150},
    {5, Shape::Capsule, 0.05f, 0.40f, 0.5f, {0, 1.05f, 0}, {0, 0.20f, 0}, 0, 140},
    {0, Shape::Capsule, 0.07f, 0.45f, 2.0f, {0, 0.62f, 0}, {0, 0.22f, 0}, -90, 60},         // thigh
    {7, Shape::Capsule, 0.06f, 0.40f, 1.0f, {0, 0.20f, 0}, {0, 0.20f, 0}, -140, 0},         // shin
    {0, Shape::Capsule, 0.07f, 0.45f, 2.0f, {0, 0.62f, 0}, {0, 0.22f, 0}, -90, 60},
    {9, Shape::Capsule, 0.06f, 0.40f, 1.0f, {0, 0.20f, 0}, {0, 0.20f, 0}, -140, 0},
};
constexpr int kHip = 0, kTorso = 1;

float RagdollMass() {
  float m = 0.0f;
  for (const Bone& b : kBones) m += b.mass;
  return m;
}

Vector3 RagdollOrigin(int i) { return {0, 0.05f, -6.0f + 4.0f * static_cast<float>(i)}; }
Vector3 PropPosition(int i) { return {0, 0.6f + 0.45f * static_cast<float>(i % 4), -9.0f + 0.9f * static_cast<float>(i)}; }
bool PropIsBox(int i) { return i % 2 == 0; }

// The pushes both sides apply before each step: the torso carries much of the weight and is
// turned upright, and every 45 steps one hip and one prop are kicked.
struct Drive {
  Vector3 lift;  // acceleration of the torso
  Vector3 upright;  // angular acceleration of the torso
  bool kick = false;
  Vector3 kickVelocity;
};

Drive DriveFor(int step, int ragdoll, const Vector3& torsoUp, const Vector3& torsoSpin) {
  Drive d;
  d.lift = {0, 9.81f * 0.7f * RagdollMass() / kBones[kTorso].mass, 0};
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
    for (int layer = 9; layer < 9 + kRagdolls; ++layer) engine::Physics::SetLayerCollision(layer, layer, false);
    scene_ = std::make_unique<engine::Scene>();
    world_ = std::make_unique<engine::PhysicsWorld>();
    Static({0, -0.5f, 0}, {1, 1, 30});
    Static({0, 5, -12}, {1, 10, 0.5f});
    Static({0, 5, 12}, {1, 10, 0.5f});
    for (int r = 0; r < kRagdolls; ++r) Ragdoll(r, listen);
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
      engine::Rigidbody* torso = bodies_[static_cast<size_t>(r * 11 + kTorso)];
      ::Drive d = DriveFor(step_, r, torso->Rotation() * Vector3::Up(), torso->AngularVelocity());
      torso->AddForce(d.lift, engine::ForceMode::Acceleration);
      torso->AddTorque(d.upright, engine::ForceMode::Acceleration);
      if (d.kick) bodies_[static_cast<size_t>(r * 11 + kHip)]->AddForce(d.kickVelocity, engine::ForceMode::VelocityChange);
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
    for (int r = 0; r < kRagdolls; ++r) sum += bodies_[static_cast<size_t>(r * 11 + kTorso)]->Position().y;
    return sum / kRagdolls;
  }

 private:
  void Static(const Vector3& at, const Vector3& size) {
    engine::GameObject* go = scene_->CreateObject("Ground");
    go->transform.SetPosition(at);
    go->AddComponent<engine::BoxCollider>()->size = size;
  }
  engine::Rigidbody* Body(engine::GameObject* go, float mass, bool listen) {
    auto* b = go->AddComponent<engine::Rigidbody>();
    b->mass = mass;
    // As the raw side has neither, so that both sides see the same motion; the work still counts.
    b->angularDrag = 0.0f;
    b->maxAngularVelocity = 1000.0f;
    if (listen) go->AddComponent<Touches>();
    return b;
  }
  void Ragdoll(int r, bool listen) {
    for (const Bone& bone : kBones) {
      engine::GameObject* go = scene_->CreateObject("Bone");
      go->layer = 9 + r;
      go->transform.SetPosition(RagdollOrigin(r) + bone.position);
      if (bone.shape == Shape::Sphere) {
        go->AddComponent<engine::SphereCollider>()->radius = bone.radius;
      } else {
        auto* c = go->AddComponent<engine::CapsuleCollider>();
        c->radius = bone.radius;
        c->height = bone.height;
      }
      engine::Rigidbody* body = Body(go, bone.mass, listen);
      if (bone.parent >= 0) {
        auto* j = go->AddComponent<engine::RagdollJoint>();
        j->connectedBody = bodies_[static_cast<size_t>(r * 11 + bone.parent)];
        j->anchor = bone.anchor;
        j->lowTwistLimit = bone.lowTwist;
        j->highTwistLimit = bone.highTwist;
        j->swing1Limit = j->swing2Limit = 0.0f;
      }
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
    props_.push_back(Body(go, 2.0f, listen));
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
    for (auto& c : constraints_) world_->addConstraint(c.get(), true);
    for (int i = 0; i < kWarmup; ++i) Step();
  }
  ~RawScene() {
    for (auto& c : constraints_) world_->removeConstraint(c.get());
    for (auto& o : objects_) world_->removeCollisionObject(o.get());
  }

  void Drive() {
    for (int r = 0; r < kRagdolls; ++r) {
      btRigidBody* torso = bodies_[static_cast<size_t>(r * 11 + kTorso)];
      ::Drive d = DriveFor(step_, r, Engine(torso->getWorldTransform().getBasis().getColumn(1)),
                           Engine(torso->getAngularVelocity()));
      torso->applyCentralForce(Bt(d.lift) / torso->getInvMass());
      btMatrix3x3 inertia = torso->getInvInertiaTensorWorld().inverse();
      torso->applyTorque(inertia * Bt(d.upright));
      if (d.kick) {
        btRigidBody* hip = bodies_[static_cast<size_t>(r * 11 + kHip)];
        hip->applyCentralImpulse(Bt(d.kickVelocity) / hip->getInvMass());
      }
    }
    for (int p = 0; p < kProps; ++p) {
      btRigidBody* prop = props_[static_cast<size_t>(p)];
      if (KickProp(step_, p)) prop->applyCentralImpulse(Bt(kPropKick) / prop->getInvMass());
    }
  }
  void Step() {
    Drive();
    world_->stepSimulation(kStep, 1, kStep);
    ++step_;
  }
  btDiscreteDynamicsWorld& World() { return *world_; }
  double TorsoHeight() const {
    double sum = 0.0;
    for (int r = 0; r < kRagdolls; ++r) sum += bodies_[static_cast<size_t>(r * 11 + kTorso)]->getWorldTransform().getOrigin().y();
    return sum / kRagdolls;
  }

 private:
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
  // Each object's friction is √0.6 so that Bullet's product gives the layer's average of 0.6.
  void Material(btCollisionObject& o) { o.setFriction(std::sqrt(0.6f)); }
  void Static(const Vector3& at, const Vector3& size) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(Box(size));
    o->setWorldTransform(btTransform(btQuaternion::getIdentity(), Bt(at)));
    o->setActivationState(ISLAND_SLEEPING);
    Material(*o);
    world_->addCollisionObject(o.get(), 1, -1);
    objects_.push_back(std::move(o));
  }
  btRigidBody* Body(btCollisionShape* shape, float mass, const Vector3& at, int group, int mask) {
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
    Material(*body);
    world_->addRigidBody(body.get(), group, mask);
    btRigidBody* raw = body.get();
    objects_.push_back(std::move(body));
    return raw;
  }
  void Ragdoll(int r) {
    int group = 1 << (9 + r);
    for (const Bone& bone : kBones) {
      btCollisionShape* shape = bone.shape == Shape::Sphere
                                    ? Keep(std::make_unique<btSphereShape>(bone.radius))
                                    : Keep(std::make_unique<btCapsuleShape>(bone.radius, bone.height - 2 * bone.radius));
      btRigidBody* body = Body(shape, bone.mass, RagdollOrigin(r) + bone.position, group, ~group);
      if (bone.parent >= 0) {
        btRigidBody* parent = bodies_[static_cast<size_t>(r * 11 + bone.parent)];
        btTransform inOwn(btQuaternion::getIdentity(), Bt(bone.anchor));
        btTransform inParent = parent->getWorldTransform().inverse() * body->getWorldTransform() * inOwn;
        auto c = std::make_unique<btGeneric6DofSpring2Constraint>(*body, *parent, inOwn, inParent, RO_XYZ);
        c->setLinearLowerLimit({0, 0, 0});
        c->setLinearUpperLimit({0, 0, 0});
        for (int i = 0; i < 3; ++i) c->setParam(BT_CONSTRAINT_STOP_ERP, 0.8f, i);
        c->setLimit(3, bone.lowTwist * SIMD_RADS_PER_DEG, bone.highTwist * SIMD_RADS_PER_DEG);
        c->setLimit(4, 0, 0);
        c->setLimit(5, 0, 0);
        constraints_.push_back(std::move(c));
      }
      bodies_.push_back(body);
    }
  }
  void Prop(int p) {
    btCollisionShape* shape = PropIsBox(p) ? Box({0.4f, 0.4f, 0.4f}) : Keep(std::make_unique<btSphereShape>(0.2f));
    props_.push_back(Body(shape, 2.0f, PropPosition(p), 1, -1));
  }

  btDefaultCollisionConfiguration config_;
  btDbvtBroadphase broadphase_;
  btSequentialImpulseConstraintSolver solver_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDiscreteDynamicsWorld> world_;
  std::vector<std::unique_ptr<btCollisionShape>> shapes_;
  std::vector<std::unique_ptr<btCollisionObject>> objects_;
  std::vector<std::unique_ptr<btTypedConstraint>> constraints_;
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
      stats.Time([&] { scene.World().stepSimulation(kStep, 1, kStep); });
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
      rawSamples.push_back(MicrosecondsOf([&] { raw.World().stepSimulation(kStep, 1, kStep); }));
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

BENCHMARK(MatchStepRaw)->Name("physics/match_step_raw")->UseManualTime()->Iterations(kSteps);
BENCHMARK(MatchStepLayer)->Name("physics/match_step_layer")->UseManualTime()->Iterations(kSteps);
BENCHMARK(ContactDispatch)->Name("physics/contact_dispatch")->UseManualTime()->Iterations(kSteps);

}  // namespace
