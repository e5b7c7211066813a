/*
 * Gives each test a scene with its own physics world and a freshly reset table of layer
 * collisions. The builders add objects to that scene, and Step then runs it frame by frame. A
 * derived SetUp must call this one first, because the builders need the scene and the reset would
 * undo earlier table changes.
 */
#pragma once

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "support/SceneFixture.h"

namespace physics_test {

// A scene with a physics world, and builders for the bodies the tests drop about.
class PhysicsFixture : public testing_support::SceneFixture {
 protected:
  void SetUp() override {
    SceneFixture::SetUp();
    engine::Physics::ResetLayerCollision();
    world = std::make_unique<engine::PhysicsWorld>();
    scene->AddSystem(world.get());
  }

  void TearDown() override {
    // The scene was given a bare pointer, so the world is taken out of it before being destroyed.
    scene->RemoveSystem(world.get());
    world.reset();
    engine::Physics::ResetLayerCollision();
    SceneFixture::TearDown();
  }

  // The position is in world space even under a parent: QueryTest puts a child at z 6 under a root
  // at z 5 and measures it at 6.
  engine::GameObject* Object(const std::string& name, const engine::Vector3& position,
                             engine::Transform* parent = nullptr) {
    engine::GameObject* go = scene->CreateObject(name, parent);
    go->transform.SetPosition(position);
    return go;
  }

  // A static box (no body).
  engine::BoxCollider* Wall(const std::string& name, const engine::Vector3& position, const engine::Vector3& size,
                            int layer = 0) {
    engine::GameObject* go = Object(name, position);
    go->layer = layer;
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->size = size;
    return box;
  }

  // Its top face lies at -0.5 + 0.5 = 0, so a box 0.5 high rests with its centre at 0.25.
  engine::BoxCollider* Floor(int layer = 0) { return Wall("Floor", {0, -0.5f, 0}, {20, 1, 20}, layer); }

  engine::Rigidbody* Box(const std::string& name, const engine::Vector3& position, const engine::Vector3& size,
                         float mass = 1.0f, int layer = 0) {
    engine::GameObject* go = Object(name, position);
    go->layer = layer;
    go->AddComponent<engine::BoxCollider>()->size = size;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->mass = mass;
    return body;
  }

  engine::Rigidbody* Ball(const std::string& name, const engine::Vector3& position, float radius,
                          float mass = 1.0f, int layer = 0) {
    engine::GameObject* go = Object(name, position);
    go->layer = layer;
    go->AddComponent<engine::SphereCollider>()->radius = radius;
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->mass = mass;
    return body;
  }

  // PushTest counts on one frame being one physics step of 1/60 s.
  void Step(int steps = 1) { Frames(steps); }

  std::unique_ptr<engine::PhysicsWorld> world;
};

}  // namespace physics_test
