#pragma once

#include <map>
#include <string>

#include "engine/core/Template.h"

namespace engine {

// Templates by name, so content can refer to one another ("bulletPrefab": "bullet").
class TemplateLibrary {
 public:
  static void Register(Template t);
  static const Template* Find(const std::string& name);
  static void Clear();

 private:
  static std::map<std::string, Template>& Entries();
};

}  // namespace engine
