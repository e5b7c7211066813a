#pragma once

#include <string>
#include <vector>

#include "progression/WeaponRecord.h"

class Storage;
class Weapon;
namespace engine {
class Template;
}

// The weapon templates of the catalogue: one per weapon record, registered in
// engine::TemplateLibrary as "Weapon" + id. Their peeked weapons are the shop's list.
class WeaponCatalogue {
 public:
  static std::string WeaponTemplateName(int id);
  // Registers one template per record, in order, and returns them.
  static std::vector<const engine::Template*> Register(const std::vector<WeaponRecord>& records);
  // Gives the Storage the peeked weapon of each template; needs the scene they are to live in.
  static void FillStorage(Storage& storage, const std::vector<const engine::Template*>& templates);
  // The catalogue weapon with this id, or null.
  static Weapon* Find(const Storage& storage, int id);
};
