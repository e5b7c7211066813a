#pragma once

#include <memory>

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/Controller.h"
#include "character/PlayerControls.h"
#include "character/StickmanLayers.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/ContentNode.h"
#include "support/SceneFixture.h"
#include "LabStage.h"

// A scene with physics, a wide floor tagged "Ground" whose top is y = 0, and stickmen made from
// the game's own template on the stickman layers.
class StickmanFixture : public testing_support::SceneFixture {
 protected:
  static constexpr int kLayer = StickmanLayers::kFirst;

  void SetUp() override {
    SceneFixture::SetUp();
    world = std::make_unique<engine::PhysicsWorld>();
    scene->AddSystem(world.get());
    // The game's own table: which stickman layers meet, the corpse layer included.
    engine::Physics::LoadLayerCollision(engine::ContentNode::Load(TUMBRA_CONTENT_DIR "/physics.json"));
    Block("Floor", {0, -0.5f, 0}, {2, 1, 200});
  }

  void TearDown() override {
    scene->DestroyAllImmediate();
    scene->RemoveSystem(world.get());
    world.reset();
    SceneFixture::TearDown();
  }

  engine::GameObject* Block(const char* name, const engine::Vector3& centre, const engine::Vector3& size,
                            const char* tag = "Ground") {
    engine::GameObject* go = scene->CreateObject(name);
    go->tag = tag;
    go->transform.SetPosition(centre);
    go->AddComponent<engine::BoxCollider>()->size = size;
    return go;
  }

  // A living stickman standing on the floor at `z`, on its own layer.
  CharacterInformation* Spawn(float z = 0.0f, int slot = 0, float health = 100.0f) {
    engine::GameObject* go = LabStage::GameTemplate().Instantiate({0, 0, z}, engine::Quaternion::Identity());
    go->SetLayerRecursively(kLayer + slot);
    auto* info = go->GetComponent<CharacterInformation>();
    info->GetComponent<CharacterHealth>()->Respawn(health);
    return info;
  }

  // A living stickman lying on its back along the floor, head towards -z from `z`.
  CharacterInformation* SpawnLying(float z = 0.0f, int slot = 0) {
    engine::GameObject* go =
        LabStage::GameTemplate().Instantiate({0, 0.17f, z}, engine::Quaternion::Euler(-90.0f, 0.0f, 0.0f));
    go->SetLayerRecursively(kLayer + slot);
    auto* info = go->GetComponent<CharacterInformation>();
    info->GetComponent<CharacterHealth>()->Respawn(100.0f);
    return info;
  }

  static CharacterHealth& Health(CharacterInformation* c) { return *c->GetComponent<CharacterHealth>(); }

  // The player's controls tuned from the game's controls content, without the screen's pad.
  Controller* Controls(engine::GameObject* holder = nullptr) {
    auto* controller = (holder ? holder : scene->CreateObject("Controls"))->AddComponent<Controller>();
    PlayerControls::Tune(*controller, TUMBRA_CONTENT_DIR);
    return controller;
  }

  std::unique_ptr<engine::PhysicsWorld> world;
};
