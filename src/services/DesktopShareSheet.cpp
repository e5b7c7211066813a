/*
 * Tells the player where a shared picture was saved, in a dialog built once and reused. Create
 * lays the dialog out hidden; Share remembers the picture's folder, fills the three text lines and
 * shows it. Its two buttons lead to OpenFolder, which hands the folder to the link opener and then
 * closes, and to Dismiss, which only closes.
 */
#include "services/DesktopShareSheet.h"

#include "art/Palette.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/UILayout.h"

using engine::Color;

namespace {
constexpr int kDepth = 180;  // above the screens, under an advertisement
// Width given to the subject, text and path lines; the panel is 680 wide, which leaves 40 on each
// side.
constexpr float kTextWidth = 600;
}  // namespace

DesktopShareSheet* DesktopShareSheet::Create(engine::UILayout& layout, engine::Transform* uiRoot,
                                             engine::LinkOpener* opener) {
  engine::GameObject* holder = layout.Node("Share", {0, 0}, uiRoot);
  auto* sheet = holder->AddComponent<DesktopShareSheet>();
  sheet->opener_ = opener;
  sheet->dialog_ = layout.Node("Share dialog", {0, 0}, &holder->transform);
  engine::Transform* d = &sheet->dialog_->transform;
  // The shade covers the screen at the lowest depth of the dialog, so touches beside the panel
  // don't reach the screens below; the panel and its contents are stacked one and two steps above
  // it.
  layout.MakeButton({"Shade", "white", {0, 0}, {1400, 800}, "", 10, kDepth, Palette::Shade}, d);
  layout.Sprite({"Back", "panel_dark", {0, 0}, {680, 400}, kDepth + 1, Color::White(), 24}, d);
  layout.Text({"Title", "Picture saved", {0, 140}, 40, Palette::Cream, engine::Label::Alignment::Center, kDepth + 2, true}, d);
  sheet->subject_ = layout.Text({"Subject", "", {0, 80}, 28, Palette::Gold, engine::Label::Alignment::Center, kDepth + 2,
                                 false, false, kTextWidth},
                                d);
  sheet->text_ = layout.Text({"Text", "", {0, 36}, 22, Color::White(), engine::Label::Alignment::Center, kDepth + 2,
                              false, false, kTextWidth},
                             d);
  sheet->where_ = layout.Text({"Where", "", {0, -14}, 20, Palette::Cream, engine::Label::Alignment::Center, kDepth + 2,
                               false, false, kTextWidth},
                              d);
  engine::Button* open = layout.MakeButton({"Open folder", "bt", {-130, -120}, {240, 84}, "Open folder", 28, kDepth + 2}, d);
  open->onClick.Subscribe([sheet](const engine::TouchEvent&) { sheet->OpenFolder(); });
  engine::Button* ok = layout.MakeButton({"OK", "bt_select", {130, -120}, {240, 84}, "OK", 30, kDepth + 2}, d);
  ok->onClick.Subscribe([sheet](const engine::TouchEvent&) { sheet->Dismiss(); });
  sheet->dialog_->SetActive(false);
  return sheet;
}

// False as well before Create has set dialog_.
bool DesktopShareSheet::Showing() const { return dialog_ && dialog_->ActiveSelf(); }

// Reports success in each case and leaves the error argument untouched, as showing a dialog has no
// failure to report. A second call while the dialog is up replaces its texts and folder.
bool DesktopShareSheet::Share(const std::filesystem::path& file, const std::string& subject, const std::string& text,
                              std::string&) {
  // Stored ahead of the showDialog test, so OpenFolder knows the latest folder even when no dialog
  // appears.
  folder_ = file.parent_path();
  if (!showDialog) return true;
  subject_->SetText(subject);
  text_->SetText(text);
  where_->SetText("Saved as " + file.string());
  dialog_->SetActive(true);
  return true;
}

void DesktopShareSheet::OpenFolder() {
  std::string error;
  // The conditions run in order: without an opener, or before the first Share, nothing is opened
  // or logged, and the warning is left for an opener that refuses. The added slash makes the URL
  // name a directory.
  if (opener_ && !folder_.empty() && !opener_->Open(engine::LinkOpener::FileUrl(folder_) + "/", error))
    engine::Log::Warning("The folder of the shared picture could not be opened: ", error);
  // The dialog closes whether or not the folder opened.
  Dismiss();
}

// Only hides the dialog; folder_ keeps its value until the next Share.
void DesktopShareSheet::Dismiss() {
  if (dialog_) dialog_->SetActive(false);
}
