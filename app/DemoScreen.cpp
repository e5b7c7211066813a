/*
 * Builds a self-running fight scene with a menu-like interface over it and animates it from the
 * clock. Build creates the world first and the interface second, keeping pointers to the parts
 * that move. Update then derives both fighters' stances from the time since start, so a pose
 * depends on the current moment and not on earlier frames. Pose also carries the spark emitter to
 * the punching fist, and Burst fires it, either on the timer in Update or from the Play and Attack
 * buttons.
 */
#include "DemoScreen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "AppAssets.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/math/Curve.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Grid.h"
#include "engine/widgets/Label.h"
#include "engine/widgets/ScrollView.h"
#include "engine/widgets/TweenAlpha.h"
#include "engine/widgets/TweenPosition.h"
#include "engine/widgets/TweenScale.h"
#include "engine/widgets/UILayout.h"
#include "engine/widgets/UIRoot.h"
#include "engine/widgets/UISprite.h"

using engine::Color;
using engine::Vector2;
using engine::Vector3;
using Align = engine::Label::Alignment;

namespace {

// The palette of the generated art.
constexpr Color kNavy = Color::FromBytes(0x2B, 0x30, 0x48);
constexpr Color kInk = Color::FromBytes(0x1B, 0x1E, 0x2E);
constexpr Color kCream = Color::FromBytes(0xF6, 0xEE, 0xDC);
constexpr Color kTeal = Color::FromBytes(0x1E, 0xB8, 0xA8);
constexpr Color kRed = Color::FromBytes(0xE8, 0x4A, 0x3F);
constexpr Color kYellow = Color::FromBytes(0xFF, 0xD2, 0x3F);
constexpr Color kShade = Color(0.0f, 0.0f, 0.0f, 0.55f);

constexpr int kBackground = 0;

// Stickman proportions, world units.
constexpr float kTorso = 1.1f, kUpperArm = 0.56f, kForearm = 0.54f, kThigh = 0.64f, kShin = 0.64f;
constexpr float kHeadSize = 0.74f, kLimbWidth = 0.2f, kOutline = 0.09f;

// Bursts of sparks at the punching fist, seconds of game time.
constexpr float kBurstPeriod = 1.5f, kFirstBurst = 0.35f;

// The camera looks along +x, which makes screen-right world -z, hence the minus sign: the screen
// point (2, 1) becomes (0, 1, -2).
Vector3 World(Vector2 p) { return {0.0f, p.y, -p.x}; }  // screen-plane point to the play plane x = 0

// A direction `degrees` away from straight down, turned towards the side a fighter faces.
Vector2 Limb(float degrees, float facing) {
  // 0 degrees gives (0, -1), 90 gives (facing, 0) and 180 points straight up. Facing mirrors x and
  // leaves y alone, so one set of angles serves both fighters.
  float a = degrees * engine::Mathf::Deg2Rad;
  return {std::sin(a) * facing, -std::cos(a)};
}

struct Mission {
  const char* icon;
  const char* text;
  const char* progress;  // label mark-up
  // Share of the bar to fill, 0 to 1. It is not computed from the progress text, so the two must
  // be changed together: 12 of 20 is 0.6, 41 of 300 about 0.14.
  float fill;
};
const Mission kMissions[] = {
    {"mission0", "Last hit 20 enemies", "[FF4A3DFF]12[-][ffffff]/20[-]", 0.6f},
    {"mission3", "Deal 2000 damage", "[FFEA00FF]Collect Reward[-]", 1.0f},
    {"mission4", "Perform 5 headshots", "[00FF00FF]Collected[-]", 1.0f},
    {"mission1", "Shoot 300 times", "[FF4A3DFF]41[-][ffffff]/300[-]", 0.14f},
};

struct ShopItem {
  const char* icon;
  // Picks the frame sprite in BuildShop. The name line under the grid is fixed text for the
  // shotgun, so moving this flag to another item means changing that text too.
  bool selected;
};
const ShopItem kShop[] = {
    {"weapon_pistol", false}, {"weapon_shotgun", true}, {"weapon_grenade_launcher", false}, {"weapon_bouncer", false}};

}  // namespace

DemoScreen* DemoScreen::Build(engine::Scene& scene, AppAssets& assets) {
  auto* demo = scene.CreateObject("Demo")->AddComponent<DemoScreen>();
  // The button handlers and Burst read this pointer whenever they run, so the assets must outlive
  // the screen.
  demo->assets_ = &assets;
  if (engine::RenderSystem* rs = engine::RenderSystem::Current()) rs->SetBackground(assets.Background(kBackground));
  demo->BuildWorld(scene);
  demo->BuildUi(scene);
  // The punch curve in Update has its first peak at the same moment, so the timer and the
  // animation start in step.
  demo->nextBurst_ = kFirstBurst;
  if (auto* audio = engine::AudioSystem::Current()) audio->PlayMusic(assets.music.Get("music_0"));
  return demo;
}

// The order in which limbs are pushed is a contract with Pose: limb n has its ink stroke at index
// 2n and its coloured stroke at 2n + 1. The front arm, limb 4, therefore sits at 8 and 9.
DemoScreen::Fighter DemoScreen::MakeFighter(engine::Scene& scene, Vector2 hip, float facing, const Color& color) {
  Fighter f{hip, facing, {}, nullptr};
  engine::GameObject* root = scene.CreateObject("Stickman");
  // Each limb is an ink stroke under a coloured one, so the figure reads on any backdrop.
  for (const char* part : {"Torso", "ArmBack", "LegBack", "LegFront", "ArmFront"}) {
    for (int layer = 0; layer < 2; ++layer) {
      auto* line = scene.CreateObject(part, &root->transform)->AddComponent<engine::LineRenderer>();
      // The ink stroke is 0.29 wide against 0.2 for the colour, which leaves a rim of 0.045 on
      // each side.
      line->SetWidth(layer == 0 ? kLimbWidth + kOutline : kLimbWidth);
      line->SetColor(layer == 0 ? kInk : color);
      // The order goes by layer and not by limb, so all of a figure's ink lies below all of its
      // colour and crossing limbs show no outline between them. The head, at 2, lies above both.
      line->sortingOrder = layer;
      f.limbs.push_back(line);
    }
  }
  f.head = scene.CreateObject("Head", &root->transform)->AddComponent<engine::SpriteRenderer>();
  f.head->sprite = "head";
  f.head->size = Vector2(kHeadSize, kHeadSize);
  f.head->color = color;
  f.head->sortingOrder = 2;
  return f;
}

// Computes the whole figure from the hip outwards: neck, head, then each limb from its joint. The
// line points are replaced on each call, so nothing carries over from the last pose.
void DemoScreen::Pose(Fighter& f, const Stance& st, float time) {
  float s = f.facing;
  // Recoil pushes the hip up to 0.15 units away from the side faced, while a sine of 0.04 units
  // keeps the body bobbing even at rest.
  Vector2 hip = f.hip + Vector2(-s * 0.15f * st.recoil, 0.04f * std::sin(time * 5.0f));
  // At rest the body leans 10 degrees forward; at full recoil 10 - 32 = -22, which is backward.
  float lean = 10.0f - 32.0f * st.recoil;  // degrees forward from upright
  // Limb measures from straight down, so 180 is up and subtracting the lean tips the torso
  // forward: a lean of 10 asks for 170 degrees.
  Vector2 neck = hip + Limb(180.0f - lean, s) * kTorso;
  // The head sprite is placed by its centre, half its size plus a small gap beyond the neck: 0.37
  // + 0.02 = 0.39 units.
  Vector2 head = neck + Limb(180.0f - lean, s) * (kHeadSize * 0.5f + 0.02f);
  // Places a two-part limb and returns its far end. Both angles are measured from straight down,
  // so the lower part does not turn along with the upper one; a straight limb needs equal angles.
  auto chain = [&](size_t limb, Vector2 start, float upper, float lower, float l1, float l2) {
    Vector2 mid = start + Limb(upper, s) * l1;
    Vector2 end = mid + Limb(lower, s) * l2;
    for (size_t layer = 0; layer < 2; ++layer) f.limbs[limb * 2 + layer]->positions = {World(start), World(mid), World(end)};
    return end;
  };
  // The torso is limb 0 and has no joint, so it takes two points instead of the three that chain
  // writes.
  for (size_t layer = 0; layer < 2; ++layer) f.limbs[layer]->positions = {World(hip), World(neck)};
  float p = st.punch, r = st.recoil;
  // The back arm ignores the punch. Recoil swings it from 25 and 140 degrees at rest to -70 and
  // -50, behind the body.
  chain(1, neck, 25.0f - 95.0f * r, 140.0f - 190.0f * r, kUpperArm, kForearm);
  chain(2, hip, -24.0f - 8.0f * r, -4.0f, kThigh, kShin);
  chain(3, hip, 30.0f + 10.0f * r, -6.0f, kThigh, kShin);
  // A full punch brings both angles to 90 degrees, a straight horizontal arm: 50 + 40 and 150 -
  // 60. Full recoil without a punch gives -30 and -20. The returned end is the fist that the
  // sparks need.
  Vector2 fist = chain(4, neck, 50.0f + 40.0f * p - 80.0f * r, 150.0f - 60.0f * p - 170.0f * r, kUpperArm, kForearm);
  f.head->transform->SetPosition(World(head));
  // Tilts the head by the same lean as the torso, with the sign flipped for a fighter facing the
  // other way.
  f.head->transform->SetRotation(engine::Quaternion::AngleAxis(-lean * s, Vector3(1, 0, 0)));
  // The emitter follows the fist just while the arm is well extended. The reeling fighter's punch
  // stays 0, so it never pulls the emitter away, and between punches the emitter rests where the
  // last one left it.
  if (sparks_ && p > 0.5f) sparks_->transform->SetPosition(World(fist));
}

void DemoScreen::BuildWorld(engine::Scene& scene) {
  engine::GameObject* cam = scene.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform.SetPosition(Vector3(-10.0f, 0.0f, 0.0f));
  cam->transform.SetRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));  // looks along +x
  cam->AddComponent<engine::Camera>()->orthographicSize = 5.0f;

  auto* ground = scene.CreateObject("Platform")->AddComponent<engine::LineRenderer>();
  // The line is 0.34 thick around y = -2.1, so its upper edge lies at -1.93. The rim is drawn over
  // that edge.
  ground->positions = {World({-3.3f, -2.1f}), World({3.3f, -2.1f})};
  ground->SetWidth(0.34f);
  ground->SetColor(kInk);
  auto* rim = scene.CreateObject("PlatformRim")->AddComponent<engine::LineRenderer>();
  rim->positions = {World({-3.2f, -1.96f}), World({3.2f, -1.96f})};
  rim->SetWidth(0.08f);
  rim->SetColor(kTeal.WithAlpha(0.8f));

  struct Prop {
    const char* sprite;
    Vector2 at, size;
  };
  for (Prop p : {Prop{"crate", {-2.7f, -1.5f}, {0.9f, 0.9f}}, Prop{"bomb", {2.75f, -1.58f}, {0.74f, 0.74f}}}) {
    auto* s = scene.CreateObject(p.sprite)->AddComponent<engine::SpriteRenderer>();
    s->sprite = p.sprite;
    s->size = p.size;
    s->transform->SetPosition(World(p.at));
  }
  auto* glow = scene.CreateObject("PickupGlow")->AddComponent<engine::SpriteRenderer>();
  glow->sprite = "glow";
  glow->size = Vector2(1.3f, 1.3f);
  glow->color = kYellow.WithAlpha(0.7f);
  glow->transform->SetPosition(World({2.35f, -0.95f}));
  // The weapon is a child of the glow, so Update can bob both by moving the parent and rock the
  // weapon alone.
  pickup_ = scene.CreateObject("Pickup", &glow->gameObject->transform)->AddComponent<engine::SpriteRenderer>();
  pickup_->sprite = "weapon_shotgun";
  pickup_->size = Vector2(1.2f, 0.6f);
  pickup_->sortingLayerName = "Top";
  pickup_->transform->SetLocalPosition(Vector3::Zero());

  // The order matters: Update makes entry 0 punch and entry 1 reel. The hip height stands the
  // figures on the platform, as the front leg at rest reaches about 1.19 down, from -0.72 to
  // -1.91.
  fighters_.push_back(MakeFighter(scene, {-1.25f, -0.72f}, 1.0f, kTeal));
  fighters_.push_back(MakeFighter(scene, {1.2f, -0.72f}, -1.0f, kRed));

  sparks_ = scene.CreateObject("Sparks")->AddComponent<engine::ParticleSystem>();
  sparks_->transform->SetRotation(engine::Quaternion::LookRotation(Vector3(0, 0, -1)));  // towards screen-right
  sparks_->burstCount = 60;
  sparks_->lifetime = {0.5f, 1.1f};
  sparks_->startSpeed = {2.0f, 6.5f};
  sparks_->startSize = {0.1f, 0.26f};
  sparks_->gravityModifier = 0.45f;
  sparks_->drag = 1.5f;
  sparks_->coneAngle = 75.0f;
  sparks_->startColor = Color::FromBytes(0xFF, 0xF4, 0xB0);
  // The last argument is alpha, so a spark's end colour is fully transparent.
  sparks_->endColor = Color::FromBytes(0xFF, 0x8A, 0x2A, 0);
  sparks_->sortingLayerName = "Top";
  // Gives the limbs their points before the first Update. The default stance has no punch, so the
  // emitter is not moved.
  Pose(fighters_[0], {}, 0.0f);
  Pose(fighters_[1], {}, 0.0f);
}

void DemoScreen::BuildUi(engine::Scene& scene) {
  engine::UILayout ui(scene);
  engine::GameObject* rootObject = scene.CreateObject("UI Root");
  rootObject->AddComponent<engine::UIRoot>();
  engine::Transform* root = &rootObject->transform;

  ui.Text({"Title", "TUMBRA", {0, 292}, 84, kCream, Align::Center, 10, true, true}, root);
  ui.Text({"Tagline", "[FFD23FFF]Four[-] stickmen. [FF6B4AFF]One[-] arena. [66E0D0FF]\u221E[-] rematches.", {0, 232}, 28,
           kCream, Align::Center, 10, false, true},
          root);
  ui.Text({"Level", "Level 7", {0, 190}, 24, kCream, Align::Center, 10, true, true}, root);
  ui.Sprite({"LevelBar", "bar_bg", {0, 160}, {300, 20}, 10}, root);
  // The fill has the same place and size as the bar behind it and a depth one higher; fillAmount
  // then decides how much of it shows.
  auto* fill = ui.Sprite({"LevelFill", "bar_fill", {0, 160}, {300, 20}, 11, kYellow}, root);
  fill->type = engine::UISprite::Type::Filled;
  fill->fillAmount = 0.45f;

  // The coin counter slides down into place.
  engine::GameObject* coins = ui.Node("Coins", {-505, 312}, root);
  ui.Sprite({"Back", "panel_dark", {0, 0}, {220, 64}, 20, Color::White(), 28}, &coins->transform);
  ui.Sprite({"Icon", "coin", {-80, 0}, {54, 54}, 21}, &coins->transform);
  ui.Text({"Amount", "12,450", {-45, 0}, 32, kYellow, Align::Left, 21, true}, &coins->transform);
  auto* slide = coins->AddComponent<engine::TweenPosition>();
  slide->from = Vector3(-505, 420, 0);
  slide->to = Vector3(-505, 312, 0);
  slide->duration = 0.7f;
  slide->curve = engine::Curve::EaseInOut(0, 0, 1, 1);
  // The node was created at its resting place, so the tween is set back to its start, 108 units
  // higher, before it plays.
  slide->ResetToBeginning();
  slide->PlayForward();

  // Round option buttons, laid out by a grid.
  engine::GameObject* options = ui.Node("Options", {510, 312}, root);
  auto* grid = options->AddComponent<engine::Grid>();
  grid->cellWidth = 86;
  grid->pivot = engine::Grid::Pivot::Center;
  for (const char* icon : {"icon_settings", "icon_sound", "icon_music"}) {
    engine::Button* b = ui.MakeButton({icon, "bt_round", {0, 0}, {74, 74}, "", 0, 20, kNavy}, &options->transform);
    ui.Sprite({"Icon", icon, {0, 0}, {44, 44}, 21}, b->transform);
    // The handler outlives this loop, so it captures its own string, which also makes the tests
    // below compare text and not pointers.
    std::string name = icon;
    b->onClick.Subscribe([name, this](const engine::TouchEvent&) {
      auto* audio = engine::AudioSystem::Current();
      if (!audio) return;
      if (name == "icon_sound") audio->SetSoundMuted(!audio->SoundMuted());
      if (name == "icon_music") audio->SetMusicMuted(!audio->MusicMuted());
    });
  }
  // The buttons were all created at (0, 0); the grid spreads them out once the last one has been
  // added.
  grid->Reposition();

  engine::Transform* missions =
      ui.Sprite({"Missions", "panel_dark", {-470, 10}, {320, 390}, 1, Color::White(), 40}, root)->transform;
  BuildMissions(scene, missions);
  engine::Transform* shop = ui.Sprite({"Shop", "panel", {470, 10}, {320, 390}, 1, Color::White(), 40}, root)->transform;
  BuildShop(scene, shop);
  BuildControls(scene, root);
}

void DemoScreen::BuildMissions(engine::Scene& scene, engine::Transform* panel) {
  engine::UILayout ui(scene);
  ui.Text({"Header", "Daily missions", {0, 160}, 30, kYellow, Align::Center, 5, true}, panel);
  auto* view = ui.Node("List", {0, -25}, panel)->AddComponent<engine::ScrollView>();
  view->size = Vector2(290, 300);
  engine::GameObject* content = ui.Node("Content", {0, 0}, &view->gameObject->transform);
  auto* rows = content->AddComponent<engine::Grid>();
  rows->arrangement = engine::Grid::Arrangement::Vertical;
  rows->cellHeight = 92;
  for (const Mission& m : kMissions) {
    engine::GameObject* row = ui.Node(m.text, {0, 0}, &content->transform);
    ui.Sprite({"Frame", "panel", {0, 0}, {280, 84}, 5, Color(1, 1, 1, 0.12f), 30}, &row->transform);
    ui.Sprite({"Icon", m.icon, {-105, 0}, {62, 62}, 6}, &row->transform);
    ui.Text({"Desc", m.text, {-64, 18}, 19, kCream, Align::Left, 6, true, false, 200}, &row->transform);
    ui.Sprite({"BarBack", "bar_bg", {22, -6}, {170, 12}, 6}, &row->transform);
    // A full bar turns yellow and an unfinished one stays teal, so 1.0 is yellow and 0.6 teal.
    auto* bar = ui.Sprite({"Bar", "bar_fill", {22, -6}, {170, 12}, 7, m.fill >= 1.0f ? kYellow : kTeal}, &row->transform);
    bar->type = engine::UISprite::Type::Filled;
    bar->fillAmount = m.fill;
    ui.Text({"Progress", m.progress, {22, -28}, 18, Color::White(), Align::Center, 6, true}, &row->transform);
  }
  // The rows get their places first, so that the view resets against the final layout. Four rows
  // of 92 make 368 units, more than the view's 300, so the list has something to scroll.
  rows->Reposition();
  view->ResetPosition();
}

void DemoScreen::BuildShop(engine::Scene& scene, engine::Transform* panel) {
  engine::UILayout ui(scene);
  ui.Text({"Header", "Weapons", {0, 160}, 30, kNavy, Align::Center, 5, true}, panel);
  engine::GameObject* cells = ui.Node("Grid", {0, 30}, panel);
  auto* grid = cells->AddComponent<engine::Grid>();
  grid->cellWidth = 134;
  grid->cellHeight = 124;
  // Two cells per line put the four weapons in two rows. Cells of 134 by 124 around buttons of 120
  // by 114 leave gaps of 14 and 10.
  grid->maxPerLine = 2;
  grid->pivot = engine::Grid::Pivot::Center;
  for (const ShopItem& item : kShop) {
    engine::Button* b = ui.MakeButton(
        {item.icon, item.selected ? "khung_nho_chon" : "khung_nho", {0, 0}, {120, 114}, "", 0, 5}, &cells->transform);
    ui.Sprite({"Icon", item.icon, {0, 2}, {104, 52}, 6}, b->transform);
  }
  grid->Reposition();
  ui.Text({"Name", "Shotgun  [2B3048FF]Lv.[-][E84A3FFF]3[-]", {0, -110}, 24, kNavy, Align::Center, 5, true}, panel);
  engine::Button* buy = ui.MakeButton({"Buy", "bt", {0, -158}, {190, 62}, "BUY  1,200", 26, 5}, panel);
  buy->onClick.Subscribe([this](const engine::TouchEvent&) {
    engine::AudioSource::PlayClipAtPoint(assets_->sounds.Get("coin"), Vector3::Zero());
  });
}

void DemoScreen::BuildControls(engine::Scene& scene, engine::Transform* root) {
  engine::UILayout ui(scene);
  engine::Button* play =
      ui.MakeButton({"Play", "bt_select", {0, -262}, {270, 96}, "PLAY", 46, 30, Color::White(), kCream}, root);
  auto* pulse = play->gameObject->AddComponent<engine::TweenScale>();
  pulse->from = Vector3(1, 1, 1);
  pulse->to = Vector3(1.07f, 1.07f, 1);
  pulse->duration = 0.6f;
  pulse->style = engine::Tweener::Style::PingPong;
  // Keeps the button pulsing when game time is slowed or stopped. The hint's blink below does not
  // set this.
  pulse->ignoreTimeScale = true;
  pulse->curve = engine::Curve::EaseInOut(0, 0, 1, 1);
  pulse->PlayForward();
  // One tap plays two sounds, the click here and the punch inside Burst.
  play->onClick.Subscribe([this](const engine::TouchEvent&) {
    engine::AudioSource::PlayClipAtPoint(assets_->sounds.Get("click"), Vector3::Zero());
    Burst();
  });

  engine::Label* hint = ui.Text({"Hint", "Tap PLAY to fight", {0, -190}, 22, kCream, Align::Center, 30, false, true}, root);
  auto* blink = hint->gameObject->AddComponent<engine::TweenAlpha>();
  blink->from = 1.0f;
  blink->to = 0.35f;
  blink->duration = 0.9f;
  blink->style = engine::Tweener::Style::PingPong;
  blink->PlayForward();

  // Power-ups with their counters; the freeze one is cooling down.
  engine::GameObject* powers = ui.Node("PowerUps", {-470, -285}, root);
  auto* grid = powers->AddComponent<engine::Grid>();
  grid->cellWidth = 104;
  grid->pivot = engine::Grid::Pivot::Center;
  for (const char* icon : {"heal", "immortal", "freeze"}) {
    engine::Button* b = ui.MakeButton({icon, "bt_round", {0, 0}, {88, 88}, "", 0, 20, kCream}, &powers->transform);
    ui.Sprite({"Icon", icon, {0, 2}, {60, 60}, 21}, b->transform);
    // The loop variable is a plain character pointer; wrapping it in a string compares the text
    // instead of the address.
    if (std::string(icon) == "freeze") {
      // Depth 22 puts the shade over the icon at 21 and under the counter at 23, which stays
      // readable.
      auto* cool = ui.Sprite({"Cooldown", "circle", {0, 0}, {84, 84}, 22, kShade}, b->transform);
      cool->type = engine::UISprite::Type::Filled;
      cool->fillMethod = engine::UISprite::FillMethod::Radial360;
      cool->fillAmount = 0.62f;
    }
    ui.Text({"Count", "x3", {28, -30}, 22, Color::White(), Align::Center, 23, true, true}, b->transform);
  }
  grid->Reposition();

  engine::GameObject* actions = ui.Node("Actions", {470, -285}, root);
  auto* row = actions->AddComponent<engine::Grid>();
  row->cellWidth = 120;
  row->pivot = engine::Grid::Pivot::Center;
  engine::Button* jump = ui.MakeButton({"Jump", "bt_round", {0, 0}, {100, 100}, "", 0, 20, kTeal}, &actions->transform);
  ui.Sprite({"Icon", "icon_jump", {0, 0}, {62, 62}, 21}, jump->transform);
  engine::Button* attack = ui.MakeButton({"Attack", "bt_round", {0, 0}, {100, 100}, "", 0, 20}, &actions->transform);
  ui.Sprite({"Icon", "icon_attack", {0, 4}, {62, 62}, 21}, attack->transform);
  ui.Text({"Ammo", "\u221E", {30, -32}, 34, Color::White(), Align::Center, 23, true, true}, attack->transform);
  row->Reposition();
  // Uses onPress where the other buttons use onClick, so the burst answers the press itself.
  attack->onPress.Subscribe([this](const engine::TouchEvent&) { Burst(); });
}

// Shared by the timer and two buttons. It leaves nextBurst_ alone, so a burst from a button does
// not shift the regular beat; its sparks start wherever Pose last put the emitter.
void DemoScreen::Burst() {
  if (!sparks_) return;
  sparks_->Play();
  engine::AudioSource::PlayClipAtPoint(assets_->sounds.Get("punch"), Vector3::Zero(), 0.8f);
}

void DemoScreen::Update() {
  float t = engine::Time::TimeSinceStart();
  // Punches peak at each burst; the other fighter reels a moment later.
  auto pulse = [t](float delay, float halfWidth) {
    // Time since the latest peak, from 0 up to one period. Adding 100 periods keeps the fmod
    // argument positive early on: at t = 0 with a delay of 0.1, -0.45 + 150 = 149.55, which leaves
    // 1.05.
    float since = std::fmod(t - kFirstBurst - delay + kBurstPeriod * 100.0f, kBurstPeriod);
    // Distance to the nearer peak, past or coming, in half-widths. For 1.05 that is min(1.05,
    // 0.45) / 0.45 = 1, where the pulse is just 0.
    float off = std::min(since, kBurstPeriod - since) / halfWidth;
    // An arch that is 1 at the peak, 0.75 halfway out and 0 from one half-width onwards; the clamp
    // stops it going negative between peaks.
    return std::max(0.0f, 1.0f - off * off);
  };
  Pose(fighters_[0], {pulse(0.0f, 0.35f), 0.0f}, t);
  // The added 1.3 seconds shifts this fighter's bobbing so that the two do not move in unison; the
  // recoil itself uses the unshifted time.
  Pose(fighters_[1], {0.0f, pulse(0.1f, 0.45f)}, t + 1.3f);
  // Runs after the poses, so the emitter is already at the fist when the sparks start. Adding a
  // period to the planned time, not to t, keeps late frames from building up drift.
  if (t >= nextBurst_) {
    nextBurst_ += kBurstPeriod;
    Burst();
  }
  if (pickup_) {
    Vector3 p = pickup_->transform->Parent()->Position();
    // Height is set from the fixed base -0.95 and not added to the current one, so it stays
    // between -1.05 and -0.85.
    pickup_->transform->Parent()->SetPosition(Vector3(p.x, -0.95f + 0.1f * std::sin(t * 3.0f), p.z));
    pickup_->transform->SetLocalRotation(engine::Quaternion::AngleAxis(8.0f * std::sin(t * 2.0f), Vector3(1, 0, 0)));
  }
}
