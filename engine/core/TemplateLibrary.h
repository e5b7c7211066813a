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

  // The templates of one game: while a scope lives, the library holds only what was registered
  // since it opened; when it closes, those go and the earlier ones come back, at the same
  // addresses. A game's templates capture its assets (the sound lookup), so they must not outlive
  // it, nor replace in place the templates another user still points at.
  class Scope {
   public:
    Scope();
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    std::map<std::string, Template> outer_;
  };

 private:
  static std::map<std::string, Template>& Entries();
};

}  // namespace engine
