/*
 * Turns the arena files into templates that build whole arenas. Load reads each listed file
 * through Read into a plain ArenaData, which CheckPlaces tests against the bounds BoundsOf works
 * out, and only after every file has passed does it register the templates. Build later makes the
 * Map, spawn points, blocks, kill zones, props and hazards from that data without checking the
 * places again. The play plane is z and y throughout: widths run along z, and x is depth.
 */
#include "match/ArenaLibrary.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <set>

#include "art/BackgroundCount.h"
#include "art/Palette.h"
#include "character/StickmanLayers.h"
#include "combat/ArenaHazards.h"
#include "combat/ProjectileTemplates.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/ContentNode.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/TweenPosition.h"
#include "match/Map.h"

using engine::Color;
using engine::ContentNode;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

constexpr float kOutline = 0.12f;  // world units of dark rim around every block
constexpr float kWallThickness = 1.0f;  // world units; no thicker block counts as a wall
constexpr int kBlockOrder = -2;    // behind the stickmen (Default, order 1)
// A block uses order -2 for its rim and -1 for its face, so props start at 0 to be drawn over
// both.
constexpr int kPropOrder = 0;

struct Block {
  std::string name, tag;
  Vector3 center, size;
  Color color;
};
struct Prop {
  std::string name, shape, sprite;
  Vector3 center, size;
  float radius = 0, mass = 0;  // radius: capsules only
  Color color;
};
struct KillZone {
  std::string name;
  Vector3 center, size;
};
struct ArenaData {
  std::string name;  // shown in soak reports and logs
  int id = 0, backgroundID = 0;
  float slide = 0;  // seconds of the slide-in
  std::vector<Vector3> spawns;
  std::vector<Block> blocks;
  std::vector<Prop> props;
  std::vector<KillZone> killZones;
  std::vector<ArenaHazards::Hazard> hazards;
};

// Callers pass the size as it looks in the play plane: the extent along z as the width, then the
// height.
void Flat(GameObject& go, const std::string& sprite, Vector2 size, const Color& color, int order) {
  auto* r = go.AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->color = color;
  r->sortingOrder = order;
}

// The space a stickman can be in: inside the kill zones' inner faces (a side without a zone ends
// at the blocks' outer edge), in the play plane's z and y.
struct Bounds {
  float nearZ, farZ, lowY, highY;
  bool Holds(const Vector3& p) const { return p.z > nearZ && p.z < farZ && p.y > lowY && p.y < highY; }
  std::string Text() const {
    auto f = [](float v) {
      std::string t = std::to_string(v);
      // to_string gives six decimals and the cut keeps one of them, without rounding: 3.75 becomes
      // "3.750000" and then "3.7".
      return t.substr(0, t.find('.') + 2);
    };
    return "z " + f(nearZ) + " to " + f(farZ) + ", y " + f(lowY) + " to " + f(highY);
  }
};

// Blocks widen the range first, then a zone's inner face replaces the side it names, so the order
// of the two loops matters. A "Left" zone closes the high end of z: centred at z 12 and 4 wide, it
// sets farZ to 10. Blocks never touch highY, so without a "Top" zone the arena has no upper limit.
Bounds BoundsOf(const ArenaData& a) {
  Bounds b{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest(), std::numeric_limits<float>::max(),
           std::numeric_limits<float>::max()};
  for (const Block& k : a.blocks) {
    b.nearZ = std::min(b.nearZ, k.center.z - k.size.z * 0.5f);
    b.farZ = std::max(b.farZ, k.center.z + k.size.z * 0.5f);
    b.lowY = std::min(b.lowY, k.center.y - k.size.y * 0.5f);
  }
  for (const KillZone& z : a.killZones) {
    if (z.name == "Left") b.farZ = z.center.z - z.size.z * 0.5f;
    if (z.name == "Right") b.nearZ = z.center.z + z.size.z * 0.5f;
    if (z.name == "Bottom") b.lowY = z.center.y + z.size.y * 0.5f;
    if (z.name == "Top") b.highY = z.center.y - z.size.y * 0.5f;
  }
  return b;
}

// Spawn points and hazards inside the arena, and ground under every spawn point: a stickman put
// outside, or with nothing to land on, falls for ever.
void CheckPlaces(const ArenaData& a, const ContentNode& n) {
  Bounds bounds = BoundsOf(a);
  for (size_t i = 0; i < a.spawns.size(); ++i) {
    const Vector3& s = a.spawns[i];
    if (!bounds.Holds(s)) n["spawnPosition"][i].Fail("lies outside the arena (" + bounds.Text() + ")");
    // A floor must lie under the spawn in x and z, edges included, with its top above the lower
    // bound, so a block sunk in the bottom zone does not count. The 0.01 allows for rounding when
    // a spawn sits right on the surface: for a top at y 0, a spawn at -0.005 passes and one at
    // -0.02 does not.
    bool floor = std::any_of(a.blocks.begin(), a.blocks.end(), [&](const Block& b) {
      float top = b.center.y + b.size.y * 0.5f;
      return b.tag == "Ground" && std::fabs(b.center.z - s.z) <= b.size.z * 0.5f &&
             std::fabs(b.center.x - s.x) <= b.size.x * 0.5f && top <= s.y + 0.01f && top > bounds.lowY;
    });
    if (!floor) n["spawnPosition"][i].Fail("has no floor block (tag \"Ground\") under it");
  }
  for (size_t i = 0; i < a.hazards.size(); ++i) {
    if (!bounds.Holds(a.hazards[i].center)) n["hazards"][i].Fail("lies outside the arena (" + bounds.Text() + ")");
  }
}

// `hazardKinds` is the shared file of hazard kinds, loaded when the arena lists hazards.
ArenaData Read(const ContentNode& n, const ContentNode* hazardKinds) {
  ArenaData a;
  a.id = n["id"].Int();
  a.name = n["name"].String();
  a.backgroundID = n["backgroundID"].Int();
  if (a.backgroundID < 0 || a.backgroundID >= kBackgroundCount)
    n["backgroundID"].Fail("must name one of the backgrounds, 0 to " + std::to_string(kBackgroundCount - 1));
  a.slide = n["slide"].Positive();
  const ContentNode spawns = n["spawnPosition"];
  // The position in the list is the slot: Game puts the stickman of slot i on spawn point i.
  if (spawns.Size() != StickmanLayers::kSlots) spawns.Fail("must list one spawn point per stickman slot, four");
  for (size_t i = 0; i < spawns.Size(); ++i) a.spawns.push_back(spawns[i].Vec3());
  const ContentNode blocks = n["blocks"];
  for (size_t i = 0; i < blocks.Size(); ++i) {
    const ContentNode b = blocks[i];
    Block block{b["name"].String(), b["tag"].String(), b["center"].Vec3(), b["size"].PositiveVec3(),
                b.Has("color") ? b["color"].ColorValue() : Palette::Block};
    a.blocks.push_back(block);
  }
  const ContentNode props = n["props"];
  for (size_t i = 0; i < props.Size(); ++i) {
    const ContentNode p = props[i];
    Prop prop;
    prop.name = p["name"].String();
    prop.shape = p["shape"].String();
    if (prop.shape != "box" && prop.shape != "capsule") p["shape"].Fail("must be \"box\" or \"capsule\"");
    prop.center = p["center"].Vec3();
    // A capsule's size gives only its height (y); a box needs all three.
    if (prop.shape == "box") {
      prop.size = p["size"].PositiveVec3();
    } else {
      prop.size = p["size"].Vec3();
      if (prop.size.y < 0) p["size"][1].Fail("must not be negative");
      prop.radius = p["radius"].Positive();
    }
    prop.mass = p["mass"].Positive();
    prop.sprite = p.String("sprite", "");
    prop.color = p.Has("color") ? p["color"].ColorValue() : Color::White();
    a.props.push_back(prop);
  }
  const ContentNode zones = n["killZones"];
  // The same names BoundsOf looks for; a zone under another name would be tagged to kill yet leave
  // the bounds unchanged.
  std::set<std::string> allowed{"Left", "Right", "Top", "Bottom"};
  for (size_t i = 0; i < zones.Size(); ++i) {
    const ContentNode z = zones[i];
    KillZone zone{z["name"].String(), z["center"].Vec3(), z["size"].PositiveVec3()};
    if (!allowed.count(zone.name)) z["name"].Fail("must be \"Left\", \"Right\", \"Top\" or \"Bottom\"");
    a.killZones.push_back(zone);
  }
  if (n.Has("hazards") && hazardKinds) a.hazards = ArenaHazards::Read(n["hazards"], *hazardKinds);
  // Comes last, because the bounds need the blocks and kill zones, and the hazards are tested
  // against them.
  CheckPlaces(a, n);
  return a;
}

// A thin upright block: a wall or a pillar, whose top is no place to stand.
bool IsWall(const Block& b) { return b.size.z <= kWallThickness && b.size.y > b.size.z; }

// Gives ArenaFraming the range of feet positions to keep in view: spawn points and the tops of
// ground blocks, with walls left out so that a tall one does not push the camera back. Starting
// from spawns[0] works because Read accepts only a full list. Spawns at y 0 between z -4 and 4,
// over a floor 12 wide centred on z 0 with its top at y 0, give z -6 to 6 and a height of 0 at
// both ends.
Map::Playfield MeasurePlayfield(const ArenaData& a) {
  Map::Playfield f{a.spawns[0].y, a.spawns[0].y, a.spawns[0].z, a.spawns[0].z};
  auto take = [&f](float y, float nearZ, float farZ) {
    f.lowest = std::min(f.lowest, y);
    f.highest = std::max(f.highest, y);
    f.nearZ = std::min(f.nearZ, nearZ);
    f.farZ = std::max(f.farZ, farZ);
  };
  for (const Vector3& s : a.spawns) take(s.y, s.z, s.z);
  for (const Block& b : a.blocks) {
    if (b.tag != "Ground" || IsWall(b)) continue;
    take(b.center.y + b.size.y * 0.5f, b.center.z - b.size.z * 0.5f, b.center.z + b.size.z * 0.5f);
  }
  return f;
}

void Build(const ArenaData& a, GameObject& root) {
  engine::Scene& scene = *root.GetScene();
  root.name = a.name;
  auto* map = root.AddComponent<Map>();
  map->id = a.id;
  map->backgroundID = a.backgroundID;
  map->playfield = MeasurePlayfield(a);
  map->tweener = root.AddComponent<engine::TweenPosition>();
  map->tweener->duration = a.slide;
  map->tweener->curve = engine::Curve::EaseInOut(0, 0, 1, 1);
  for (size_t i = 0; i < a.spawns.size(); ++i) {
    GameObject* spawn = scene.CreateObject("Spawn " + std::to_string(i), &root.transform);
    spawn->transform.SetLocalPosition(a.spawns[i]);
    // The spawn points are children of the root, so they move with the arena's slide; they are
    // pushed in slot order, which Game relies on.
    map->spawnPosition.push_back(&spawn->transform);
  }
  for (const Block& b : a.blocks) {
    GameObject* go = scene.CreateObject(b.name, &root.transform);
    go->tag = b.tag;
    go->transform.SetLocalPosition(b.center);
    go->AddComponent<engine::BoxCollider>()->size = b.size;
    // The ink is grown and the face shrunk by the same amount, so the rim straddles the collider's
    // edge: a block 2 wide gets ink 2.12 and a face 1.88 wide, which leaves 0.12 showing on each
    // side.
    Flat(*go, "white", {b.size.z + kOutline, b.size.y + kOutline}, Palette::Ink, kBlockOrder);
    GameObject* face = scene.CreateObject("Face", &go->transform);
    Flat(*face, "white", {b.size.z - kOutline, b.size.y - kOutline}, b.color, kBlockOrder + 1);
  }
  for (const KillZone& z : a.killZones) {
    GameObject* go = scene.CreateObject(z.name, &root.transform);
    go->tag = "KillOnTouch";
    go->transform.SetLocalPosition(z.center);
    go->AddComponent<engine::BoxCollider>()->size = z.size;
  }
  for (const Prop& p : a.props) {
    GameObject* go = scene.CreateObject(p.name, &root.transform);
    go->transform.SetLocalPosition(p.center);
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->mass = p.mass;
    Vector2 look{p.size.z, p.size.y};
    if (p.shape == "box") {
      go->AddComponent<engine::BoxCollider>()->size = p.size;
    } else {
      auto* capsule = go->AddComponent<engine::CapsuleCollider>();
      capsule->radius = p.radius;
      capsule->height = p.size.y;
      // A capsule's width comes from its radius, not its size: radius 0.4 and height 1.2 look 0.8
      // by 1.2.
      look = {p.radius * 2, p.size.y};
    }
    // Whether a prop is armed is told from its name, so renaming one in the content can change
    // that. Its body and collider are already in place here.
    if (Map::IsLiveExplosive(p.name)) ProjectileTemplates::ArmAsBomb(*go);
    if (!p.sprite.empty()) {
      Flat(*go, p.sprite, look, p.color, kPropOrder);
    } else {
      Flat(*go, "white", {look.x + kOutline, look.y + kOutline}, Palette::Ink, kPropOrder);
      GameObject* face = scene.CreateObject("Face", &go->transform);
      Flat(*face, "white", {look.x - kOutline, look.y - kOutline}, p.color, kPropOrder + 1);
    }
  }
  ArenaHazards::Build(a.hazards, root);
}

}  // namespace

std::vector<const engine::Template*> ArenaLibrary::Load(const std::string& contentDir,
                                                        const std::vector<SharedPlace>& shared) {
  std::string dir = contentDir + "/arenas/";
  ContentNode index = ContentNode::Load(dir + "index.json");
  ContentNode files = index["arenas"];
  // What every hazard of a kind shares; read only when an arena has hazards.
  std::optional<ContentNode> hazardKinds;
  std::vector<ArenaData> arenas;
  std::set<int> ids;
  for (size_t i = 0; i < files.Size(); ++i) {
    ContentNode arena = ContentNode::Load(dir + files[i].String());
    // Loaded at the first arena that lists hazards and kept for the rest, so the file is read at
    // most once.
    if (arena.Has("hazards") && !hazardKinds) hazardKinds = ContentNode::Load(dir + "hazards.json");
    arenas.push_back(Read(arena, hazardKinds ? &*hazardKinds : nullptr));
    Bounds bounds = BoundsOf(arenas.back());
    for (const SharedPlace& place : shared) {
      if (!bounds.Holds(place.at))
        place.field.Fail("lies outside the arena \"" + arenas.back().name + "\" (" + bounds.Text() + ")");
    }
    // insert reports false for an id already seen. Ids must differ because the template name is
    // built from them and Game::SpawnMap takes the first map whose id matches.
    if (!ids.insert(arenas.back().id).second) arena["id"].Fail("repeats the id of an earlier arena");
  }
  if (arenas.empty()) files.Fail("must list at least one arena");
  std::vector<const engine::Template*> templates;
  // A second loop, so that a bad file late in the list stops the load before any arena is
  // registered. Each builder copies its ArenaData, as the list is gone once Load returns.
  for (const ArenaData& a : arenas) {
    std::string name = "Arena" + std::to_string(a.id);
    engine::TemplateLibrary::Register(engine::Template(name, [a](GameObject& root) { Build(a, root); }));
    templates.push_back(engine::TemplateLibrary::Find(name));
  }
  return templates;
}
