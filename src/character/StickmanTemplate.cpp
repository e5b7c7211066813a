/*
 * Turns a StickmanRecipe into a complete stickman under one root object. Build adds the
 * stickman-wide components to the root, then makes bodies, joints and per-bone components in
 * separate passes, recording every bone by name in a Skeleton. The drawing, health bar, effects
 * and locomotion steps look their bones up there, by bone name or by the role the recipe assigns,
 * and CharacterInformation is the object most components are pointed at. Later steps find
 * components, joints and child objects that earlier ones made, so the order of calls in Build
 * matters. Make wraps a recipe in a reusable template, and Register loads one from content and
 * puts it in the TemplateLibrary.
 */
#include "character/StickmanTemplate.h"

#include <map>

#include "character/CharacterBalance.h"
#include "character/CharacterGetUp.h"
#include "character/CharacterHealth.h"
#include "character/CharacterInformation.h"
#include "character/CharacterMovement.h"
#include "character/CharacterPart.h"
#include "character/CharacterParticles.h"
#include "character/CharacterRenderer.h"
#include "character/CharacterRotation.h"
#include "character/CharacterStanding.h"
#include "character/CharacterStayInDimension.h"
#include "character/CharacterStep.h"
#include "character/FollowTransform.h"
#include "character/LimbDamping.h"
#include "character/MirrorSprite.h"
#include "character/MuscleTone.h"
#include "character/PartCheckCollision.h"
#include "character/PartRenderer.h"
#include "character/RagdollPose.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConstantForce.h"
#include "engine/physics/RagdollJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/ContentNode.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/widgets/TweenPosition.h"

namespace {

using engine::GameObject;
using engine::Rigidbody;
using engine::Transform;
using engine::Vector3;
using Recipe = StickmanRecipe;

constexpr int kBarOrder = CharacterRenderer::kSortingOrder + 1;  // health bars and effects draw over the stickmen

// The bones of one stickman being built, by name.
class Skeleton {
 public:
  // Holds references only, so the root and the recipe must outlive it; it lives as a local of
  // Build.
  Skeleton(GameObject& root, const Recipe& recipe) : root_(root), recipe_(recipe) {}

  GameObject& Root() const { return root_; }
  // Throws std::out_of_range for a name no bone was added under, so a misspelt bone in a recipe
  // stops the build here instead of passing on a null pointer.
  GameObject* Bone(const std::string& name) const { return bones_.at(name); }
  Rigidbody* Body(const std::string& name) const { return Bone(name)->GetComponent<Rigidbody>(); }
  // Two lookups: role to bone name through the recipe, then bone name to body. Several roles may
  // name the same bone.
  Rigidbody* RoleBody(const std::string& role) const { return Body(recipe_.Role(role)); }
  // "Bone", "Bone.Top" or "Bone.Bottom".
  Transform* Point(const std::string& point) const {
    // For "Arm.Top" the dot is at 3, giving bone "Arm" and child "Top". Without a dot, find
    // returns npos, substr(0, npos) keeps the whole name, and the bone's own transform is
    // returned.
    size_t dot = point.find('.');
    GameObject* bone = Bone(point.substr(0, dot));
    return dot == std::string::npos ? &bone->transform : bone->transform.Find(point.substr(dot + 1));
  }
  // With no parent given, the new object hangs directly from the stickman's root.
  GameObject* Child(const std::string& name, Transform* parent = nullptr) const {
    return root_.GetScene()->CreateObject(name, parent ? parent : &root_.transform);
  }

  // Adding a name a second time replaces the earlier entry, so lookups then reach the later bone.
  void Add(const std::string& name, GameObject* bone) { bones_[name] = bone; }

 private:
  GameObject& root_;
  const Recipe& recipe_;
  std::map<std::string, GameObject*> bones_;
};

// 1. One body per bone, at its place in the standing pose, with its collider and its two ends.
void MakeBone(Skeleton& s, const Recipe::Bone& bone) {
  // Bones are siblings under the root, not nested in each other; what links them is the joints
  // made in the next pass. That is why the recipe's centre can be used directly as a local
  // position.
  GameObject* go = s.Child(bone.name);
  go->transform.SetLocalPosition(bone.center);
  auto* body = go->AddComponent<Rigidbody>();
  body->mass = bone.mass;
  body->angularDrag = bone.angularDrag;
  body->constraints = bone.constraints;
  // Distance from the bone's centre to each end along its local y axis; every shape sets it in its
  // own way.
  float half = 0.0f;
  engine::Collider* collider = nullptr;
  switch (bone.shape) {
    case Recipe::Shape::Capsule: {
      auto* c = go->AddComponent<engine::CapsuleCollider>();
      c->radius = bone.radius;
      // The recipe's length excludes the round caps. Length 0.4 with radius 0.1 gives a height of
      // 0.6, while the ends sit at plus and minus 0.2, the centres of the caps and not their tips.
      c->height = bone.length + 2.0f * bone.radius;
      c->direction = engine::CapsuleCollider::Direction::Y;
      collider = c;
      half = bone.length * 0.5f;
      break;
    }
    case Recipe::Shape::Sphere: {
      auto* c = go->AddComponent<engine::SphereCollider>();
      c->radius = bone.radius;
      collider = c;
      half = bone.radius;
      break;
    }
    case Recipe::Shape::Box: {
      auto* c = go->AddComponent<engine::BoxCollider>();
      c->size = bone.size;
      collider = c;
      half = bone.size.y * 0.5f;
      break;
    }
  }
  // Relies on the switch having set a collider, so a new shape needs its own case above or this
  // dereferences null.
  collider->friction = bone.friction;
  // Skeleton::Point finds these children by name, so "Top" and "Bottom" must match the suffixes
  // used in the recipe's line points.
  s.Child("Top", &go->transform)->transform.SetLocalPosition({0, half, 0});
  s.Child("Bottom", &go->transform)->transform.SetLocalPosition({0, -half, 0});
  s.Add(bone.name, go);
}

// 2. Each bone hangs from its parent by a limb joint about its own sideways axis.
void MakeJoint(Skeleton& s, const Recipe::Bone& bone) {
  // A bone without a joint has no parent to hang from and stays a free body.
  if (!bone.joint) return;
  const Recipe::Joint& j = *bone.joint;
  GameObject* go = s.Bone(bone.name);
  auto* joint = go->AddComponent<engine::RagdollJoint>();
  // The parent is looked up by name, so its body must already exist, wherever it stands in the
  // recipe's list.
  joint->connectedBody = s.Body(j.parent);
  // The recipe gives the anchor in the root's space, but the joint wants it in the bone's own, so
  // it goes through world space. For an unrotated, unscaled bone centred at (0, 1, 0), an anchor
  // of (0, 1.3, 0) becomes (0, 0.3, 0).
  joint->anchor = go->transform.InverseTransformPoint(s.Root().transform.TransformPoint(j.anchor));
  joint->axis = j.axis;
  joint->swingAxis = j.swingAxis;
  joint->lowTwistLimit = j.lowTwist;
  joint->highTwistLimit = j.highTwist;
  joint->swing1Limit = j.swing1;
  joint->swing2Limit = j.swing2;
  joint->twistLimitSpring = {j.spring, j.damper};
  // One recipe number serves as both switch and distance: zero or less turns projection off.
  joint->enableProjection = j.projection > 0.0f;
  joint->projectionDistance = j.projection;
}

// 3. What each bone carries besides its body: its muscles' damping and the pose they hold,
// damage intake, ground sensing, the plane lock.
void MakeBoneRoles(Skeleton& s, const Recipe& recipe, const Recipe::Bone& bone, CharacterInformation* info) {
  GameObject* go = s.Bone(bone.name);
  auto* damping = go->AddComponent<LimbDamping>();
  damping->info = info;
  damping->drag = bone.drag;
  damping->angularDrag = bone.angularDrag;
  damping->limpAngularDrag = bone.limpAngularDrag;
  if (bone.part) {
    auto* part = go->AddComponent<CharacterPart>();
    part->isHead = bone.isHead;
    part->tuning = recipe.parts;
  }
  // A sensor is added to the bones marked for it, or to every bone when the recipe lets any part
  // give support. In the second case the unmarked bones get supportOnly, which keeps them distinct
  // from the real ground sensors.
  if (bone.groundSensor || recipe.groundSensor.supportFromAnyPart) {
    auto* sensor = go->AddComponent<PartCheckCollision>();
    sensor->info = info;
    sensor->tuning = recipe.groundSensor;
    sensor->supportOnly = !bone.groundSensor;
  }
  if (bone.stay) go->AddComponent<CharacterStayInDimension>()->type = *bone.stay;
  if (bone.joint && bone.joint->hold) {
    const Recipe::Joint::Hold& hold = *bone.joint->hold;
    auto* tone = go->AddComponent<MuscleTone>();
    tone->info = info;
    // Found on the same bone, so MakeJoint must have run for it first.
    tone->joint = go->GetComponent<engine::RagdollJoint>();
    tone->lowTwist = hold.lowTwist;
    tone->highTwist = hold.highTwist;
    tone->spring = {hold.spring, hold.damper};
    // Comes from the standing settings, which CharacterStanding also receives, so both work from
    // one value.
    tone->holdWindow = recipe.standing.holdWindow;
  }
}

engine::ParticleSystem* MakeEffect(const Skeleton& s, const std::string& name, const Recipe::Particles& p) {
  GameObject* go = s.Child(name);
  auto* ps = go->AddComponent<engine::ParticleSystem>();
  ps->burstCount = p.burstCount;
  ps->emissionRate = p.emissionRate;
  ps->looping = p.looping;
  ps->lifetime = p.lifetime;
  ps->startSpeed = p.speed;
  ps->startSize = p.size;
  ps->gravityModifier = p.gravityModifier;
  ps->drag = p.drag;
  ps->coneAngle = p.coneAngle;
  ps->startColor = p.startColor;
  ps->endColor = p.endColor;
  ps->sortingOrder = kBarOrder;
  // An effect with no bone to follow gets no FollowTransform. A name that is given must be a real
  // bone, or the lookup throws.
  if (!p.follow.empty()) go->AddComponent<FollowTransform>()->transformToFollow = &s.Bone(p.follow)->transform;
  return ps;
}

engine::SpriteRenderer* MakeSprite(GameObject* go, const std::string& sprite, engine::Vector2 size, int order) {
  auto* r = go->AddComponent<engine::SpriteRenderer>();
  r->sprite = sprite;
  r->size = size;
  r->sortingOrder = order;
  return r;
}

// 4. Drawing: a round-capped line per limb chain, the head, the outfits' costume pieces.
CharacterRenderer* MakeLook(const Skeleton& s, const Recipe& recipe, CharacterInformation* info) {
  const Recipe::Look& look = recipe.look;
  auto* renderer = s.Root().AddComponent<CharacterRenderer>();
  renderer->hitTime = look.hitTime;
  renderer->hitColor = look.hitColor;
  renderer->hitBlend = look.hitBlend;
  renderer->deadColor = look.deadColor;
  renderer->deadBlend = look.deadBlend;
  renderer->deadMarkAlpha = look.deadMarkAlpha;
  for (size_t i = 0; i < look.lines.size(); ++i) {
    GameObject* go = s.Child("Line " + std::to_string(i));
    auto* line = go->AddComponent<engine::LineRenderer>();
    line->SetWidth(look.lineWidth);
    line->roundCaps = line->roundJoins = true;
    auto* part = go->AddComponent<PartRenderer>();
    // Points are added in recipe order, so the order of a chain's names is the order of the
    // transforms handed to its PartRenderer.
    for (const std::string& point : look.lines[i]) part->transforms.push_back(s.Point(point));
    renderer->lines.push_back(line);
  }
  GameObject* head = s.Bone(recipe.Role("head"));
  // The head sprite and all outfits share this slot below the head bone. WireLocomotion later
  // finds it by the name "HeadSlot" for CharacterRotation, so renaming it must be done in both
  // places.
  GameObject* slot = s.Child("HeadSlot", &head->transform);
  const float d = look.headDiameter;
  GameObject* face = s.Child("HeadSprite", &slot->transform);
  renderer->headRend = MakeSprite(face, look.headSprite, {d, d}, CharacterRenderer::kSortingOrder);
  face->AddComponent<MirrorSprite>()->sprite = renderer->headRend;
  for (const Recipe::Costume& c : recipe.costumes) {
    // Grows the set to reach the costume's index: outfit 3 on an empty set makes four entries,
    // with 0 to 2 left null until the loop after this one fills them.
    if (info->OutfitSet.size() <= static_cast<size_t>(c.outfit)) info->OutfitSet.resize(static_cast<size_t>(c.outfit) + 1);
    // A reference to the entry itself, so the object created below is stored in the set and
    // further pieces of the same outfit join it. It is taken after the resize, which could
    // otherwise leave it dangling.
    GameObject*& outfit = info->OutfitSet[static_cast<size_t>(c.outfit)];
    if (!outfit) outfit = s.Child("Outfit " + std::to_string(c.outfit), &slot->transform);
    GameObject* piece = s.Child(c.sprite, &outfit->transform);
    // The head turns with the body, so its own +z is always the way the stickman faces.
    piece->transform.SetLocalPosition({0, c.offset.y * d, c.offset.x * d});
    auto* sprite = MakeSprite(piece, c.sprite, c.size * d, CharacterRenderer::kSortingOrder);
    sprite->color = c.color;
    piece->AddComponent<MirrorSprite>()->sprite = sprite;
  }
  // Indices no costume used get an empty object, so no entry stays null, and then every outfit is
  // switched off; the stickman is built wearing none.
  for (GameObject*& outfit : info->OutfitSet) {
    if (!outfit) outfit = s.Child("Outfit (plain)", &slot->transform);
    outfit->SetActive(false);
  }
  // Made after the costume pieces so it draws over them; it follows the head without turning
  // with it, so the figure stays upright and unmirrored however the stickman lies.
  GameObject* mark = s.Child("SlotMark");
  mark->AddComponent<FollowTransform>()->transformToFollow = &head->transform;
  renderer->markRend = MakeSprite(mark, "", {d * look.markSize, d * look.markSize}, CharacterRenderer::kSortingOrder);
  renderer->slotMarks = look.slotMarks;
  renderer->SetColor(engine::Color::White(), true);
  info->headTransform = &head->transform;
  return renderer;
}

// 5. The world-space health bar over the head.
void MakeHealthBar(const Skeleton& s, const Recipe& recipe, CharacterHealth* health) {
  const Recipe::HealthBar& bar = recipe.healthBar;
  GameObject* group = s.Child("HealthBar");
  group->AddComponent<FollowTransform>()->transformToFollow = &s.Bone(recipe.Role("head"))->transform;
  GameObject* back = s.Child("Back", &group->transform);
  back->transform.SetLocalPosition(bar.offset);
  // The margin is a fraction of the thickness, and adding the same amount to both axes keeps the
  // rim even. Length 1, thickness 0.1 and margin 0.5 give a scale of (1.05, 0.15).
  float margin = bar.thickness * bar.margin;
  back->transform.SetLocalScale({bar.length + margin, bar.thickness + margin, 1});
  MakeSprite(back, bar.backSprite, bar.size, kBarOrder)->color = bar.backColor;
  GameObject* fill = s.Child("Fill", &group->transform);
  fill->transform.SetLocalPosition(bar.offset);
  // Unlike the back, the fill gets no scale here; its dimensions and sprite are handed to
  // CharacterHealth before SetHealthBar starts the bar at full.
  health->barLength = bar.length;
  health->barThickness = bar.thickness;
  health->hpGroup = group;
  health->hpBar = MakeSprite(fill, bar.sprite, bar.size, kBarOrder + 1);
  health->SetHealthBar(1.0f, engine::Color::White());
}

// 6. The hub and the stickman-wide components, wired to their bones by role.
void WireLocomotion(const Skeleton& s, const Recipe& recipe, CharacterInformation* info) {
  GameObject& root = s.Root();
  auto* standing = root.AddComponent<CharacterStanding>();
  standing->info = info;
  standing->rigToLift = s.RoleBody("rigToLift");
  const Recipe::Standing& stand = recipe.standing;
  standing->tuning = stand;
  // Pairs each knee role with the address of the field that receives its force, so both knees are
  // set up alike. The forces begin disabled and do not push until something enables them.
  for (auto [knee, slot] : {std::pair{"leftKnee", &standing->leftKneeForce}, std::pair{"rightKnee", &standing->rightKneeForce}}) {
    auto* f = s.RoleBody(knee)->gameObject->AddComponent<engine::ConstantForce>();
    f->force = stand.kneeForce;
    f->relativeForce = stand.kneeRelativeForce;
    f->SetEnabled(false);
    *slot = f;
  }
  auto* getUp = root.AddComponent<CharacterGetUp>();
  getUp->info = info;
  // Health, balance, step, rotation and movement are fetched rather than added, because Build has
  // already put them on the root; only standing and get-up are created here.
  getUp->health = root.GetComponent<CharacterHealth>();
  getUp->head = s.Body(recipe.Role("head"));
  getUp->torso = s.RoleBody("torso");
  // Uses the "rigsToMove" role, the same body CharacterMovement gets, while step and rotation
  // below take the "hip" role. A recipe that assigns these to different bones gives them different
  // bodies.
  getUp->hip = s.RoleBody("rigsToMove");
  getUp->feet = {s.RoleBody("leftKnee"), s.RoleBody("rightKnee")};
  getUp->tuning = recipe.getUp;
  auto* balance = root.GetComponent<CharacterBalance>();
  balance->info = info;
  balance->leftKnee = s.RoleBody("leftKnee");
  balance->rightKnee = s.RoleBody("rightKnee");
  balance->leftLeg = s.RoleBody("leftLeg");
  balance->rightLeg = s.RoleBody("rightLeg");
  balance->torso = s.RoleBody("torso");
  balance->health = root.GetComponent<CharacterHealth>();
  balance->tuning = recipe.balance;
  auto* step = root.GetComponent<CharacterStep>();
  step->info = info;
  step->leftLeg = s.RoleBody("leftLeg");
  step->rightLeg = s.RoleBody("rightLeg");
  step->leftElbow = s.RoleBody("leftElbow");
  step->leftHand = s.RoleBody("leftHand");
  step->rightElbow = s.RoleBody("rightElbow");
  step->rightHand = s.RoleBody("rightHand");
  // Both knee roles must name bones that have a joint, since the springs are read through these
  // pointers just below.
  step->leftKnee = s.RoleBody("leftKnee")->gameObject->GetComponent<engine::RagdollJoint>();
  step->rightKnee = s.RoleBody("rightKnee")->gameObject->GetComponent<engine::RagdollJoint>();
  // Records the spring and damper MakeJoint set from the recipe, as the knees' resting values, so
  // this has to run before anything changes the joints.
  step->leftKneeRest = step->leftKnee->twistLimitSpring;
  step->rightKneeRest = step->rightKnee->twistLimitSpring;
  step->tuning = recipe.step;
  step->hip = s.RoleBody("hip")->transform;
  auto* rotation = root.GetComponent<CharacterRotation>();
  rotation->tuning = recipe.rotation;
  rotation->hip = s.RoleBody("hip");
  rotation->headSlot = s.Bone(recipe.Role("head"))->transform.Find("HeadSlot");
  auto* movement = root.GetComponent<CharacterMovement>();
  movement->info = info;
  movement->standing = standing;
  movement->rigsToMove = s.RoleBody("rigsToMove");
  // These are plain bone names, not roles, so they go through Body instead of RoleBody.
  for (const std::string& bone : recipe.rigsToDown) movement->rigsToDown.push_back(s.Body(bone));
  movement->tuning = recipe.movement;
}

}  // namespace

void StickmanTemplate::Build(GameObject& root, const StickmanRecipe& recipe, const ClipLookup& clips) {
  // The hub first: its Start runs before the parts', so their own spin limit then wins over its own.
  auto* info = root.AddComponent<CharacterInformation>();
  info->tuning = recipe.hub;
  // The components added from here on are mostly bare; they are filled in once the bones they
  // refer to exist, some below and the rest in WireLocomotion.
  auto* health = root.AddComponent<CharacterHealth>();
  root.AddComponent<CharacterMovement>();
  root.AddComponent<CharacterStep>();
  root.AddComponent<CharacterRotation>();
  auto* particles = root.AddComponent<CharacterParticles>();
  root.AddComponent<CharacterBalance>();
  info->tweener = root.AddComponent<engine::TweenPosition>();

  Skeleton s(root, recipe);
  // Three full passes instead of one: a joint may name a parent listed later in the recipe, and a
  // bone's muscle tone needs its finished joint.
  for (const Recipe::Bone& bone : recipe.bones) MakeBone(s, bone);
  for (const Recipe::Bone& bone : recipe.bones) MakeJoint(s, bone);
  for (const Recipe::Bone& bone : recipe.bones) MakeBoneRoles(s, recipe, bone, info);

  info->mainRig = s.RoleBody("mainRig");
  info->holderRig = s.RoleBody("holderRig");
  info->characterRenderer = MakeLook(s, recipe, info);
  // The sound lookup is optional. Without one the clips keep their defaults and the recipe's
  // sounds are never read; with one, all five keys must be present or at() throws.
  if (clips) {
    info->gethit = clips(recipe.sounds.at("gethit"));
    info->jump = clips(recipe.sounds.at("jump"));
    info->pickup = clips(recipe.sounds.at("pickup"));
    info->swing = clips(recipe.sounds.at("swing"));
    info->die = clips(recipe.sounds.at("die"));
  }
  health->info = info;
  health->tuning = recipe.health;
  // These two values are held twice, inside the tuning and in fields of their own, so later
  // changes to the recipe's tuning copy do not carry over by themselves.
  health->maxHealth = recipe.health.maxHealth;
  health->headshotMultiplier = recipe.health.headshotMultiplier;
  MakeHealthBar(s, recipe, health);

  // All seven effect keys are required; at() throws on a missing one and the build stops partway.
  particles->fallOutEffect = MakeEffect(s, "FallOutEffect", recipe.particles.at("fallOutEffect"));
  particles->jumpEffect = MakeEffect(s, "JumpEffect", recipe.particles.at("jumpEffect"));
  particles->punchEffect = MakeEffect(s, "PunchEffect", recipe.particles.at("punchEffect"));
  particles->takeDamageEffect = MakeEffect(s, "TakeDamageEffect", recipe.particles.at("takeDamageEffect"));
  particles->healEffect = MakeEffect(s, "HealEffect", recipe.particles.at("healEffect"));
  particles->immoEffect = MakeEffect(s, "ImmoEffect", recipe.particles.at("immoEffect"));
  particles->freezeEffect = MakeEffect(s, "FreezeEffect", recipe.particles.at("freezeEffect"));

  // Must follow MakeBoneRoles, MakeLook and the health setup, as it looks up bodies, knee joints
  // and the head slot they leave behind.
  WireLocomotion(s, recipe, info);
  root.AddComponent<RagdollPose>()->info = info;
}

engine::Template StickmanTemplate::Make(StickmanRecipe recipe, ClipLookup clips, Parts parts) {
  // Every stickman built from the template reads this one constant recipe, and copying the
  // template's function copies a pointer rather than the recipe. The captured pointer keeps it
  // alive as long as the template.
  auto shared = std::make_shared<const StickmanRecipe>(std::move(recipe));
  std::string name = shared->name;
  return engine::Template(name, [shared, clips = std::move(clips), parts = std::move(parts)](GameObject& root) {
    Build(root, *shared, clips);
    // The optional extra step runs after Build has finished, so it can find every bone and
    // component already in place.
    if (parts) parts(root, *shared);
  });
}

const engine::Template* StickmanTemplate::Register(const std::string& contentDir, ClipLookup clips, Parts parts) {
  engine::ContentNode root = engine::ContentNode::Load(contentDir + "/" + kFileName);
  engine::Template t = Make(StickmanRecipe::Parse(root), std::move(clips), std::move(parts));
  // Copied before the move below, after which t can no longer be relied on for its name. The
  // returned pointer is the library's entry, not the local template that ends with this function.
  std::string name = t.Name();
  engine::TemplateLibrary::Register(std::move(t));
  return engine::TemplateLibrary::Find(name);
}
