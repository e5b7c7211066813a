#pragma once

#include <filesystem>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/platform/ShareSheet.h"

namespace engine {
class GameObject;
class Label;
class LinkOpener;
class Transform;
class UILayout;
}  // namespace engine

// The desktop's share layer. A desktop has no share sheet, so a dialog says where the picture
// is, with the subject and the text a phone would share, and offers to open its folder in the
// file manager. Headless (no dialog) the log line is all.
class DesktopShareSheet : public engine::Behaviour, public engine::ShareSheet {
 public:
  // `opener` opens the folder; not owned, may be null.
  static DesktopShareSheet* Create(engine::UILayout& layout, engine::Transform* uiRoot, engine::LinkOpener* opener);

  bool showDialog = true;

  bool Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
             std::string& error) override;
  bool Showing() const;
  // The dialog's buttons.
  void OpenFolder();
  void Dismiss();

 private:
  engine::LinkOpener* opener_ = nullptr;
  engine::GameObject* dialog_ = nullptr;
  engine::Label* subject_ = nullptr;
  engine::Label* text_ = nullptr;
  engine::Label* where_ = nullptr;
  std::filesystem::path folder_;
};
