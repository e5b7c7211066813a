#include "combat/Weapon.h"

#include <cmath>

#include "character/CharacterInformation.h"
#include "combat/AimHelper.h"
#include "combat/Bullet.h"
#include "combat/CharacterFighting.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/PersistenData.h"
#include "progression/UpgradePrice.h"

using engine::Vector3;

namespace {
// float to the power of an int level, kept in float: std::pow(float, int) would widen to double.
float PowF(float base, int level) { return std::pow(base, static_cast<float>(level)); }

constexpr float kMaxAngularSpeed = 15.0f;  // radians per second
constexpr float kUprightGain = 500.0f;     // angular acceleration per degree off upright
constexpr float kFanStep = 10.0f;          // degrees between the projectiles of a Multiple shot
constexpr float kFanRecoil = 20.0f;        // a Multiple shot throws the holder's body this many recoils back
constexpr float kBurstGap = 0.05f;         // seconds between the projectiles of a burst
constexpr float kBurstKick = 30.0f;        // impulse on the weapon per projectile of a burst
constexpr float kWeaponKick = 20.0f;       // impulse on the weapon per recoil
constexpr float kThrow = 15.0f;            // impulse on a grenade as it leaves
constexpr float kSpentLife = 1.0f;         // seconds an emptied weapon lies before it goes
constexpr int kSortingOrder = 100;         // on "Top": weapons draw over the stickmen

// In-plane pose of the picture: the weapon's right axis is its barrel, up is its top.
const Vector3 kScreenRight = Vector3::Back();  // the camera looks along +x
}  // namespace

void Weapon::SetLevel(int lv) {
  Level = lv;
  currentAmmo = MaxAmmo();
}

int Weapon::MaxAmmo() const { return record.baseAmmo + record.upgradeAmmo * Level; }
float Weapon::WeaponDamage() const { return record.damage * PowF(shared.damageGrowth, Level); }
float Weapon::WeaponShootCooldown() const { return record.shootCooldown * PowF(shared.cooldownGrowth, Level); }
float Weapon::WeaponRecoilForce() const { return record.recoilForce * PowF(shared.recoilGrowth, Level); }

int Weapon::PriceUpgrade() const {
  return UpgradePrice(record.priceCoin, record.upgradePriceCoin, Level, shared.upgradePriceGrowth);
}

engine::Rigidbody* Weapon::body() const { return gameObject->GetComponent<engine::Rigidbody>(); }

void Weapon::Awake() {
  source = gameObject->AddComponent<engine::AudioSource>();
  source->playOnAwake = false;
  source->loop = false;
  cols = GetComponentsInChildren<engine::Collider>(true);
  if (auto* r = GetComponentInChildren<engine::Renderer>(true)) {
    r->sortingLayerName = "Top";
    r->sortingOrder = kSortingOrder;
  }
  picture_ = GetComponentInChildren<engine::SpriteRenderer>(true);
  ShowPicture();
}

void Weapon::Start() {
  if (engine::Rigidbody* rb = body()) rb->maxAngularVelocity = kMaxAngularSpeed;
  currentAmmo = MaxAmmo();
}

void Weapon::Update() {
  sinceShoot += engine::Time::DeltaTime();
  canShoot = sinceShoot > WeaponShootCooldown();
}

void Weapon::FixedUpdate() {
  engine::Rigidbody* rb = body();
  if (!rb) return;
  // Free, the weapon turns only about the plane's normal; in a hand it rolls about its barrel.
  // (Frozen axes instead would let the solver throw a spinning gun out of the world on contact.)
  if (!owner) {
    Vector3 w = rb->AngularVelocity();
    if (w.y != 0.0f || w.z != 0.0f) rb->SetAngularVelocity({w.x, 0.0f, 0.0f});
  }
  if (owner) KeepUpright();
}

// Turns the weapon about its barrel so that its top faces world up whichever way it aims.
void Weapon::KeepUpright() {
  auto* fighting = owner->GetComponent<CharacterFighting>();
  AimHelper* aim = fighting ? fighting->aimHelper : nullptr;
  if (!aim || !aim->aimTarget) return;
  float side = engine::Mathf::Sign(aim->aimTarget->LocalPosition().z);
  Vector3 u = Vector3::Cross(transform->Right() * -side, -Vector3::Right());
  Vector3 up = transform->Up();
  float angle = Vector3::Angle(up, u);
  body()->AddTorque(Vector3::Cross(up, u) * angle * kUprightGain, engine::ForceMode::Acceleration);
}

void Weapon::LateUpdate() { ShowPicture(); }

// Sprites face the camera and turn only with their up axis: a weapon that points screen-left, or
// lies upside down, shows its picture mirrored so that the muzzle stays at the barrel's end.
void Weapon::ShowPicture() {
  if (!picture_) return;
  Vector3 right = transform->Right(), up = transform->Up();
  float rx = Vector3::Dot(right, kScreenRight), ry = right.y;
  float ux = Vector3::Dot(up, kScreenRight), uy = up.y;
  picture_->flipX = rx * uy - ry * ux < 0.0f;
  picture_->size = spriteSize;
}

bool Weapon::Shoot(const Vector3&) {
  if (!canShoot || currentAmmo < 1) return false;
  if (PersistenData::Sound() && source && shootSound) source->PlayOneShot(shootSound);
  if (muzzleFlash) muzzleFlash->Play();
  switch (record.attackType) {
    case Weapon_Attack_Type::Single:
      currentAmmo -= 1;
      SingleShoot();
      break;
    case Weapon_Attack_Type::Multiple:
      currentAmmo -= 1;
      MultipleShoot(record.multipleShotCount);
      break;
    case Weapon_Attack_Type::Burst:
      currentAmmo -= record.burstShotCount;
      StartCoroutine(coroBurstShot(record.burstShotCount, currentAmmo <= 0));
      break;
    case Weapon_Attack_Type::Grenade:
      currentAmmo -= 1;
      GrenadeShoot();
      break;
    case Weapon_Attack_Type::Bounce:
      currentAmmo -= 1;
      BounceShoot();
      break;
    default:
      engine::Log::Warning("Why here?");
      break;
  }
  sinceShoot = 0.0f;
  canShoot = false;
  // A last burst drops the gun when its last shot has left (coroBurstShot).
  if (currentAmmo <= 0 && record.attackType != Weapon_Attack_Type::Burst) DropAndDestroy();
  return true;
}

Bullet* Weapon::Launch(const engine::Template* prefab) {
  if (!prefab || !muzzleTransform) return nullptr;
  engine::GameObject* go = prefab->Instantiate(muzzleTransform->Position(), muzzleTransform->Rotation());
  return go->GetComponent<Bullet>();
}

void Weapon::SingleShoot() {
  if (Bullet* b = Launch(bulletPrefab)) {
    if (record.spread != 0.0f) b->transform->Rotate({engine::Random::Range(-record.spread, record.spread), 0.0f, 0.0f});
    b->SetBullet(WeaponDamage(), owner.get());
  }
  RecoilForce();
}

void Weapon::MultipleShoot(int count) {
  RecoilForce();
  float a = -kFanStep * static_cast<float>(count / 2);
  for (int i = 0; i < count; ++i, a += kFanStep) {
    Bullet* b = Launch(bulletPrefab);
    if (!b) continue;
    b->SetBullet(WeaponDamage(), owner.get());
    b->transform->Rotate({a, 0.0f, 0.0f});
  }
  if (owner && owner->mainRig && muzzleTransform)
    owner->mainRig->AddForce(-muzzleTransform->Forward() * WeaponRecoilForce() * kFanRecoil, engine::ForceMode::Impulse);
}

// The gun stays in its shooter's hand until the whole burst has left it, so that every shot
// leaves the aimed muzzle on the shooter's layer and credits the shooter. Dropped at once, the
// rest of a last burst would fly from a falling gun, owned by nobody, into whoever stood near
// (the shooter first).
engine::Coroutine Weapon::coroBurstShot(int count, bool last) {
  RecoilForce();
  for (int i = 0; i < count; ++i) {
    if (engine::Rigidbody* rb = body(); rb && muzzleTransform)
      rb->AddForce(-muzzleTransform->Forward() * kBurstKick, engine::ForceMode::Impulse);
    if (Bullet* b = Launch(bulletPrefab)) b->SetBullet(WeaponDamage(), owner.get());
    if (i + 1 < count) co_await engine::WaitForSeconds{kBurstGap};
  }
  if (last) DropAndDestroy();
}

void Weapon::GrenadeShoot() {
  Bullet* g = Launch(grenadePrefab);
  if (g) g->SetBullet(WeaponDamage(), owner.get());
  RecoilForce();
  if (g && g->body()) {
    g->body()->useGravity = true;
    g->body()->AddForce(g->transform->Forward() * kThrow, engine::ForceMode::Impulse);
  }
}

void Weapon::BounceShoot() {
  if (Bullet* b = Launch(bulletPrefab)) b->SetBullet(WeaponDamage(), owner.get());
  RecoilForce();
}

void Weapon::RecoilForce() {
  if (!muzzleTransform) return;
  Vector3 back = -muzzleTransform->Forward();
  if (engine::Rigidbody* rb = body()) rb->AddForce(back * kWeaponKick, engine::ForceMode::Impulse);
  if (owner && owner->holderRig) owner->holderRig->AddForce(back * WeaponRecoilForce(), engine::ForceMode::Impulse);
}

void Weapon::DropAndDestroy() {
  if (owner) {
    if (auto* fighting = owner->GetComponent<CharacterFighting>()) fighting->DropWeapon();
  }
  engine::Destroy(gameObject, kSpentLife);
}
