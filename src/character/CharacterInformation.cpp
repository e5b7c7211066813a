/*
 * Keeps the state that a stickman's other components read, and applies changes that concern its
 * whole body. Awake gathers the bodies and Start the contact sensors, which Update then turns into
 * the grounded and supported flags and their timers. MarkJump writes those same timers and makes
 * Update leave the sensors alone until the physics step count moves on. Freezing walks the
 * gathered bodies, while healing and immortality act on the health component beside this one.
 */
#include "character/CharacterInformation.h"

#include <algorithm>

#include "character/CharacterHealth.h"
#include "character/CharacterParticles.h"
#include "character/CharacterRenderer.h"
#include "character/PartCheckCollision.h"
#include "character/SoundGate.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "progression/PersistenData.h"

void CharacterInformation::Awake() {
  source = gameObject->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->loop = false;
  // Start, Freeze and DeFreeze work from this list, so a body added to the stickman after Awake is
  // not covered by them.
  rigidbodies.clear();
  for (engine::Rigidbody* body : GetComponentsInChildren<engine::Rigidbody>()) rigidbodies.emplace_back(body);
}

void CharacterInformation::Start() {
  groundCheckers = GetComponentsInChildren<PartCheckCollision>();
  for (auto& body : rigidbodies) {
    if (body) body->maxAngularVelocity = tuning.maxAngularSpeed;
  }
}

void CharacterInformation::Update() {
  float dt = engine::Time::DeltaTime();
  // Pinned again every frame before the time is added, so the timer cannot climb above 0 while the
  // stickman is dead, and balance and get-up stay off.
  if (!isAlive) isFallen = -10.0f;
  // A jump made since the last physics step has not taken off yet, so its first step finds the
  // stickman as grounded as it was before the jump, however many frames the step waits for.
  // Otherwise a frame drawn between the jump and its first step (at a high frame rate, or
  // a jump made early in a frame) would change the take-off and the jump's height.
  bool takingOff = engine::Time::FixedStepCount() == jumpStep_;
  if (!takingOff) CheckIfGrounded();
  isFallen += dt;
  sinceJumped += dt;
  sinceWall += dt;
  // During take-off the flags still hold their values from before the jump. Without the takingOff
  // test, a true isGrounded would reset the timer to 0 and undo what MarkJump set.
  sinceGrounded = isGrounded && !takingOff ? 0.0f : sinceGrounded + dt;
  sinceSupported = isSupported && !takingOff ? 0.0f : sinceSupported + dt;
  if (mainRig) OnStickmanMove.Raise(mainRig->Velocity().Magnitude());
}

void CharacterInformation::CheckIfGrounded() {
  isGrounded = false;
  bool supported = false;
  for (PartCheckCollision* sensor : groundCheckers) {
    if (!sensor || !sensor->isGrounded || !headTransform) continue;
    // Height, not distance: a stickman lying along the floor has its head far from its feet
    // but hardly above them, and that is when it needs the most lift.
    float h = std::max(0.0f, headTransform->Position().y - sensor->collisionPosition.y);
    // The first contact replaces the value left from an earlier check, and later ones only lower
    // it: with an old 0.4 and contacts at 1.5 and 1.2, the result is 1.2. With no contact the old
    // value stays.
    if (h < supportHeight || !supported) supportHeight = h;
    supported = true;
    // Such a sensor holds the stickman up but does not make it grounded, nor does it count for the
    // head distance.
    if (sensor->supportOnly) continue;
    float d = engine::Vector3::Distance(headTransform->Position(), sensor->collisionPosition);
    if (d < shortestDistanceFromHeadToGround || !isGrounded) shortestDistanceFromHeadToGround = d;
    // The feet can still touch the floor just after a jump, so contacts within the delay do not
    // ground the stickman again.
    if (sinceJumped > tuning.jumpGroundingDelay) isGrounded = true;
  }
  isSupported = supported && sinceJumped > tuning.jumpGroundingDelay;
}

void CharacterInformation::MarkJump() {
  // Update compares this with the current step count. Equal counts mean that no physics step has
  // run since the jump.
  jumpStep_ = engine::Time::FixedStepCount();
  sinceGrounded = kAfterJump;
  sinceWall = kAfterJump;
  sinceSupported = kAfterJump;
  sinceJumped = 0.0f;
}

void CharacterInformation::SetColor(const engine::Color& c) {
  if (characterRenderer) characterRenderer->SetColor(c, true);
  if (auto* particles = GetComponent<CharacterParticles>()) particles->SetParticleColors(c);
}

void CharacterInformation::SetSlotMark(int slot) {
  if (characterRenderer) characterRenderer->SetSlotMark(slot);
}

void CharacterInformation::SetOutFit(const OutfitData& od) {
  activeOutfit = od;
  for (size_t i = 0; i < OutfitSet.size(); ++i) {
    // The id is the index of the one outfit to show; an id outside the list hides them all.
    if (OutfitSet[i]) OutfitSet[i]->SetActive(static_cast<int>(i) == od.id);
  }
}

void CharacterInformation::Heal() {
  if (auto* particles = GetComponent<CharacterParticles>(); particles && mainRig)
    particles->PlayHealthEffect(mainRig->Position());
  if (auto* health = GetComponent<CharacterHealth>()) {
    // Only the health and its bar change. A dead stickman stays dead, since isAlive is set again
    // by CharacterHealth::Respawn.
    health->currentHealth = health->maxHealth;
    health->ShowHealthBar();
  }
}

void CharacterInformation::Immortal(float duration) {
  // The earlier run has to stop first, or its end would cut the new one short: 5 seconds started
  // at 0 and again at 3 would end at 5 instead of 8.
  StopCoroutine(cImmo);
  cImmo = StartCoroutine(coroImmortal(duration));
}

engine::Coroutine CharacterInformation::coroImmortal(float duration) {
  auto* particles = GetComponent<CharacterParticles>();
  auto* health = GetComponent<CharacterHealth>();
  if (particles) particles->PlayImmoEffect();
  if (health) health->CanTakeDamage = false;
  co_await engine::WaitForSeconds{duration};
  if (particles) particles->StopImmoEffect();
  if (health) health->CanTakeDamage = true;
}

void CharacterInformation::Freeze(bool enableCollider) {
  freeze = true;
  for (auto& body : rigidbodies) {
    if (!body) continue;
    // A kinematic body ignores forces and gravity, so the stickman holds its pose while the other
    // components skip their work on the freeze flag.
    body->isKinematic = true;
    if (auto* collider = body->gameObject->GetComponent<engine::Collider>()) collider->SetEnabled(enableCollider);
  }
}

void CharacterInformation::DeFreeze() {
  freeze = false;
  for (auto& body : rigidbodies) {
    if (!body) continue;
    body->isKinematic = false;
    // Colliders are switched on whatever Freeze was given, so one that was off before the freeze
    // comes back enabled.
    if (auto* collider = body->gameObject->GetComponent<engine::Collider>()) collider->SetEnabled(true);
  }
}

void CharacterInformation::ShowHit() {
  if (characterRenderer) characterRenderer->FlashColorOnHit();
}

void CharacterInformation::PlayClip(const std::shared_ptr<engine::AudioClip>& clip) {
  if (!clip || !source) return;
  // No gate is set outside the menu, and then only the player's sound setting decides.
  if (menuVisual && !menuVisual->CanPlaySound()) return;
  if (!PersistenData::Sound()) return;
  source->PlayOneShot(clip);
}

void CharacterInformation::PlayGetHit() { PlayClip(gethit); }
void CharacterInformation::PlayJump() { PlayClip(jump); }
void CharacterInformation::PlayPickup() { PlayClip(pickup); }
void CharacterInformation::PlaySwing() { PlayClip(swing); }
void CharacterInformation::PlayDie() { PlayClip(die); }
