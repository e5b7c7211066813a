/*
 * Builds the shots, crates and bomb charge described by the weapon content and hands them out as
 * templates. Register pairs each content node with a builder function, Add stores that builder in
 * the template library under a fixed name, and a final Peek runs each one once. The builders share
 * MakeShot for a projectile's body and streak, and MakeExplosion for whatever blows up. ArmAsBomb
 * finds its template by name, so Register has to run first.
 */
#include "combat/ProjectileTemplates.h"

#include "character/CharacterStayInDimension.h"
#include "combat/BombCrate.h"
#include "combat/BounceBullet.h"
#include "combat/Bullet.h"
#include "combat/Explosion.h"
#include "combat/Grenade.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/ContentNode.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

using engine::ContentNode;
using engine::GameObject;
using engine::Rigidbody;
using C = engine::RigidbodyConstraints;

namespace {

engine::Vector2 Range(const ContentNode& n) {
  // Checked before indexing, so a list of one or three numbers is refused rather than half read.
  if (n.Size() != 2) n.Fail("must be [lowest, highest]");
  return {n[0].Float(), n[1].Float()};
}

// What every projectile has: a body without gravity and a streak drawn behind it. Those that
// bounce have a sphere that the physics sweeps, so that it cannot pass through a thin limb in one
// step; a bullet sweeps its own way.
Rigidbody* MakeShot(GameObject& root, const ContentNode& n, bool solid) {
  auto* body = root.AddComponent<Rigidbody>();
  body->mass = n["mass"].Positive();
  body->useGravity = false;
  body->angularDrag = 0.0f;
  if (solid) {
    auto* sphere = root.AddComponent<engine::SphereCollider>();
    sphere->radius = n["radius"].Positive();
    sphere->friction = n["friction"].Float();
    sphere->bounciness = n["bounciness"].Float();
  }
  {
    ContentNode s = n["streak"];
    auto* line = root.AddComponent<engine::LineRenderer>();
    line->useWorldSpace = false;
    // Local space, tail first: a length of 2 gives points at z -2 and 0, so the streak lies behind
    // the shot along its forward axis and turns with it.
    line->positions = {{0, 0, -s["length"].Positive()}, {0, 0, 0}};
    line->startWidth = s["tailWidth"].Positive();
    line->endWidth = s["headWidth"].Positive();
    line->startColor = s["tailColor"].ColorValue();
    line->endColor = s["headColor"].ColorValue();
  }
  return body;
}

void MakeBullet(GameObject& root, const ContentNode& n, float knockBack) {
  // Freezing x keeps the bullet in the play plane, and freezing rotation keeps the physics from
  // turning it off its heading.
  MakeShot(root, n, false)->constraints = C::FreezePositionX | C::FreezeRotation;
  auto* b = root.AddComponent<Bullet>();
  b->speed = n["speed"].Positive();
  b->knockBack = knockBack;
  b->hitpar = ProjectileTemplates::MakeEffect(root, "Hit", n["hit"]);
}

void MakeBounceBullet(GameObject& root, const ContentNode& n, float knockBack) {
  MakeShot(root, n, true);
  root.AddComponent<CharacterStayInDimension>()->type = CharacterStayInDimension::Type::position;
  auto* b = root.AddComponent<BounceBullet>();
  b->speed = n["speed"].Positive();
  b->knockBack = knockBack;
  b->bounceCount = n["bounceCount"].Int(1, 1000);
}

Explosion* MakeExplosion(GameObject& parent, const ContentNode& n, const ProjectileTemplates::ClipLookup& clips) {
  GameObject* go = parent.GetScene()->CreateObject("Explosion", &parent.transform);
  auto* e = go->AddComponent<Explosion>();
  // Optional: without it the component keeps its own default until a caller sets one, as
  // MakeCharge does from blastRadius.
  if (n.Has("radius")) e->radius = n["radius"].Positive();
  e->force = n["force"].Positive();
  e->particle = ProjectileTemplates::MakeEffect(*go, "Blast", n["blast"]);
  e->source = go->AddComponent<engine::AudioSource>();
  // Calling an empty lookup would throw, so without one the explosion is built silent and its
  // sound name is not read.
  if (clips) e->source->clip = clips(n["sound"].String());
  return e;
}

// Gravity is still off when this returns; Weapon::GrenadeShoot switches it on after launching,
// just before the throwing impulse.
void MakeGrenade(GameObject& root, const ContentNode& n, const ProjectileTemplates::ClipLookup& clips) {
  Rigidbody* body = MakeShot(root, n, true);
  root.AddComponent<CharacterStayInDimension>()->type = CharacterStayInDimension::Type::position;
  // Has to follow MakeShot, which sets the angular drag to zero.
  body->angularDrag = n["angularDrag"].Float();
  auto* g = root.AddComponent<Grenade>();
  g->speed = n["speed"].Positive();
  g->bounceCount = n["bounceCount"].Int(1, 1000);
  g->explode = MakeExplosion(root, n["explosion"], clips);
}

void SetBlast(BombCrate& crate, const ContentNode& n) {
  crate.blastDamage = n["blastDamage"].Positive();
  crate.blastRadius = n["blastRadius"].Positive();
}

// A crate's explosion with the crate's blast, for the bomb it is to arm.
void MakeCharge(GameObject& root, const ContentNode& n, const ProjectileTemplates::ClipLookup& clips) {
  Explosion* e = MakeExplosion(root, n["explosion"], clips);
  // The charge has no BombCrate of its own, so the explosion carries the blast numbers, and
  // ArmAsBomb reads them back from it.
  e->damage = n["blastDamage"].Positive();
  e->radius = n["blastRadius"].Positive();
}

void MakeCrate(GameObject& root, const ContentNode& n, bool fused, const ProjectileTemplates::ClipLookup& clips) {
  auto* body = root.AddComponent<Rigidbody>();
  body->mass = n["mass"].Positive();
  float side = n["size"].Positive();
  auto* box = root.AddComponent<engine::BoxCollider>();
  // The collider and the picture share one side length, so the crate is hit where it is seen: a
  // size of 1.5 gives a 1.5 cube and a 1.5 by 1.5 sprite.
  box->size = {side, side, side};
  box->friction = n["friction"].Float();
  root.AddComponent<CharacterStayInDimension>()->type = CharacterStayInDimension::Type::position;
  GameObject* picture = root.GetScene()->CreateObject("Sprite", &root.transform);
  auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
  sprite->sprite = n["sprite"].String();
  sprite->size = {side, side};
  if (fused) sprite->color = n["fusedTint"].ColorValue();
  auto* crate = root.AddComponent<BombCrate>();
  crate->autoExplode = fused;
  // The fuse and the tint are read for the fused kind alone; a plain crate gets 0 here with
  // autoExplode off.
  crate->explodeAfter = fused ? n["fuse"].Positive() : 0.0f;
  SetBlast(*crate, n);
  MakeExplosion(root, n["explosion"], clips);
}

const engine::Template* Add(const std::string& name, engine::Template::Builder build) {
  // The local template is handed over to the library, so the pointer returned is looked up there
  // instead of being taken from a temporary.
  engine::TemplateLibrary::Register(engine::Template(name, std::move(build)));
  return engine::TemplateLibrary::Find(name);
}

}  // namespace

engine::ParticleSystem* ProjectileTemplates::MakeEffect(GameObject& parent, const std::string& name,
                                                        const ContentNode& n) {
  GameObject* go = parent.GetScene()->CreateObject(name, &parent.transform);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->burstCount = n["burstCount"].Int(0, 1000);
  ps->lifetime = Range(n["lifetime"]);
  ps->startSpeed = Range(n["speed"]);
  ps->startSize = Range(n["size"]);
  ps->coneAngle = n["coneAngle"].Float();
  // Gravity and drag may be left out of the content and then count as 0, which leaves particles
  // flying straight at their start speed.
  ps->gravityModifier = n.Float("gravityModifier", 0.0f);
  ps->drag = n.Float("drag", 0.0f);
  ps->startColor = n["startColor"].ColorValue();
  ps->endColor = n["endColor"].ColorValue();
  ps->sortingLayerName = "Top";
  return ps;
}

ProjectileTemplates ProjectileTemplates::Register(const ContentNode& content, const ClipLookup& clips) {
  ContentNode shots = content["projectiles"];
  ContentNode crate = content["crate"];
  // Bad values fail here, at start-up, not at the first shot.
  for (const char* kind : {"bullet", "bounceBullet", "grenade"}) (void)shots[kind]["speed"].Positive();
  ProjectileTemplates t;
  // Bullets and bouncing bullets knock a hit part back alike.
  const float knockBack = shots["knockBack"].Positive();
  // The builders capture by value because the library keeps them after this function's locals are
  // gone.
  t.bullet = Add(kBullet, [n = shots["bullet"], knockBack](GameObject& root) { MakeBullet(root, n, knockBack); });
  t.bounceBullet = Add(kBounceBullet,
                       [n = shots["bounceBullet"], knockBack](GameObject& root) { MakeBounceBullet(root, n, knockBack); });
  t.grenade = Add(kGrenade, [n = shots["grenade"], clips](GameObject& root) { MakeGrenade(root, n, clips); });
  t.crate = Add(kCrate, [crate, clips](GameObject& root) { MakeCrate(root, crate, false, clips); });
  t.fusedCrate = Add(kFusedCrate, [crate, clips](GameObject& root) { MakeCrate(root, crate, true, clips); });
  // Not a member of the result: ArmAsBomb reaches it through the library by name, but it is kept
  // here so that the loop below checks it too.
  const engine::Template* charge = Add(kBombCharge, [crate, clips](GameObject& root) { MakeCharge(root, crate, clips); });
  // Each built once, so a bad value anywhere stops start-up with the file and field named.
  for (const engine::Template* each : {t.bullet, t.bounceBullet, t.grenade, t.crate, t.fusedCrate, charge})
    (void)each->Peek();
  return t;
}

void ProjectileTemplates::ArmAsBomb(GameObject& prop) {
  const engine::Template* charge = engine::TemplateLibrary::Find(kBombCharge);
  // Without a registered charge the prop is left as it was, with no error.
  if (!charge) return;
  // The charge becomes a child at the prop's own pose, so the explosion travels with the prop
  // until it blows.
  GameObject* go = charge->Instantiate(prop.transform.Position(), prop.transform.Rotation(), &prop.transform);
  // MakeExplosion puts the component on a child of the charge's root, so a lookup on the root
  // alone would miss it.
  const Explosion* blast = go->GetComponentInChildren<Explosion>(true);
  auto* bomb = prop.AddComponent<BombCrate>();
  bomb->blastDamage = blast->damage;
  bomb->blastRadius = blast->radius;
}
