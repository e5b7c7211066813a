/*
 * Builds a StickmanRecipe from a content tree and refuses a bad one with an error on the offending
 * field. Parse runs the section readers in turn, each filling its own part of the same recipe, and
 * small helpers read the shapes that recur: pairs, curves, joints, bones and particles. The bones
 * come first because roles, outline points and effects refer to them by name and are checked
 * against them. The code relies on Fail throwing: nothing after a failed check guards against the
 * bad value.
 */
#include "character/StickmanRecipe.h"

#include <algorithm>
#include <set>

#include "engine/platform/ContentNode.h"

namespace {

using engine::ContentNode;

// ReadBody requires an entry in "roles" for each of these, and the strings become the keys of
// r.roles. Role() looks them up with at(), which throws on a key that is not there, so a role that
// other code asks for has to be listed here.
const char* const kRoles[] = {"mainRig",  "holderRig", "head",      "hip",       "rigToLift", "rigsToMove",
                              "leftLeg",  "rightLeg",  "leftKnee",  "rightKnee", "leftElbow", "leftHand",
                              "rightElbow", "rightHand", "torso"};
// ReadLook looks up each of these under "particles" and ignores other entries there, so a new
// effect needs its name here as well as in the content.
const char* const kEffects[] = {"fallOutEffect", "jumpEffect", "punchEffect", "takeDamageEffect",
                                "healEffect",    "immoEffect", "freezeEffect"};
const char* const kClips[] = {"gethit", "jump", "pickup", "swing", "die"};
constexpr int kMaxOutfitId = 63;  // the hub keeps one costume slot per id up to the highest

// Serves both for plain 2D values and for low/high pairs, so it does not look at the order of the
// two numbers; ReadJoint checks that itself for its twist ranges.
engine::Vector2 Vec2(const ContentNode& n) {
  if (!n.IsArray() || n.Size() != 2) n.Fail("must be a list of two numbers");
  return {n[0].Float(), n[1].Float()};
}

// [[t, v], ...] or [[t, v, inTangent, outTangent], ...]; two-number keys get straight segments.
engine::Curve ReadCurve(const ContentNode& n) {
  if (!n.IsArray() || n.Size() == 0) n.Fail("must be a list of keys [time, value] or [time, value, in, out]");
  std::vector<engine::Curve::Keyframe> keys;
  for (size_t i = 0; i < n.Size(); ++i) {
    ContentNode k = n[i];
    if (!k.IsArray() || (k.Size() != 2 && k.Size() != 4)) k.Fail("must be [time, value] or [time, value, in, out]");
    // Tangents start flat; a four-number key overwrites them just below, and two-number keys get
    // theirs once the neighbouring keys are known.
    engine::Curve::Keyframe key{k[0].Float(), k[1].Float(), 0.0f, 0.0f};
    if (k.Size() == 4) {
      key.inTangent = k[2].Float();
      key.outTangent = k[3].Float();
    }
    // Times must strictly increase: two keys at the same time would make the slope calculation
    // below divide by zero.
    if (!keys.empty() && key.time <= keys.back().time) k[0].Fail("must be later than the key before it");
    keys.push_back(key);
  }
  if (n[0].Size() == 2) {
    // Each segment's slope is the out tangent of its left key and the in tangent of its right one:
    // keys [0, 1] and [0.5, 2] give (2 - 1) / 0.5 = 2. The bound is written i + 1 < size so that a
    // single key runs no pass; its tangents stay 0, as do the outer tangents of the first and last
    // keys.
    for (size_t i = 0; i + 1 < keys.size(); ++i) {
      float slope = (keys[i + 1].value - keys[i].value) / (keys[i + 1].time - keys[i].time);
      keys[i].outTangent = slope;
      keys[i + 1].inTangent = slope;
    }
  }
  return engine::Curve(keys);
}

// Combines the named flags into one mask, so order and repeats make no difference. An empty list
// yields None, which lets a bone cancel the constraints of boneDefaults by giving an empty list of
// its own.
engine::RigidbodyConstraints ReadConstraints(const ContentNode& n) {
  using RC = engine::RigidbodyConstraints;
  static const std::pair<const char*, RC> kNames[] = {
      {"FreezePositionX", RC::FreezePositionX}, {"FreezePositionY", RC::FreezePositionY},
      {"FreezePositionZ", RC::FreezePositionZ}, {"FreezeRotationX", RC::FreezeRotationX},
      {"FreezeRotationY", RC::FreezeRotationY}, {"FreezeRotationZ", RC::FreezeRotationZ}};
  RC out = RC::None;
  for (size_t i = 0; i < n.Size(); ++i) {
    std::string name = n[i].String();
    auto it = std::find_if(std::begin(kNames), std::end(kNames), [&](const auto& e) { return name == e.first; });
    if (it == std::end(kNames)) n[i].Fail("is not a constraint name (FreezePositionX … FreezeRotationZ)");
    out = out | it->second;
  }
  return out;
}

CharacterStayInDimension::Type ReadStay(const ContentNode& n) {
  std::string s = n.String();
  if (s == "position") return CharacterStayInDimension::Type::position;
  if (s == "rotation") return CharacterStayInDimension::Type::rotation;
  if (s == "positionAndRotation") return CharacterStayInDimension::Type::positionAndRotation;
  // No return follows, because Fail does not come back; if it ever did, control would run off the
  // end of a function that must return a value.
  n.Fail("must be \"position\", \"rotation\" or \"positionAndRotation\"");
}

// Reads one joint on its own. The parent is only stored here, as the bone it names may come later
// in the list; ReadBody checks it once every bone is known. The two axes are assigned only when
// present, so otherwise the initial values in the struct stand.
StickmanRecipe::Joint ReadJoint(const ContentNode& n) {
  StickmanRecipe::Joint j;
  j.parent = n["parent"].String();
  j.anchor = n["anchor"].Vec3();
  if (n.Has("axis")) j.axis = n["axis"].Vec3();
  if (n.Has("swingAxis")) j.swingAxis = n["swingAxis"].Vec3();
  engine::Vector2 twist = Vec2(n["twist"]);
  // Equal ends pass, which leaves the joint a single twist angle.
  if (twist.x > twist.y) n["twist"].Fail("must be [low, high] with low ≤ high");
  j.lowTwist = twist.x;
  j.highTwist = twist.y;
  engine::Vector2 swing = Vec2(n["swing"]);
  j.swing1 = swing.x;
  j.swing2 = swing.y;
  j.spring = n.Float("spring", 0.0f);
  j.damper = n.Float("damper", 0.0f);
  if (n.Has("hold")) {
    ContentNode h = n["hold"];
    engine::Vector2 held = Vec2(h["twist"]);
    if (held.x > held.y) h["twist"].Fail("must be [low, high] with low ≤ high");
    // The held range may touch the joint's limits but not cross them: for a joint twist of [0,
    // 120], a hold of [0, 60] passes while [-5, 60] fails, since the muscles would be holding an
    // angle the joint itself forbids.
    if (held.x < j.lowTwist || held.y > j.highTwist) h["twist"].Fail("must lie within the joint's own twist");
    // A missing spring or damper here means 0, not the joint's own value, so a hold that should be
    // soft has to give its own spring.
    j.hold = StickmanRecipe::Joint::Hold{held.x, held.y, h.Float("spring", 0.0f), h.Float("damper", 0.0f)};
  }
  return j;
}

// A bone's or an effect's own value, or else the defaults' one; missing in both is an error.
ContentNode OwnOrDefault(const ContentNode& n, const ContentNode& defaults, const char* key) {
  // Presence decides, not value: a bone's own 0 still wins over the default. The default is looked
  // up only when needed, so it may be left out if each entry brings its own value.
  return n.Has(key) ? n[key] : defaults[key];
}

// Reads one bone, taking each shared value from the bone or from boneDefaults. The shape decides
// which size fields are read: radius and length for a capsule, radius for a sphere, size for a
// box. Fields that do not belong to the shape are not looked at and keep their initial values.
StickmanRecipe::Bone ReadBone(const ContentNode& n, const ContentNode& defaults) {
  StickmanRecipe::Bone b;
  b.name = n["name"].String();
  std::string shape = n["shape"].String();
  if (shape == "capsule") {
    b.shape = StickmanRecipe::Shape::Capsule;
    b.radius = n["radius"].Positive();
    b.length = n["length"].Float();
    // Zero is allowed: with no distance between its ends, a capsule is just a ball of the given
    // radius.
    if (b.length < 0.0f) n["length"].Fail("must not be negative");
  } else if (shape == "sphere") {
    b.shape = StickmanRecipe::Shape::Sphere;
    b.radius = n["radius"].Positive();
  } else if (shape == "box") {
    b.shape = StickmanRecipe::Shape::Box;
    b.size = n["size"].PositiveVec3();
  } else {
    n["shape"].Fail("must be \"capsule\", \"sphere\" or \"box\"");
  }
  b.center = n["center"].Vec3();
  b.mass = n["mass"].Positive();
  b.angularDrag = OwnOrDefault(n, defaults, "angularDrag").Float();
  b.drag = OwnOrDefault(n, defaults, "drag").Float();
  b.limpAngularDrag = OwnOrDefault(n, defaults, "limpAngularDrag").Float();
  b.friction = OwnOrDefault(n, defaults, "friction").Float();
  // The bone's own list replaces the default one and is not merged with it: a bone that wants one
  // more constraint than the default must repeat the default ones too.
  if (n.Has("constraints")) {
    b.constraints = ReadConstraints(n["constraints"]);
  } else if (defaults.Has("constraints")) {
    b.constraints = ReadConstraints(defaults["constraints"]);
  }
  // Without this entry b.joint stays empty, which marks a root bone; the default projection is
  // then not applied either, as there is no joint to hold it.
  if (n.Has("joint")) {
    b.joint = ReadJoint(n["joint"]);
    bool own = n["joint"].Has("projection");
    if (own || defaults.Has("jointProjection")) {
      // Keeping the node, and not just its number, lets the check below report the place the value
      // came from, the joint or boneDefaults. With neither present, the projection stays at 0.
      ContentNode p = own ? n["joint"]["projection"] : defaults["jointProjection"];
      b.joint->projection = p.Float();
      if (b.joint->projection < 0.0f) p.Fail("must not be negative");
    }
  }
  b.part = n.Bool("part", false);
  b.isHead = n.Bool("isHead", false);
  b.groundSensor = n.Bool("groundSensor", false);
  // With neither an own nor a default value, stay remains empty, which is different from any of
  // the three types.
  if (n.Has("stay")) {
    b.stay = ReadStay(n["stay"]);
  } else if (defaults.Has("stay")) {
    b.stay = ReadStay(defaults["stay"]);
  }
  return b;
}

StickmanRecipe::Particles ReadParticles(const ContentNode& n, const ContentNode& defaults) {
  // Each value falls back separately, so an effect need only list what sets it apart from
  // particleDefaults.
  auto value = [&](const char* key) { return OwnOrDefault(n, defaults, key); };
  StickmanRecipe::Particles p;
  p.burstCount = value("burstCount").Int();
  p.emissionRate = value("emissionRate").Float();
  p.looping = value("looping").Bool();
  p.lifetime = Vec2(value("lifetime"));
  p.speed = Vec2(value("speed"));
  p.size = Vec2(value("size"));
  p.gravityModifier = value("gravityModifier").Float();
  p.drag = value("drag").Float();
  p.coneAngle = value("coneAngle").Float();
  p.startColor = value("startColor").ColorValue();
  p.endColor = value("endColor").ColorValue();
  // Taken from the effect alone, never from the defaults, so an effect that omits it follows no
  // bone. ReadLook checks the name, as the bones are not at hand here.
  p.follow = n.String("follow", "");
  return p;
}

// A line point names a bone and optionally one of its ends: "Torso.Top", "Hip.Bottom", "Head".
void CheckLinePoint(const StickmanRecipe& r, const ContentNode& n) {
  std::string s = n.String();
  // The name is cut at the first dot: "Torso.Top" gives bone "Torso" and end "Top", while "Head"
  // has no dot and is taken whole. A bone with a dot in its name could therefore not be used in a
  // line.
  std::string bone = s.substr(0, s.find('.'));
  std::string end = s.find('.') == std::string::npos ? "" : s.substr(s.find('.') + 1);
  if (!r.FindBone(bone)) n.Fail("names no bone");
  if (!end.empty() && end != "Top" && end != "Bottom") n.Fail("must end in .Top or .Bottom, or name the bone alone");
}

// Reads the bones and then everything that refers to them by name. The name set is complete before
// the first reference is checked, so the bones may be listed in any order.
void ReadBody(StickmanRecipe& r, const ContentNode& root) {
  ContentNode defaults = root["boneDefaults"];
  ContentNode bones = root["bones"];
  std::set<std::string> names;
  for (size_t i = 0; i < bones.Size(); ++i) {
    r.bones.push_back(ReadBone(bones[i], defaults));
    // insert reports false for a name already in the set. Names must be unique because FindBone
    // returns the first match, which would leave a second bone of that name out of reach.
    if (!names.insert(r.bones.back().name).second) bones[i]["name"].Fail("is used by another bone");
  }
  if (r.bones.empty()) bones.Fail("must list at least one bone");
  // A second pass, because a child may be listed before its parent. r.bones has one entry per
  // content entry in the same order, so index i names the same bone in both and the error lands on
  // the right one.
  for (size_t i = 0; i < bones.Size(); ++i) {
    const auto& joint = r.bones[i].joint;
    if (joint && (!names.count(joint->parent) || joint->parent == r.bones[i].name))
      bones[i]["joint"]["parent"].Fail("must name another bone");
  }
  ContentNode roles = root["roles"];
  for (const char* role : kRoles) r.roles[role] = roles[role].String();
  for (const auto& [role, bone] : r.roles) {
    if (!names.count(bone)) roles[role].Fail("names no bone");
  }
  // The knees bend the legs through their joints; a bone without one has nothing to bend.
  for (const char* knee : {"leftKnee", "rightKnee"}) {
    // The pointer needs no null check: both knees are in kRoles, and the loop above has confirmed
    // that each role names a bone.
    const StickmanRecipe::Bone* b = r.FindBone(r.roles[knee]);
    if (!b->joint) roles[knee].Fail("must name a bone with a joint");
  }
  ContentNode down = root["rigsToDown"];
  for (size_t i = 0; i < down.Size(); ++i) {
    r.rigsToDown.push_back(down[i].String());
    if (!names.count(r.rigsToDown.back())) down[i].Fail("names no bone");
  }
}

// Copies the values of the hub, the damageable parts, the ground sensor and the health. A field
// added to one of these structs must also be read here, or it silently keeps its initial value
// whatever the content says.
void ReadBodyTuning(StickmanRecipe& r, const ContentNode& root) {
  ContentNode hub = root["hub"];
  r.hub.maxAngularSpeed = hub["maxAngularSpeed"].Positive();
  r.hub.jumpGroundingDelay = hub["jumpGroundingDelay"].Float();
  ContentNode parts = root["parts"];
  r.parts.maxAngularSpeed = parts["maxAngularSpeed"].Positive();
  r.parts.killZoneDamage = parts["killZoneDamage"].Positive();
  ContentNode sensor = root["groundSensor"];
  r.groundSensor.floorMaxAngle = sensor["floorMaxAngle"].Float();
  r.groundSensor.wallMaxAngle = sensor["wallMaxAngle"].Float();
  r.groundSensor.supportFromAnyPart = sensor["supportFromAnyPart"].Bool();
  // The wall band lies between the two angles: with 45 and 110, a contact normal 30 degrees from
  // up is floor, 80 is wall and 130 is an underside. Swapped angles would leave no such band;
  // equal ones are accepted and simply give no walls.
  if (r.groundSensor.wallMaxAngle < r.groundSensor.floorMaxAngle)
    sensor["wallMaxAngle"].Fail("must not be below floorMaxAngle");
  ContentNode health = root["health"];
  r.health.maxHealth = health["maxHealth"].Positive();
  r.health.headshotMultiplier = health["headshotMultiplier"].Float();
  r.health.spawnProtection = health["spawnProtection"].Float();
  r.health.hitCooldown = health["hitCooldown"].Float();
  r.health.heavyHit = health["heavyHit"].Float();
  r.health.killCreditWindow = health["killCreditWindow"].Float();
  r.health.minDamage = health["minDamage"].Float();
}

// A plain copy from content to struct, with keys spelled exactly like the fields. Apart from the
// stand curve, nothing here is checked against another value, so a rule that ties two of these
// fields together would have to be added.
void ReadLocomotion(StickmanRecipe& r, const ContentNode& root) {
  ContentNode s = root["standing"];
  r.standing.standForceCurve = ReadCurve(s["standForceCurve"]);
  r.standing.standForceMultiplier = s["standForceMultiplier"].Float();
  // The spelling of this key is part of the content format; changing it here means changing it in
  // the content file as well.
  r.standing.gravityForceMultiplayer = s["gravityForceMultiplayer"].Float();
  r.standing.kneeForce = s["kneeForce"].Vec3();
  r.standing.kneeRelativeForce = s["kneeRelativeForce"].Vec3();
  r.standing.kneeForceWindow = s["kneeForceWindow"].Float();
  r.standing.holdWindow = s["holdWindow"].Float();
  r.standing.speedLift = s["speedLift"].Float();
  r.standing.minTimeScale = s["minTimeScale"].Float();
  ContentNode up = root["getUp"];
  r.getUp.downHeight = up["downHeight"].Positive();
  r.getUp.downSeconds = up["downSeconds"].Float();
  r.getUp.stillSpeed = up["stillSpeed"].Positive();
  r.getUp.hitPause = up["hitPause"].Float();
  r.getUp.seconds = up["seconds"].Positive();
  r.getUp.standHeight = up["standHeight"].Positive();
  r.getUp.maxLift = up["maxLift"].Float();
  r.getUp.uprightTorque = up["uprightTorque"].Float();
  r.getUp.uprightDamping = up["uprightDamping"].Float();
  r.getUp.feetPull = up["feetPull"].Float();
  r.getUp.pinnedWithin = up["pinnedWithin"].Float();
  r.getUp.pushFree = up["pushFree"].Float();
  ContentNode balance = root["balance"];
  r.balance.balanceForce = balance["balanceForce"].Float();
  r.balance.gain = balance["gain"].Float();
  r.balance.airUpright = balance["airUpright"].Float();
  r.balance.airDamping = balance["airDamping"].Float();
  r.balance.airHitPause = balance["airHitPause"].Float();
  r.balance.airAfter = balance["airAfter"].Float();
  ContentNode step = root["step"];
  r.step.torque = step["torque"].Float();
  r.step.force = step["force"].Float();
  r.step.legAngle = step["legAngle"].Float();
  r.step.switchTime = step["switchTime"].Float();
  r.step.driveAfterGround = step["driveAfterGround"].Float();
  r.step.switchAfterGround = step["switchAfterGround"].Float();
  r.step.runKneeSpring = step["runKneeSpring"].Float();
  r.step.runKneeDamper = step["runKneeDamper"].Float();
  ContentNode move = root["movement"];
  r.movement.forceMultiplier = move["forceMultiplier"].Float();
  r.movement.jumpForceMultiplier = move["jumpForceMultiplier"].Float();
  r.movement.jumpTime = move["jumpTime"].Float();
  r.movement.punchLock = move["punchLock"].Float();
  r.movement.coreDrive = move["coreDrive"].Float();
  r.movement.wallPush = move["wallPush"].Float();
  r.movement.wallLift = move["wallLift"].Float();
  r.movement.weakJump = move["weakJump"].Float();
  r.movement.sitPush = move["sitPush"].Float();
  r.movement.coyoteTime = move["coyoteTime"].Float();
  // A factor on the drive, so 1 leaves a turn no stronger than ordinary running.
  r.movement.reverseDrive = move["reverseDrive"].Positive();
  r.movement.reverseFrom = move["reverseFrom"].Float();
  ContentNode rotation = root["rotation"];
  r.rotation.rotationForce = rotation["rotationForce"].Float();
  r.rotation.targetDistance = rotation["targetDistance"].Positive();
  r.rotation.bodyShare = rotation["bodyShare"].Float();
  r.rotation.turnDamping = rotation["turnDamping"].Float();
}

// Returns a policy by value, independent of the rest of the recipe. Its keys sit directly in the
// node it is given and not in a nested "policy" entry.
StickmanRecipe::Policy ReadPolicy(const ContentNode& n) {
  StickmanRecipe::Policy p;
  p.punchRange = n["punchRange"].Positive();
  p.gunRange = n["gunRange"].Positive();
  p.rangeDeltaMin = n["rangeDeltaMin"].Float();
  p.rangeDeltaMax = n["rangeDeltaMax"].Float();
  p.backOffSeconds = n["backOffSeconds"].Float();
  p.backOffScale = n["backOffScale"].Float();
  // Chances in a thousand, hence the bounds of 0 and 1000. This one is rolled per 1/60 s of game
  // time, so small numbers go far: 20 is 2% a roll, about 1.2 jumps per second on average.
  p.jumpPerMille = n["jumpPerMille"].Int(0, 1000);
  p.demoJumpPerMille = n["demoJumpPerMille"].Int(0, 1000);
  p.attackJumpPerMille = n["attackJumpPerMille"].Int(0, 1000);
  p.wallWindow = n["wallWindow"].Float();
  p.wallRearm = n["wallRearm"].Float();
  p.wallChain = n["wallChain"].Int(0, 100);
  p.firstDamageCheck = n["firstDamageCheck"].Positive();
  p.damageCheckEvery = n["damageCheckEvery"].Positive();
  p.weaponFloor = n["weaponFloor"].Float();
  p.weaponSearch = n["weaponSearch"].Positive();
  p.climbHeight = n["climbHeight"].Float();
  p.stallSeconds = n["stallSeconds"].Positive();
  p.progressDistance = n["progressDistance"].Positive();
  p.detourMin = n["detourMin"].Float();
  p.detourMax = n["detourMax"].Float();
  p.leapSeconds = n["leapSeconds"].Float();
  p.airJumpAfter = n["airJumpAfter"].Float();
  p.roofCheck = n["roofCheck"].Positive();
  p.leapClear = n["leapClear"].Float();
  p.fireMiss = n["fireMiss"].Positive();
  p.edgeLook = n["edgeLook"].Positive();
  p.edgeDepth = n["edgeDepth"].Positive();
  p.voidDepth = n["voidDepth"].Positive();
  p.leapReach = n["leapReach"].Float();
  p.voidPatience = n["voidPatience"].Float();
  p.roofEscape = n["roofEscape"].Float();
  p.downedSeconds = n["downedSeconds"].Positive();
  p.downedSpeed = n["downedSpeed"].Float();
  p.detoursPerTarget = n["detoursPerTarget"].Int(0, 100);
  p.weaponGiveUp = n["weaponGiveUp"].Float();
  return p;
}

void ReadFighting(StickmanRecipe& r, const ContentNode& root) {
  ContentNode fight = root["fighting"];
  r.fighting.punchForce = fight["punchForce"].Float();
  r.fighting.punchTime = fight["punchTime"].Positive();
  // Goes through ReadCurve, so the punch curve follows the same rules as the stand curve: at least
  // one key, and times that increase.
  r.fighting.punchCurve = ReadCurve(fight["punchCurve"]);
  r.fighting.punchDamage = fight["punchDamage"].Float();
  r.fighting.punchKnockback = fight["punchKnockback"].Float();
  r.fighting.punchCooldown = fight["punchCooldown"].Float();
  r.fighting.airborne = fight["airborne"].Float();
  r.fighting.justJumped = fight["justJumped"].Float();
  r.fighting.handMultiplier = fight["handMultiplier"].Float();
  r.fighting.kneeMultiplier = fight["kneeMultiplier"].Float();
  r.fighting.torsoShare = fight["torsoShare"].Float();
  r.fighting.limbDamping = fight["limbDamping"].Float();
  r.fighting.contactSpeed = fight["contactSpeed"].Float();
  r.fighting.shortPunchWindow = fight["shortPunchWindow"].Float();
  r.fighting.longPunch = fight["longPunch"].Positive();
  r.fighting.holdAhead = fight["holdAhead"].Float();
  r.fighting.positionHoldForce = fight["positionHoldForce"].Float();
  r.fighting.rotationHoldForce = fight["rotationHoldForce"].Float();
  r.fighting.dropIgnoreSeconds = fight["dropIgnoreSeconds"].Float();
  ContentNode ai = root["ai"];
  // The whole "ai" node is handed over, because the policy's keys share it with startDelay and
  // minJumpGap below.
  r.ai.policy = ReadPolicy(ai);
  r.ai.startDelay = ai["startDelay"].Float();
  r.ai.minJumpGap = ai["minJumpGap"].Float();
  ContentNode aim = root["aim"];
  r.aim.offset = aim["offset"].Vec3();
  r.aim.accuracy = aim["accuracy"].Positive();
}

// Reads what is seen and heard: outline, marks, health bar, effects, sounds and costumes. It has
// to run after ReadBody, since outline points and followed bones are looked up in r.bones; with
// that list still empty, each such name would be refused.
void ReadLook(StickmanRecipe& r, const ContentNode& root) {
  ContentNode look = root["look"];
  r.look.lineWidth = look["lineWidth"].Positive();
  r.look.headSprite = look["headSprite"].String();
  r.look.headDiameter = look["headDiameter"].Positive();
  r.look.hitTime = look["hitTime"].Positive();
  r.look.hitColor = look["hitColor"].ColorValue();
  r.look.hitBlend = look["hitBlend"].Float();
  r.look.deadColor = look["deadColor"].ColorValue();
  r.look.deadBlend = look["deadBlend"].Float();
  r.look.deadMarkAlpha = look["deadMarkAlpha"].Float();
  ContentNode marks = look["slotMarks"];
  // An empty list is refused here, so later code can count on at least one mark. The number of
  // marks is not compared with the number of match slots.
  if (!marks.IsArray() || marks.Size() == 0) marks.Fail("must list at least one sprite");
  for (size_t i = 0; i < marks.Size(); ++i) r.look.slotMarks.push_back(marks[i].String());
  r.look.markSize = look["markSize"].Positive();
  ContentNode lines = look["lines"];
  for (size_t i = 0; i < lines.Size(); ++i) {
    std::vector<std::string> points;
    for (size_t k = 0; k < lines[i].Size(); ++k) {
      CheckLinePoint(r, lines[i][k]);
      points.push_back(lines[i][k].String());
    }
    // Checked per line once its points are read: a single point has no segment to draw.
    if (points.size() < 2) lines[i].Fail("must pass through at least two points");
    r.look.lines.push_back(points);
  }
  ContentNode bar = root["healthBar"];
  r.healthBar.sprite = bar["sprite"].String();
  r.healthBar.backSprite = bar["backSprite"].String();
  r.healthBar.offset = bar["offset"].Vec3();
  r.healthBar.size = Vec2(bar["size"]);
  r.healthBar.backColor = bar["backColor"].ColorValue();
  r.healthBar.length = bar["length"].Positive();
  r.healthBar.thickness = bar["thickness"].Positive();
  r.healthBar.margin = bar["margin"].Float();
  ContentNode effects = root["particles"];
  ContentNode effectDefaults = root["particleDefaults"];
  for (const char* effect : kEffects) r.particles[effect] = ReadParticles(effects[effect], effectDefaults);
  for (const auto& [effect, p] : r.particles) {
    // An empty name is valid and means the effect stays where it is played; any other must be a
    // bone. The error is reported on the effect's own entry, the only place the name can come
    // from.
    if (!p.follow.empty() && !r.FindBone(p.follow)) effects[effect]["follow"].Fail("names no bone");
  }
  ContentNode sounds = root["sounds"];
  for (const char* clip : kClips) r.sounds[clip] = sounds[clip].String();
  ContentNode costumes = root["costumes"];
  for (size_t i = 0; i < costumes.Size(); ++i) {
    ContentNode c = costumes[i];
    StickmanRecipe::Costume costume;
    // An id outside 0 to kMaxOutfitId is refused here, which keeps the hub's table of costume
    // slots bounded.
    costume.outfit = c["outfit"].Int(0, kMaxOutfitId);
    costume.sprite = c["sprite"].String();
    costume.color = c["color"].ColorValue();
    costume.size = Vec2(c["size"]);
    costume.offset = c.Has("offset") ? Vec2(c["offset"]) : engine::Vector2{};
    // Costumes keep their order in the content, and entries with the same outfit id are all kept.
    r.costumes.push_back(costume);
  }
}

}  // namespace

// Searches from the front, which is enough for a short list of bones. The pointer leads into the
// bones vector, so it must not be kept after that vector changes or the recipe goes away. Unknown
// names give nullptr, which the checks above use as their test for a bad reference.
const StickmanRecipe::Bone* StickmanRecipe::FindBone(const std::string& boneName) const {
  for (const Bone& b : bones) {
    if (b.name == boneName) return &b;
  }
  return nullptr;
}

StickmanRecipe StickmanRecipe::Parse(const ContentNode& root) {
  StickmanRecipe r;
  r.name = root["name"].String();
  // This call must stay ahead of ReadLook. The three readers between them use neither the bones
  // nor each other's results, so their order is free. An error in any of them leaves by exception,
  // so a caller never receives a half-filled recipe.
  ReadBody(r, root);
  ReadBodyTuning(r, root);
  ReadLocomotion(r, root);
  ReadFighting(r, root);
  ReadLook(r, root);
  return r;
}
