/*
 * Turns the controls content into scene objects: one object with the controller, whose children
 * are the pad and the two buttons, and another for the damage numbers. The controller is made
 * first, because each Make function hands it the widgets it works through or subscribes callbacks
 * that call it. Every public call loads the file anew, and Build and Tune share one reader so that
 * both give a controller the same tuning.
 */
#include "character/PlayerControls.h"

#include "character/Controller.h"
#include "character/ShowDamage.h"
#include "character/TouchControlsFade.h"
#include "character/UIGamePad.h"
#include "engine/core/GameObject.h"
#include "engine/platform/ContentNode.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/UIAnchor.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UISprite.h"

namespace {

using engine::ContentNode;
using engine::Vector2;

// Refuses a list of any other length instead of cutting or padding it: [40, 60] gives x 40 and y
// 60, while [40, 60, 0] is an error.
Vector2 Vec2(const ContentNode& n) {
  if (!n.IsArray() || n.Size() != 2) n.Fail("must be a list of two numbers");
  return {n[0].Float(), n[1].Float()};
}

// Thumb controls keep their distance from a screen corner, whatever the screen's shape.
void Anchor(engine::GameObject* go, const ContentNode& n) {
  auto* anchor = go->AddComponent<engine::UIAnchor>();
  anchor->anchor = Vec2(n["anchor"]);
  // The same "position" was already given to the node when it was made; here it counts as the
  // distance from the anchor point.
  anchor->offset = Vec2(n["position"]);
  anchor->Apply();
}

ContentNode Load(const std::string& contentDir) {
  return ContentNode::Load(contentDir + "/" + PlayerControls::kFileName);
}

// Durations and the dead zone are read as plain numbers, so zero is accepted; the two aim
// distances go through the stricter Positive.
void ReadTuning(const ContentNode& root, Controller& controller) {
  ContentNode c = root["controller"];
  controller.deadZone = c["deadZone"].Float();
  controller.aimSearch = c["aimSearch"].Positive();
  controller.aimAhead = c["aimAhead"].Positive();
  ContentNode powerUps = root["powerUps"];
  controller.immortalSeconds = powerUps["immortalSeconds"].Float();
  controller.worldFreezeSeconds = powerUps["worldFreezeSeconds"].Float();
}

void MakePad(engine::UILayout& layout, const ContentNode& n, Controller* controller) {
  engine::GameObject* go = layout.Node("Pad", Vec2(n["position"]), &controller->gameObject->transform);
  auto* pad = go->AddComponent<UIGamePad>();
  pad->size = Vec2(n["size"]);
  pad->depth = n["depth"].Int();
  pad->joystickRadius = n["radius"].Positive();
  // The base picture sits at this node's local zero, so the pad's centre and the middle of its
  // picture are the same point.
  pad->center = &go->transform;
  Anchor(go, n);
  layout.Sprite({"Base", n["base"].String(), {0, 0}, Vec2(n["baseSize"]), pad->depth}, &go->transform);
  // Drawn one depth above the base: with a pad depth of 5 the base is at 5 and the knob at 6.
  engine::UISprite* knob = layout.Sprite({"Knob", n["knob"].String(), {0, 0}, Vec2(n["knobSize"]), pad->depth + 1},
                                         &go->transform);
  pad->joystickNum = knob->transform;
  controller->moveJoystick = pad;
}

// Makes what jump and attack have in common, parented to the controller's object so that both hide
// with it; the caller adds the icons and callbacks.
engine::Button* MakeRoundButton(engine::UILayout& layout, const char* name, const ContentNode& n, Controller* c) {
  engine::Button* b = layout.MakeButton(
      {name, n["sprite"].String(), Vec2(n["position"]), Vec2(n["size"]), "", 30.0f, n["depth"].Int()},
      &c->gameObject->transform);
  Anchor(b->gameObject, n);
  return b;
}

void MakeJump(engine::UILayout& layout, const ContentNode& n, Controller* controller) {
  engine::Button* b = MakeRoundButton(layout, "Jump", n, controller);
  layout.Sprite({"Icon", n["icon"].String(), {0, 0}, Vec2(n["iconSize"]), b->depth + 1}, &b->gameObject->transform);
  // Bound to the press, not the click, so the jump comes as the finger goes down. The callback
  // holds a bare pointer, so the button must not outlive the controller.
  b->onPress.Subscribe([controller](const engine::TouchEvent&) { controller->Jump(); });
}

void MakeAttack(engine::UILayout& layout, const ContentNode& n, Controller* controller) {
  engine::Button* b = MakeRoundButton(layout, "Attack", n, controller);
  engine::Transform* face = &b->gameObject->transform;
  // Both faces lie on the same spot at the same depth, so only one should be active at a time; the
  // controller keeps their objects to switch them.
  controller->punchIcon =
      layout.Sprite({"Punch", n["punchIcon"].String(), {0, 0}, Vec2(n["iconSize"]), b->depth + 1}, face)->gameObject;
  controller->shootIcon =
      layout.Sprite({"Shoot", n["shootIcon"].String(), {0, 0}, Vec2(n["shootIconSize"]), b->depth + 1}, face)->gameObject;
  // One depth above the faces, so the count stays readable over either. It starts as the infinity
  // sign until the controller writes another text.
  controller->lbAmountAmmo = layout.Text({"Ammo", "\u221e", Vec2(n["ammoPosition"]), n["ammoFontSize"].Float(),
                                          engine::Color::White(), engine::Label::Alignment::Center, b->depth + 2, true,
                                          true},
                                         face);
  // Press and release only raise and lower holdAttack, while the click calls Attack itself, so a
  // quick tap attacks even if nobody reads the flag between the two.
  b->onPress.Subscribe([controller](const engine::TouchEvent&) { controller->OnHoldButtonAttack(); });
  b->onRelease.Subscribe([controller](const engine::TouchEvent&) { controller->OnReleaseButtonAttack(); });
  b->onClick.Subscribe([controller](const engine::TouchEvent&) { controller->SimpleCallAttack(); });
}

}  // namespace

Controller* PlayerControls::Build(engine::UILayout& layout, engine::Transform* uiRoot, const std::string& contentDir) {
  ContentNode root = Load(contentDir);
  engine::GameObject* go = layout.Node("Controls", {0, 0}, uiRoot);
  auto* controller = go->AddComponent<Controller>();
  ReadTuning(root, *controller);
  MakePad(layout, root["pad"], controller);
  MakeJump(layout, root["jump"], controller);
  MakeAttack(layout, root["attack"], controller);
  // Has to follow MakeAttack, which sets the icon pointers; the controls start with the face for
  // empty hands.
  controller->ShowAttackIcon(false);
  auto* fade = go->AddComponent<TouchControlsFade>();
  fade->faded.push_back(go->AddComponent<engine::Widget>());  // fades the controls as one
  fade->fadeSeconds = root["fade"]["seconds"].Positive();
#ifdef __ANDROID__
  fade->alwaysShown = true;
#endif
  // Switched off last, when the controller, its widgets and the fade are all in place; the pointer
  // returned is to a controller on an inactive object.
  go->SetActive(false);
  return controller;
}

ShowDamage* PlayerControls::BuildDamageDisplay(engine::UILayout& layout, engine::Transform* uiRoot,
                                               engine::Camera* camera, const std::string& contentDir) {
  ContentNode n = Load(contentDir)["damageNumbers"];
  engine::GameObject* go = layout.Node("Damage numbers", {0, 0}, uiRoot);
  auto* display = go->AddComponent<ShowDamage>();
  display->moveAmount = Vec2(n["moveAmount"]);
  display->duration = n["duration"].Float();
  display->moveShare = n["moveShare"].Float();
  display->lifeShare = n["lifeShare"].Float();
  display->fontSize = n["fontSize"].Positive();
  display->color = n["color"].ColorValue();
  display->criticalFontSize = n["criticalFontSize"].Positive();
  display->criticalColor = n["criticalColor"].ColorValue();
  display->gameMainCamera = camera;
  display->mergeSeconds = n["mergeSeconds"].Float();
  // The sample takes the ordinary size and colour; the critical ones are kept on the display
  // alone.
  engine::Label* sample = layout.Text({"Damage number", n["prefix"].String(), {0, 0}, display->fontSize,
                                       display->color, engine::Label::Alignment::Center, n["depth"].Int(), true, true},
                                      &go->transform);
  // Only the alpha range is fixed on the sample; the travel and the timing stay with the display's
  // own fields.
  sample->gameObject->AddComponent<engine::TweenPosition>();
  auto* fade = sample->gameObject->AddComponent<engine::TweenAlpha>();
  fade->from = n["fromAlpha"].Float();
  fade->to = n["toAlpha"].Float();
  // Hidden so that the sample itself never shows as a stray number; its parent stays active.
  sample->gameObject->SetActive(false);
  display->sampleLabel = sample;
  return display;
}

// Overwrites the five tuning values and leaves the controller's widgets and bindings as they are.
// Only the "controller" and "powerUps" sections are read here.
void PlayerControls::Tune(Controller& controller, const std::string& contentDir) {
  ReadTuning(Load(contentDir), controller);
}
