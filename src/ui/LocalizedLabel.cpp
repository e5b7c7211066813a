/*
 * Writes the text for `key` into the label beside it, on enable and again on each language change
 * until disabled.
 */
#include "ui/LocalizedLabel.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Label.h"
#include "progression/PersistenData.h"
#include "ui/Texts.h"

void LocalizedLabel::Apply() {
  auto* label = gameObject->GetComponent<engine::Label>();
  if (label) label->SetText(args.empty() ? Texts::Get(key) : Texts::Format(key, args));
}

void LocalizedLabel::OnEnable() {
  Apply();
  token_ = PersistenData::OnLanguageChange.Subscribe([this](int) { Apply(); });
}

// A change missed while disabled is made good by the Apply in OnEnable.
void LocalizedLabel::OnDisable() { PersistenData::OnLanguageChange.Unsubscribe(token_); }
