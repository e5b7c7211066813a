#pragma once

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/SceneSystem.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ContactReporter.h"
#include "engine/physics/RaycastHit.h"

class btCollisionDispatcher;
class btCollisionShape;
class btDbvtBroadphase;
class btDefaultCollisionConfiguration;
class btSequentialImpulseConstraintSolver;
struct btOverlapFilterCallback;

namespace engine {

class Collider;
class ConstantForce;
class DynamicsWorld;
class Joint;
class Rigidbody;

// The Bullet world behind the scene's bodies, colliders and joints. The app makes one and adds it
// to the scene (scene.AddSystem), and removes it before destroying it if the scene lives on.
// Components find it as PhysicsWorld::Current() and join when they are enabled (those enabled
// before it existed join when it is made). One step (FixedStep), in order:
//   1. bring Bullet up to date with the components: new, removed and re-parented colliders and
//      bodies, kinematic bodies following their transforms, teleports, changed shapes, masses,
//      flags and layers, joints;
//   2. constant forces, angular drag and the pushes added since the last step, as velocity
//      changes, then the angular speed limit; a body a push made non-finite is caught here,
//      before the solver can spread it (see 5);
//   3. Bullet's step (one substep of exactly dt), its split impulse holding the joints;
//   4. joint projection;
//   5. the non-finite guard: a body gone NaN or infinite is put back to its last finite pose, at
//      rest, and reported once in the log;
//   6. dynamic poses written to their transforms, parents before children;
//   7. contacts gathered, then the recovery handlers and OnCollisionEnter/Stay/Exit called, in
//      the order of the colliders' creation, so a seeded run repeats exactly.
// Nothing but step 7 calls game code, and nothing touches Bullet while it steps.
class PhysicsWorld : public SceneSystem {
 public:
  struct Settings {
    Vector3 gravity{0.0f, -9.81f, 0.0f};
    int solverIterations = 20;
    float contactTolerance = 0.01f;  // world units; points at most this far apart count as touching
  };
  // Seconds of the last step's parts, for statistics and benchmarks.
  struct StepTimings {
    double sync = 0.0;      // step 1 and 2
    double simulate = 0.0;  // step 3
    double finish = 0.0;    // steps 4 to 6
    double contacts = 0.0;  // step 7
    int touchingPairs = 0;
  };

  PhysicsWorld();
  explicit PhysicsWorld(const Settings& settings);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  static PhysicsWorld* Current() { return current_; }

  void FixedStep(float dt) override;

  Vector3 Gravity() const { return settings_.gravity; }
  void SetGravity(const Vector3& g);
  int SolverIterations() const { return settings_.solverIterations; }
  void SetSolverIterations(int iterations);
  const StepTimings& LastStepTimings() const { return timings_; }

  // Brings Bullet up to date with the components (step 1) without stepping; queries call it.
  void Sync();
  bool Raycast(const Vector3& origin, const Vector3& direction, float maxDistance, uint32_t layerMask,
               RaycastHit& hit);
  std::vector<Collider*> OverlapSphere(const Vector3& centre, float radius, uint32_t layerMask);


  // Ids that grow with the creation of physics components; everything the world does in a loop
  // goes in their order, so two runs that create their objects alike behave alike.
  static uint64_t NextId() { return ++lastId_; }

 private:
  friend class Collider;
  friend class Rigidbody;
  friend class Joint;
  friend class ConstantForce;

  void Register(Collider* c);
  void Unregister(Collider* c);
  void Register(Rigidbody* b);
  void Unregister(Rigidbody* b);
  void Register(Joint* j);
  void Unregister(Joint* j);
  void Register(ConstantForce* f);
  void Unregister(ConstantForce* f);
  void Adopt();
  void Bury(std::unique_ptr<btCollisionShape> shape);

  void ResolveOwners();
  Rigidbody* FindOwner(const Collider& c) const;
  void SetOwner(Collider& c, Rigidbody* owner);
  void TrackTransforms();
  void RefreshColliders(bool tableChanged);
  void RebuildBodies(bool tableChanged);
  void GuardNonFinite(bool afterStep);
  void NotifyRecovered();
  void WriteBack();

  Settings settings_;
  std::unique_ptr<btDefaultCollisionConfiguration> config_;
  std::unique_ptr<btCollisionDispatcher> dispatcher_;
  std::unique_ptr<btDbvtBroadphase> broadphase_;
  std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
  std::unique_ptr<btOverlapFilterCallback> pairFilter_;  // outlives the world that calls it
  std::unique_ptr<DynamicsWorld> world_;

  // Each list is kept in creation order.
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<Joint*> joints_;
  std::vector<ConstantForce*> constantForces_;
  std::vector<Rigidbody*> writeOrder_;  // parents before children
  bool writeOrderDirty_ = true;
  bool resolveAll_ = true;
  uint32_t layerTableRevision_ = 0;
  // Shapes a body may still refer to until the next Sync rebuilds it.
  std::vector<std::unique_ptr<btCollisionShape>> buried_;
  std::vector<Rigidbody*> recovered_;                     // bodies the guard reset in this step
  std::set<std::string> nonFiniteRoots_;                  // objects the guard has reported

  ContactReporter contacts_;
  StepTimings timings_;

  static inline PhysicsWorld* current_ = nullptr;
  static inline uint64_t lastId_ = 0;
};

}  // namespace engine
