#include "combat/WeaponCatalogue.h"

#include "combat/Weapon.h"
#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/core/TemplateLibrary.h"
#include "progression/Storage.h"

namespace {

void ApplyTo(const WeaponRecord& r, Weapon& w) {
  w.id = r.id;
  w.itemName = r.itemName;
  w.priceCoin = r.priceCoin;
  w.priceInapp = r.priceInapp;
  w.baseAmmo = r.baseAmmo;
  w.upgradeAmmo = r.upgradeAmmo;
  w.sprName = r.sprName;
  w.sku = r.sku;
  w.damage = r.damage;
  w.shootCooldown = r.shootCooldown;
  w.recoilForce = r.recoilForce;
  w.spread = r.spread;
  w.attackType = r.attackType;
  w.multipleShotCount = r.multipleShotCount;
  w.burstShotCount = r.burstShotCount;
  w.SetLevel(0);
}

}  // namespace

std::string WeaponCatalogue::WeaponTemplateName(int id) { return "Weapon" + std::to_string(id); }

std::vector<const engine::Template*> WeaponCatalogue::Register(const std::vector<WeaponRecord>& records) {
  std::vector<const engine::Template*> templates;
  for (const WeaponRecord& record : records) {
    std::string name = WeaponTemplateName(record.id);
    engine::TemplateLibrary::Register(
        engine::Template(name, [record](engine::GameObject& root) { ApplyTo(record, *root.AddComponent<Weapon>()); }));
    templates.push_back(engine::TemplateLibrary::Find(name));
  }
  return templates;
}

void WeaponCatalogue::FillStorage(Storage& storage, const std::vector<const engine::Template*>& templates) {
  storage.weapons.clear();
  for (const engine::Template* t : templates) storage.weapons.emplace_back(t->Peek<Weapon>());
}

Weapon* WeaponCatalogue::Find(const Storage& storage, int id) {
  for (const engine::Ref<Weapon>& w : storage.weapons) {
    if (w && w->id == id) return w.get();
  }
  return nullptr;
}
