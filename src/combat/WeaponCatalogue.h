#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "progression/Catalogue.h"
#include "progression/WeaponRecord.h"

class Storage;
class Weapon;
namespace engine {
class AudioClip;
class Template;
}  // namespace engine

// The weapon templates of the catalogue: one per weapon record, registered in
// engine::TemplateLibrary as "Weapon" + id. Their peeked weapons are the shop's list. Each builds
// a real gun: a body and collider shaped after its picture, the picture itself, a muzzle with its
// flash, and what keeps a loose weapon in the play plane.
class WeaponCatalogue {
 public:
  using ClipLookup = std::function<std::shared_ptr<engine::AudioClip>(const std::string& name)>;
  static constexpr const char* kFileName = "catalogue/weapons.json";

  static std::string WeaponTemplateName(int id);
  // Registers one template per catalogue weapon, in order, and the projectile and crate
  // templates, from the weapon content under `contentDir`; returns the weapon templates. Each
  // weapon prices its upgrades at the catalogue economy's growth. A bad value throws
  // engine::ContentError naming the file and the field.
  static std::vector<const engine::Template*> Register(const Catalogue& catalogue, const std::string& contentDir,
                                                       ClipLookup clips = {});
  // Gives the Storage the peeked weapon of each template; needs the scene they are to live in.
  static void FillStorage(Storage& storage, const std::vector<const engine::Template*>& templates);
  // The catalogue weapon with this id, or null.
  static Weapon* Find(const Storage& storage, int id);
};
