/*
 * Equips a built stickman body for fighting. AddFighting creates one aim rig, then hands that same
 * AimHelper to the fighting, the punching limbs and the AI, so they all work from one target. Make
 * and Register pass AddFighting to StickmanTemplate as the step that extends the plain body.
 */
#include "combat/FighterTemplate.h"

#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterMovement.h"
#include "character/CharacterStep.h"
#include "character/FollowTransform.h"
#include "combat/AIController.h"
#include "combat/AimHelper.h"
#include "combat/CharacterFighting.h"
#include "combat/CharacterPunch.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Rigidbody.h"

using engine::GameObject;
using engine::Rigidbody;
using engine::Transform;

namespace {

// A bone of the built body by its role, or one of its ends ("Role" or "Role.Bottom").
Transform* RolePoint(GameObject& root, const StickmanRecipe& recipe, const std::string& role,
                     const char* end = nullptr) {
  // The recipe maps the role to a bone name, so callers never depend on how a body names its
  // bones. The result is null when the bone or the requested end is not found.
  Transform* bone = root.transform.Find(recipe.Role(role));
  return end && bone ? bone->Find(end) : bone;
}

Rigidbody* RoleBody(GameObject& root, const StickmanRecipe& recipe, const std::string& role) {
  Transform* bone = RolePoint(root, recipe, role);
  return bone ? bone->gameObject->GetComponent<Rigidbody>() : nullptr;
}

// The aim: an origin riding on the main body and a target the controls move.
AimHelper* MakeAim(GameObject& root, const StickmanRecipe& recipe) {
  // The recipe's mainRig role must lead to a bone here, because its position is read at once.
  engine::Scene* scene = root.GetScene();
  Transform* main = RolePoint(root, recipe, "mainRig");
  GameObject* go = scene->CreateObject("Aim", &root.transform);
  go->transform.SetPosition(main->Position());
  // The aim hangs under the root and follows the main body through this component, instead of
  // being a child of that bone.
  go->AddComponent<FollowTransform>()->transformToFollow = main;
  auto* aim = go->AddComponent<AimHelper>();
  aim->aimAccuracy = recipe.aim.accuracy;
  GameObject* origin = scene->CreateObject("AimPosition", &go->transform);
  origin->transform.SetLocalPosition(recipe.aim.offset);
  GameObject* target = scene->CreateObject("AimTarget", &go->transform);
  // The target starts straight ahead on local z, as far out as the accuracy value: accuracy 5 puts
  // it at (0, 0, 5).
  target->transform.SetLocalPosition({0, 0, recipe.aim.accuracy});
  aim->aimPosition = &origin->transform;
  aim->aimTarget = &target->transform;
  return aim;
}

}  // namespace

void FighterTemplate::AddFighting(GameObject& root, const StickmanRecipe& recipe) {
  // The information, health, movement and step components are only looked up here, so they have to
  // be on the root before this runs.
  auto* info = root.GetComponent<CharacterInformation>();
  AimHelper* aim = MakeAim(root, recipe);
  auto* fighting = root.AddComponent<CharacterFighting>();
  fighting->info = info;
  fighting->aimHelper = aim;
  fighting->leftHand = RoleBody(root, recipe, "leftHand");
  fighting->rightHand = RoleBody(root, recipe, "rightHand");
  fighting->leftKnee = RoleBody(root, recipe, "leftKnee");
  fighting->torso = RoleBody(root, recipe, "torso");
  fighting->holdPosition = RolePoint(root, recipe, "rightHand", "Bottom");
  // A copy, so each fighter keeps its own numbers after the recipe is gone.
  fighting->tuning = recipe.fighting;
  for (Rigidbody* limb : {fighting->leftHand, fighting->rightHand, fighting->leftKnee}) {
    // A body without one of these bones simply gets no punch on that limb.
    if (!limb) continue;
    auto* punch = limb->gameObject->AddComponent<CharacterPunch>();
    // Only the aim is wired by hand; the punch finds its fighting and information among the limb's
    // ancestors.
    punch->aimHelper = aim;
  }
  auto* ai = root.AddComponent<AIController>();
  ai->info = info;
  ai->aimHelper = aim;
  ai->fighting = fighting;
  ai->health = root.GetComponent<CharacterHealth>();
  ai->movement = root.GetComponent<CharacterMovement>();
  ai->step = root.GetComponent<CharacterStep>();
  ai->policy.tuning = recipe.ai.policy;
  // The idle time begins at the full start delay, which is also kept separately in startDelay.
  ai->idleSeconds = recipe.ai.startDelay;
  ai->startDelay = recipe.ai.startDelay;
  ai->minJumpGap = recipe.ai.minJumpGap;
  ai->delayCheck = recipe.ai.policy.firstDamageCheck;
}

engine::Template FighterTemplate::Make(StickmanRecipe recipe, StickmanTemplate::ClipLookup clips) {
  return StickmanTemplate::Make(std::move(recipe), std::move(clips), &AddFighting);
}

const engine::Template* FighterTemplate::Register(const std::string& contentDir, StickmanTemplate::ClipLookup clips) {
  return StickmanTemplate::Register(contentDir, std::move(clips), &AddFighting);
}
