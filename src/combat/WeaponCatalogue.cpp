/*
 * Turns the weapon content into object templates and hands the resulting weapons to the shop's
 * storage. Register reads the numbers the weapons share and each record's silhouette, then
 * registers a builder that holds its own copies of what it needs. That builder calls Build
 * whenever the template makes an object, and Build assembles body, picture, muzzle and Weapon
 * component on the root. FillStorage takes the templates Register returned, and Find searches the
 * storage it filled, so the three are called in that order.
 */
#include "combat/WeaponCatalogue.h"

#include "character/CharacterStayInDimension.h"
#include "combat/ProjectileTemplates.h"
#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentNode.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "progression/Storage.h"

using engine::ContentNode;
using engine::GameObject;
using engine::Vector3;

namespace {

// The pictures are drawn muzzle to the right in a box of kArtWidth × kArtHeight units, y down.
constexpr float kArtWidth = 200.0f;
constexpr float kArtHeight = 100.0f;

// A weapon's shape as its content gives it, in world units of the weapon's own frame: x along the
// barrel towards the muzzle, y up, the origin at the grip, where the hand holds it.
struct Silhouette {
  float mass = 0.0f;
  Vector3 boxCentre, boxSize, muzzle, pictureCentre;
  engine::Vector2 pictureSize;
};

// One factor scales the drawing, so that its full width of 200 units becomes the weapon's length;
// at() moves the origin to the grip and turns y upwards. With length 2 the unit is 0.01; with the
// grip at (60, 50), a muzzle drawn at (180, 40) lands at x = 1.2, y = 0.1.
Silhouette ReadSilhouette(const ContentNode& n, float thickness) {
  Silhouette s;
  float unit = n["length"].Positive() / kArtWidth;
  ContentNode grip = n["grip"];
  float gx = grip[0].Float(), gy = grip[1].Float();
  auto at = [&](float x, float y) { return Vector3((x - gx) * unit, (gy - y) * unit, 0.0f); };
  ContentNode box = n["box"];
  float x0 = box[0].Float(), y0 = box[1].Float(), x1 = box[2].Float(), y1 = box[3].Float();
  // The edges are in drawing units with y down, so bottom must be the larger number; equal edges
  // are refused too, since they would give the collider no extent.
  if (x1 <= x0 || y1 <= y0) box.Fail("must be [left, top, right, bottom] with right > left and bottom > top");
  s.boxCentre = at((x0 + x1) / 2, (y0 + y1) / 2);
  s.boxSize = {(x1 - x0) * unit, (y1 - y0) * unit, thickness};
  s.muzzle = at(n["muzzle"][0].Float(), n["muzzle"][1].Float());
  s.pictureCentre = at(kArtWidth / 2, kArtHeight / 2);
  s.pictureSize = {kArtWidth * unit, kArtHeight * unit};
  s.mass = n["mass"].Positive();
  return s;
}

struct Common {
  float thickness, friction, bounciness;
  ContentNode flash;
  Weapon::Shared shared;
};

Weapon::Shared ReadShared(const ContentNode& n) {
  ContentNode growth = n["levelGrowth"], kick = n["dropKick"];
  // Filled by position, so these values must stay in the order of the fields of Weapon::Shared.
  // The upgrade price growth comes from the catalogue, and Register adds it afterwards.
  return {growth["damage"].Positive(), growth["shootCooldown"].Positive(), growth["recoilForce"].Positive(),
          kick["lift"].Float(), kick["turn"].Float(), kick["toss"].Float()};
}

void ApplyTo(const WeaponRecord& r, Weapon& w) {
  w.id = r.id;
  w.record = r;
  w.SetLevel(0);
}

void Build(GameObject& root, const WeaponRecord& r, const Silhouette& s, const Common& common,
           const ProjectileTemplates& shots, const std::shared_ptr<engine::AudioClip>& sound) {
  engine::Scene* scene = root.GetScene();
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->mass = s.mass;
  auto* box = root.AddComponent<engine::BoxCollider>();
  box->center = s.boxCentre;
  box->size = s.boxSize;
  box->friction = common.friction;
  box->bounciness = common.bounciness;
  root.AddComponent<CharacterStayInDimension>()->type = CharacterStayInDimension::Type::position;
  // The picture first: the weapon puts its first renderer on the weapons' sorting layer.
  GameObject* picture = scene->CreateObject("Sprite", &root.transform);
  picture->transform.SetLocalPosition(s.pictureCentre);
  picture->AddComponent<engine::SpriteRenderer>()->sprite = r.sprName;
  // The muzzle faces along the barrel; its own x axis is then the weapon's -z, the plane's normal.
  GameObject* muzzle = scene->CreateObject("Muzzle", &root.transform);
  muzzle->transform.SetLocalPosition(s.muzzle);
  muzzle->transform.SetLocalRotation(engine::Quaternion::AngleAxis(90.0f, Vector3::Up()));
  auto* w = root.AddComponent<Weapon>();
  // Set before ApplyTo, so that its SetLevel call runs with both the shared numbers and the record
  // in place.
  w->shared = common.shared;
  ApplyTo(r, *w);
  w->muzzleTransform = &muzzle->transform;
  w->muzzleFlash = ProjectileTemplates::MakeEffect(*muzzle, "Flash", common.flash);
  w->muzzleFlash->sortingOrder = 101;
  // Only the Bounce attack type gets the bouncing bullet; the grenade template is given to every
  // weapon, whatever its type.
  w->bulletPrefab = r.attackType == Weapon_Attack_Type::Bounce ? shots.bounceBullet : shots.bullet;
  w->grenadePrefab = shots.grenade;
  w->shootSound = sound;
  w->spriteSize = s.pictureSize;
}

}  // namespace

std::string WeaponCatalogue::WeaponTemplateName(int id) { return "Weapon" + std::to_string(id); }

std::vector<const engine::Template*> WeaponCatalogue::Register(const Catalogue& catalogue, const std::string& contentDir,
                                                               ClipLookup clips) {
  ContentNode content = ContentNode::Load(contentDir + "/" + kFileName);
  // Registered before the weapons, because each builder keeps a copy of shots and takes its bullet
  // and grenade templates from it.
  ProjectileTemplates shots = ProjectileTemplates::Register(content, clips);
  ContentNode c = content["common"];
  Common common{c["thickness"].Positive(), c["friction"].Float(), c["bounciness"].Float(), c["muzzleFlash"],
                ReadShared(c)};
  common.shared.upgradePriceGrowth = catalogue.economy.upgradePriceGrowth;
  ContentNode list = content["weapons"];
  std::vector<const engine::Template*> templates;
  for (const WeaponRecord& record : catalogue.weapons) {
    // The records come from the same list, in its order; each finds its own entry by id.
    ContentNode entry = list[0];
    for (size_t i = 0; i < list.Size(); ++i) {
      if (list[i]["id"].Int() == record.id) entry = list[i];
    }
    Silhouette s = ReadSilhouette(entry["silhouette"], common.thickness);
    std::shared_ptr<engine::AudioClip> sound = clips ? clips(entry["shootSound"].String()) : nullptr;
    // With no lookup the weapon gets no sound, yet the name is still read, so a bad shootSound
    // field is reported either way.
    if (!clips) (void)entry["shootSound"].String();
    std::string name = WeaponTemplateName(record.id);
    // The captures are copies, since the builder outlives this call and its locals; the shared
    // pointer keeps the clip alive as long as the builder.
    engine::TemplateLibrary::Register(engine::Template(
        name, [record, s, common, shots, sound](GameObject& root) { Build(root, record, s, common, shots, sound); }));
    templates.push_back(engine::TemplateLibrary::Find(name));
  }
  return templates;
}

void WeaponCatalogue::FillStorage(Storage& storage, const std::vector<const engine::Template*>& templates) {
  // Emptied first, so a second call replaces the list instead of doubling it.
  storage.weapons.clear();
  for (const engine::Template* t : templates) storage.weapons.emplace_back(t->Peek<Weapon>());
}

Weapon* WeaponCatalogue::Find(const Storage& storage, int id) {
  for (const engine::Ref<Weapon>& w : storage.weapons) {
    if (w && w->id == id) return w.get();
  }
  return nullptr;
}
