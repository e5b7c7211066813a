#include "engine/core/TemplateLibrary.h"

namespace engine {

std::map<std::string, Template>& TemplateLibrary::Entries() {
  static std::map<std::string, Template> entries;
  return entries;
}

void TemplateLibrary::Register(Template t) {
  std::string name = t.Name();
  // Replacing a name assigns in place, so pointers from Find stay valid until Clear.
  Entries().insert_or_assign(std::move(name), std::move(t));
}

const Template* TemplateLibrary::Find(const std::string& name) {
  auto it = Entries().find(name);
  return it == Entries().end() ? nullptr : &it->second;
}

void TemplateLibrary::Clear() { Entries().clear(); }

// A map's swap moves no element, so pointers handed out by Find stay good on either side.
TemplateLibrary::Scope::Scope() { outer_.swap(Entries()); }

TemplateLibrary::Scope::~Scope() {
  Entries().swap(outer_);
  outer_.clear();
}

}  // namespace engine
