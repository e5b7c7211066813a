/*
 * Turns an arena's hazard list into scene objects in two steps. Read copies each content entry,
 * together with the numbers its kind shares, into a plain Hazard record and fails on the first bad
 * field; Build then makes the objects under the given root from those records alone, without
 * looking at the content again. Both steps branch on the kind, so a new kind needs a branch in
 * ReadOne and a case in Build. Lasers and turrets share the beam and end-marker helpers, while a
 * surface is a solid box with pictures laid along it.
 */
#include "combat/ArenaHazards.h"

#include <algorithm>
#include <cmath>

#include "combat/Laser.h"
#include "combat/LaserTurret.h"
#include "combat/TouchMeAndTakeDamage.h"
#include "combat/TurnInPlane.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/ContentNode.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/SpriteRenderer.h"

using engine::ContentNode;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;
using Hazard = ArenaHazards::Hazard;

namespace {

// Over the blocks (faces at -1), under the stickmen (1); beams over the stickmen they cut.
constexpr int kSurfaceOrder = 0;
constexpr int kBodyOrder = 0;
// One below the beam, so the beam's core is drawn over its own glow.
constexpr int kGlowOrder = 2;
constexpr int kBeamOrder = 3;

ArenaHazards::Beam ReadBeam(const ContentNode& n) {
  // Filled by position, so the order must match the fields of Beam; the three floats, like the
  // three colours, could be swapped without a compile error.
  return {n["width"].Positive(), n["glowWidth"].Positive(), n["endSize"].Positive(),
          n["color"].ColorValue(), n["glowColor"].ColorValue(), n["endColor"].ColorValue()};
}

// Needs h.angle to be read already, since the sweep is checked against it.
void ReadTurn(const ContentNode& n, Hazard& h) {
  h.turns = true;
  h.turnSpeed = n["speed"].Positive();
  h.turnFrom = n["from"].Float();
  h.turnTo = n["to"].Float();
  if (h.turnTo < h.turnFrom) n["to"].Fail("must not be below \"from\"");
  // With equal ends the upper test is skipped: from 0 to 0 accepts an angle of 90, while from 0 to
  // 60 rejects it.
  if (h.angle < h.turnFrom || (h.turnTo > h.turnFrom && h.angle > h.turnTo))
    n["from"].Fail("the sweep must hold the turret's \"angle\"");
}

// `n` is the arena's own entry and gives place and angle or size; `shared` gives what is common to
// a kind. Fields a kind does not use keep their defaults.
Hazard ReadOne(const ContentNode& n, const ContentNode& shared) {
  Hazard h;
  h.name = n["name"].String();
  const std::string kind = n["kind"].String();
  h.center = n["center"].Vec3();
  if (kind == "laser" || kind == "laserTurret") {
    h.angle = n["angle"].Float();
    h.maxLaserDistance = n["maxLaserDistance"].Positive();
    h.beam = ReadBeam(shared["beam"]);
  }
  if (kind == "laser") {
    h.kind = ArenaHazards::Kind::Laser;
    const ContentNode k = shared["laser"];
    h.sprite = k["sprite"].String();
    h.bodySize = k["size"].Positive();
  } else if (kind == "laserTurret") {
    h.kind = ArenaHazards::Kind::LaserTurret;
    const ContentNode k = shared["laserTurret"];
    h.damage = k["damage"].Positive();
    h.missReach = k["missReach"].Positive();
    h.muzzle = k["muzzle"].Positive();
    h.bodySize = k["size"].Positive();
    h.sprite = k["sprite"].String();
    if (n.Has("turn")) ReadTurn(n["turn"], h);
  } else if (kind == "damagingSurface") {
    h.kind = ArenaHazards::Kind::DamagingSurface;
    const ContentNode k = shared["damagingSurface"];
    // The entry's own damage wins over the shared one; the other two kinds have no such override.
    h.damage = n.Has("damage") ? n["damage"].Positive() : k["damage"].Positive();
    h.stayPerSecond = k["stayPerSecond"].Positive();
    h.size = n["size"].PositiveVec3();
    h.sprite = n["look"].String();
    const ContentNode looks = k["looks"];
    // The look is both the sprite's name and the key of its tile size, so an unlisted one is
    // refused before the lookup below.
    if (!looks.Has(h.sprite)) n["look"].Fail("must be one of the looks of the hazards' file");
    h.tileWidth = looks[h.sprite]["tileWidth"].Positive();
    h.tileHeight = looks[h.sprite]["tileHeight"].Positive();
  } else {
    n["kind"].Fail("must be \"laser\", \"laserTurret\" or \"damagingSurface\"");
  }
  return h;
}

void Sprite(GameObject& go, const std::string& sprite, engine::Vector2 size, const engine::Color& color, int order) {
  auto* r = go.AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->color = color;
  r->sortingOrder = order;
}

engine::LineRenderer* Line(GameObject& go, float width, const engine::Color& color, int order) {
  auto* line = go.AddComponent<engine::LineRenderer>();
  line->SetWidth(width);
  line->SetColor(color);
  line->sortingOrder = order;
  line->SetPositionCount(2);
  return line;
}

// The beam's lines live on their own objects, so they are drawn in world space whatever turns.
template <class T>
void Beam(T& laser, const Hazard& h, GameObject& holder, engine::Scene& scene) {
  GameObject* glow = scene.CreateObject("Glow", &holder.transform);
  laser.glow = Line(*glow, h.beam.glowWidth, h.beam.glowColor, kGlowOrder);
  GameObject* beam = scene.CreateObject("Beam", &holder.transform);
  laser.laserbeam = Line(*beam, h.beam.width, h.beam.color, kBeamOrder);
  laser.maxLaserDistance = h.maxLaserDistance;
}

GameObject* EndMarker(const Hazard& h, engine::Transform& parent, engine::Scene& scene) {
  GameObject* end = scene.CreateObject("End", &parent);
  Sprite(*end, "glow", {h.beam.endSize, h.beam.endSize}, h.beam.endColor, kBeamOrder);
  return end;
}

// An emitter's right axis is its beam: a quarter turn about y lays it along screen-right (-z),
// then the angle turns it in the plane.
Quaternion PlaneAim(float angle) {
  return Quaternion::AngleAxis(angle, Vector3::Right()) * Quaternion::AngleAxis(90.0f, Vector3::Up());
}

// The laser sits on an unturned object and only its child emitter carries the angle, so the beam's
// lines, which hang from the outer object, do not turn with it.
void BuildLaser(const Hazard& h, GameObject& root, engine::Scene& scene) {
  GameObject* go = scene.CreateObject(h.name, &root.transform);
  go->transform.SetLocalPosition(h.center);
  auto* laser = go->AddComponent<Laser>();
  GameObject* emitter = scene.CreateObject("Emitter", &go->transform);
  emitter->transform.SetLocalRotation(PlaneAim(h.angle));
  Sprite(*emitter, h.sprite, {h.bodySize, h.bodySize}, engine::Color::White(), kBodyOrder);
  laser->startRaycastPoint = &emitter->transform;
  laser->endLaser = &EndMarker(h, emitter->transform, scene)->transform;
  Beam(*laser, h, *go, scene);
}

void BuildTurret(const Hazard& h, GameObject& root, engine::Scene& scene) {
  // The turret turns on a still holder, which keeps the beam's lines unturned.
  GameObject* holder = scene.CreateObject(h.name, &root.transform);
  holder->transform.SetLocalPosition(h.center);
  GameObject* go = scene.CreateObject("Turret", &holder->transform);
  // A turn about x keeps the muzzle in the play plane: with a muzzle distance of 0.5 and an angle
  // of 90 the emitter lies 0.5 above the centre.
  go->transform.SetLocalRotation(Quaternion::AngleAxis(h.angle, Vector3::Right()));
  Sprite(*go, h.sprite, {h.bodySize, h.bodySize}, engine::Color::White(), kBodyOrder);
  auto* turret = go->AddComponent<LaserTurret>();
  turret->damage = h.damage;
  turret->missReach = h.missReach;
  GameObject* muzzle = scene.CreateObject("Emitter", &go->transform);
  muzzle->transform.SetLocalPosition({0.0f, 0.0f, -h.muzzle});  // screen-right of the centre, unturned
  turret->startRaycastPoint = &muzzle->transform;
  // Hung from the still holder, not from the turning body, so the turret's rotation does not swing
  // the marker round.
  turret->endLaser = &EndMarker(h, holder->transform, scene)->transform;
  Beam(*turret, h, *holder, scene);
  // Without a "turn" entry there is no TurnInPlane and the turret keeps the angle set above.
  if (h.turns) {
    auto* turn = go->AddComponent<TurnInPlane>();
    turn->speed = h.turnSpeed;
    turn->from = h.turnFrom;
    turn->to = h.turnTo;
    turn->SetAngle(h.angle);
  }
}

void BuildSurface(const Hazard& h, GameObject& root, engine::Scene& scene) {
  GameObject* go = scene.CreateObject(h.name, &root.transform);
  go->tag = "Ground";  // stood on like a floor, so a stickman can always jump off it
  go->transform.SetLocalPosition(h.center);
  go->AddComponent<engine::BoxCollider>()->size = h.size;
  auto* surface = go->AddComponent<TouchMeAndTakeDamage>();
  surface->damage = h.damage;
  surface->stayPerSecond = h.stayPerSecond;
  // The pictures stand on the box's bottom, side by side across its width.
  int count = std::max(1, static_cast<int>(std::lround(h.size.z / h.tileWidth)));
  // The count is rounded to whole pictures, at least one, and the width then stretched or squeezed
  // to fill the box exactly: a 7 wide box with 2 wide tiles gives 4 pictures of 1.75.
  float width = h.size.z / static_cast<float>(count);
  for (int i = 0; i < count; ++i) {
    GameObject* tile = scene.CreateObject("Look", &go->transform);
    // Runs from +z, the screen's left, to the right; in the same example the centres are 2.625,
    // 0.875, -0.875 and -2.625.
    float z = h.size.z * 0.5f - width * (static_cast<float>(i) + 0.5f);
    // Relative to the box's middle: a picture 1.5 high on a box 1 high is centred at 0.25, so its
    // lower edge meets the box's at -0.5.
    tile->transform.SetLocalPosition({0.0f, (h.tileHeight - h.size.y) * 0.5f, z});
    Sprite(*tile, h.sprite, {width, h.tileHeight}, engine::Color::White(), kSurfaceOrder);
  }
}

}  // namespace

std::vector<Hazard> ArenaHazards::Read(const ContentNode& list, const ContentNode& shared) {
  std::vector<Hazard> hazards;
  // A failing entry throws out of the loop, so the caller gets either the whole list or none of
  // it.
  for (size_t i = 0; i < list.Size(); ++i) hazards.push_back(ReadOne(list[i], shared));
  return hazards;
}

void ArenaHazards::Build(const std::vector<Hazard>& hazards, GameObject& root) {
  // The root must already belong to a scene, as the pointer is used unchecked.
  engine::Scene& scene = *root.GetScene();
  for (const Hazard& h : hazards) {
    switch (h.kind) {
      case Kind::Laser: BuildLaser(h, root, scene); break;
      case Kind::LaserTurret: BuildTurret(h, root, scene); break;
      case Kind::DamagingSurface: BuildSurface(h, root, scene); break;
    }
  }
}
