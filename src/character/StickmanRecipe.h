#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "character/CharacterStayInDimension.h"
#include "engine/math/Color.h"
#include "engine/math/Curve.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RigidbodyConstraints.h"

namespace engine {
class ContentNode;
}

// The stickman template's content, read and checked once at start-up: a table of bones and the
// values of every component. Positions are in the template's frame: the feet stand on y = 0,
// the stickman faces +z. Every value is required in the content file but those marked optional,
// whose absence means what their initial value here says; the other initial values are never read.
struct StickmanRecipe {
  enum class Shape { Capsule, Sphere, Box };

  struct Joint {
    std::string parent;       // the bone it hangs from
    engine::Vector3 anchor;   // template frame
    engine::Vector3 axis{1, 0, 0};       // optional; twist axis, the bone's own frame
    engine::Vector3 swingAxis{0, 1, 0};  // optional; the bone's own frame
    // Degrees from the standing pose: how far the bone's up axis is tipped towards the way the
    // stickman faces, less its parent's tip. A knee bends positive, a thigh raised forward negative.
    float lowTwist = 0.0f, highTwist = 0.0f;
    float swing1 = 0.0f, swing2 = 0.0f;       // degrees
    float spring = 0.0f, damper = 0.0f;       // optional; twist-limit spring, none makes hard limits
    // Optional: the narrower twist range a standing stickman's muscles hold the joint in, and the
    // spring that pulls it back past that range (none: hard limits).
    struct Hold {
      float lowTwist = 0.0f, highTwist = 0.0f;  // degrees, as the twist above
      float spring = 0.0f, damper = 0.0f;       // optional
    };
    std::optional<Hold> hold;
    // Optional, the joint's own or else boneDefaults' "jointProjection": a separation of the
    // anchors beyond this many world units after a step is closed by moving the bone back onto
    // its parent (0: never).
    float projection = 0.0f;
  };

  struct Bone {
    std::string name;
    Shape shape = Shape::Capsule;
    float radius = 0.0f;             // capsule and sphere
    float length = 0.0f;             // capsule: between the two joint ends, caps not included
    engine::Vector3 size;            // box
    engine::Vector3 center;          // template frame
    float mass = 0.0f;               // kilograms
    // The bone's own or else its boneDefaults' value.
    float angularDrag = 0.0f;        // per second
    float drag = 0.0f;               // per second, on the velocity while alive
    float limpAngularDrag = 0.0f;    // per second, once dead
    float friction = 0.0f;
    // Optional from here on; constraints and stay fall back on boneDefaults'.
    engine::RigidbodyConstraints constraints = engine::RigidbodyConstraints::None;
    std::optional<Joint> joint;  // none on the root bone
    bool part = false;           // carries a CharacterPart
    bool isHead = false;
    bool groundSensor = false;   // carries a PartCheckCollision
    std::optional<CharacterStayInDimension::Type> stay;
  };

  // One effect: its own value, or else the particleDefaults' one.
  struct Particles {
    int burstCount = 0;
    float emissionRate = 0.0f;  // per second
    bool looping = false;
    engine::Vector2 lifetime;   // seconds, lowest and highest
    engine::Vector2 speed;      // world units per second
    engine::Vector2 size;       // world units
    float gravityModifier = 0.0f;
    float drag = 0.0f;       // per second
    float coneAngle = 0.0f;  // degrees
    engine::Color startColor;
    engine::Color endColor;
    std::string follow;  // optional; bone the effect rides along with, none: placed where it plays
  };

  struct Costume {
    int outfit = 0;  // OutfitData::id
    std::string sprite;
    engine::Color color;
    engine::Vector2 size;    // in head diameters
    engine::Vector2 offset;  // optional; in head diameters from the head's centre: x forward, y up
  };

  // "hub": the stickman's CharacterInformation.
  struct Hub {
    float maxAngularSpeed = 0.0f;     // radians per second, every body (the parts set their own)
    float jumpGroundingDelay = 0.0f;  // seconds after a jump in which no floor counts
  };

  // "parts": the CharacterPart of every damageable bone.
  struct BodyPart {
    float maxAngularSpeed = 0.0f;  // radians per second
    float killZoneDamage = 0.0f;   // health points, every physics step in a kill zone
  };

  // "groundSensor": the PartCheckCollision of the sensing bones.
  struct GroundSensor {
    float floorMaxAngle = 0.0f;  // degrees of the contact normal from up; beyond: a wall
    float wallMaxAngle = 0.0f;   // degrees from up; beyond: an underside, ignored
    bool supportFromAnyPart = false;  // every other bone senses the floor that holds it up
  };

  struct Standing {
    engine::Curve standForceCurve;  // head-to-ground distance (units) -> lift
    float standForceMultiplier = 0.0f;
    float gravityForceMultiplayer = 0.0f;
    engine::Vector3 kneeForce;          // newtons, world axes, on each knee body while standing
    engine::Vector3 kneeRelativeForce;  // newtons, the knee body's own axes (+z: the way it faces)
    float kneeForceWindow = 0.0f;       // seconds after the last ground contact the knee forces push
    float holdWindow = 0.0f;            // seconds after the last ground contact the held joints stay held
    float speedLift = 0.0f;             // extra lift per unit/s of the lifted body's speed
    float minTimeScale = 0.0f;          // below this time scale (a pause) nothing is held up
  };

  // "getUp": how a stickman that lies on the floor scrambles back onto its feet.
  struct GetUp {
    float downHeight = 0.0f;     // world units of the head above the lowest body below which it lies down
    float downSeconds = 0.0f;    // seconds lying down, calm, before it gets up
    float stillSpeed = 0.0f;     // units/s of the main body at or above which it is being thrown
    float hitPause = 0.0f;       // seconds after an accepted hit in which the blow still pushes it
    float seconds = 0.0f;        // seconds of one get-up
    float standHeight = 0.0f;    // world units of the head above the lowest body it rises to
    float maxLift = 0.0f;        // units/s² at most, upwards, on the head, torso and hip
    float uprightTorque = 0.0f;  // rad/s² per unit of the torso's tilt (sine of its angle from up)
    float uprightDamping = 0.0f;  // rad/s² per rad/s of the torso's spin
    float feetPull = 0.0f;       // units/s² on the lower legs towards under the hip, per unit apart (at most 1)
    float pinnedWithin = 0.0f;   // world units between main bodies within which another stickman pins it
    float pushFree = 0.0f;       // units/s² along the floor on the torso and hip away from it
  };

  struct Balance {
    float balanceForce = 0.0f;
    float gain = 0.0f;  // units/s² per unit of lean, before the frame time and balanceForce
    // In the air the torso is turned feet-down, so a jump or a fall lands on the feet; a blow
    // leaves it tumbling for airHitPause seconds.
    float airUpright = 0.0f;   // rad/s² per unit of the torso's tilt (sine of its angle from up)
    float airDamping = 0.0f;   // rad/s² per rad/s of the torso's spin about the plane's normal
    float airHitPause = 0.0f;  // seconds after an accepted hit
    float airAfter = 0.0f;     // seconds off every floor before it starts: a stride is not a flight
  };

  struct Step {
    float torque = 0.0f;             // stepping torque gain
    float force = 0.0f;              // arm push gain
    float legAngle = 0.0f;           // degrees of spread that allow a switch
    float switchTime = 0.0f;         // seconds between switches at least
    float driveAfterGround = 0.0f;   // seconds off the ground the legs still scissor
    float switchAfterGround = 0.0f;  // seconds off the ground a switch is still allowed
    float runKneeSpring = 0.0f;      // the knees' twist-limit spring while running; at rest
    float runKneeDamper = 0.0f;      // they go back to their joints' own
  };

  struct Movement {
    float forceMultiplier = 0.0f;      // drive gain
    float jumpForceMultiplier = 0.0f;  // world units per second
    float jumpTime = 0.0f;             // seconds; half of it seeds the air gravity at a jump
    float punchLock = 0.0f;            // seconds after a punch starts in which a drive does nothing
    float coreDrive = 0.0f;            // units/s² per second of drive on rigsToMove
    float wallPush = 0.0f;             // share of the jump speed away from the wall
    float wallLift = 0.0f;             // share of the jump speed upwards off a wall
    float weakJump = 0.0f;             // share of a forced jump
    float sitPush = 0.0f;              // share of the jump speed pushing rigsToDown down
    float coyoteTime = 0.0f;           // seconds after leaving the ground a jump still takes off
    float reverseDrive = 0.0f;         // times the drive while rigsToMove still moves the other way: a quick turn
    float reverseFrom = 0.0f;          // units/s the other way from which that holds: a shuffle is no turn
  };

  struct Rotation {
    float rotationForce = 0.0f;   // turning gain
    float targetDistance = 0.0f;  // world units ahead of (or behind) the hip the turn aims at
    float bodyShare = 0.0f;       // of the hip's turn, given to every other body as well
    float turnDamping = 0.0f;     // rad/s² per rad/s of spin about up, against overshooting
  };

  struct Health {
    float maxHealth = 0.0f;
    float headshotMultiplier = 0.0f;
    float spawnProtection = 0.0f;   // seconds after a respawn in which nothing hurts
    float hitCooldown = 0.0f;       // seconds between ordinary hits
    float heavyHit = 0.0f;          // health points; hits this strong ignore the cooldown
    float killCreditWindow = 0.0f;  // seconds an attacker keeps a kill credit
    float minDamage = 0.0f;         // health points; a smaller hit is no hit at all
  };

  struct Fighting {
    float punchForce = 0.0f;      // units/s² per unit of curve, before the step and multiplier
    float punchTime = 0.0f;       // seconds of one punch
    engine::Curve punchCurve;     // strength over the punch's normalised time; first positive value = swing
    float punchDamage = 0.0f;     // health points of one accepted contact
    float punchKnockback = 0.0f;  // impulse along the aim on the part hit, at a limb's forceMultiplier 1
    float punchCooldown = 0.0f;   // seconds from one punch's start to the next
    float airborne = 0.0f;        // seconds off the ground that make a knee punch
    float justJumped = 0.0f;      // seconds after a jump that make a knee punch
    float handMultiplier = 0.0f;  // of punchForce, for a hand punch
    float kneeMultiplier = 0.0f;  // of punchForce, for a knee punch
    float torsoShare = 0.0f;      // of the limb's push, given to the torso
    float limbDamping = 0.0f;     // the limb keeps this share of its speed per 1/60 s of a punch
    float contactSpeed = 0.0f;      // units/s of closing speed below which a punch contact is no hit
    float shortPunchWindow = 0.0f;  // seconds from its start in which a short punch can strike
    float longPunch = 0.0f;         // seconds of punchTime: shorter punches strike early, longer once swinging
    float holdAhead = 0.0f;          // world units ahead of the aim origin a held weapon is pulled to
    float positionHoldForce = 0.0f;  // gain of the pull of a held weapon towards that point
    float rotationHoldForce = 0.0f;  // gain of the turn of a held weapon towards the aim
    float dropIgnoreSeconds = 0.0f;  // seconds a dropped weapon stays on the dropper's layer
  };

  // The enemy AI's tuning; the player's autoplay fights by it too.
  struct Policy {
    float punchRange = 0.0f;     // world units: preferred distance to the target when unarmed
    float gunRange = 0.0f;       // world units: preferred distance when armed
    float rangeDeltaMin = 0.0f;  // the relative width of the preferred band is drawn in [min, max]
    float rangeDeltaMax = 0.0f;
    float backOffSeconds = 0.0f;  // after a punch starts, the unarmed band is widened for this long
    float backOffScale = 0.0f;    // by this factor
    int jumpPerMille = 0;         // chances in 1000 per 1/60 s of game time of a jump for no reason
    int demoJumpPerMille = 0;     // more of them on the menu's display stickmen
    int attackJumpPerMille = 0;   // of a jump with an attack
    float wallWindow = 0.0f;      // seconds after a wall contact that it still counts as in the way
    int wallChain = 0;            // wall jumps in the air that may follow a wall jump before it lands
    float wallRearm = 0.0f;       // seconds away from walls before a wall is worth a jump again
    float firstDamageCheck = 0.0f;  // seconds to the first look at who hurt it most
    float damageCheckEvery = 0.0f;  // seconds between the later looks
    float weaponFloor = 0.0f;       // world height at or below which a weapon has fallen out
    float weaponSearch = 0.0f;      // world units beyond which no weapon is run for
    float climbHeight = 0.0f;   // world units above it a target or weapon must be to jump up to it
    float stallSeconds = 0.0f;      // without progress to the target, it takes another way after this
    float progressDistance = 0.0f;  // world units closer that count as progress
    float detourMin = 0.0f;         // seconds of a way round, drawn in [min, max], longer each time
    float detourMax = 0.0f;
    float leapSeconds = 0.0f;       // seconds of the leap back at the end of a way round
    float airJumpAfter = 0.0f;      // seconds into the leap of its jump in the air
    float roofCheck = 0.0f;         // world units above the head a roof is looked for
    float roofEscape = 0.0f;        // seconds a way round may go on to get out from under a roof
    float leapClear = 0.0f;         // world units along a leap back that must have no roof
    float fireMiss = 0.0f;          // world units its gun's line may pass its opponent by for it to fire
    float edgeLook = 0.0f;          // world units behind it that must have floor for it to step back
    float edgeDepth = 0.0f;         // world units below that floor may lie
    float voidDepth = 0.0f;         // world units below the way ahead with no floor (or a kill zone): the void
    float leapReach = 0.0f;         // world units ahead a floor across the void must lie to leap for it
    float voidPatience = 0.0f;      // seconds it waits at the void's edge before it leaps after its opponent anyway
    float downedSeconds = 0.0f;     // seconds off the ground, nearly still, after which it kicks free
    float downedSpeed = 0.0f;       // units/s of its main body below which it counts as still
    int detoursPerTarget = 0;       // ways round tried before another opponent is chosen
    float weaponGiveUp = 0.0f;      // seconds an unreachable weapon is left alone
  };

  struct Ai {
    Policy policy;
    float startDelay = 0.0f;  // seconds of idling before it acts
    float minJumpGap = 0.0f;  // seconds between two jumps
  };

  struct Aim {
    engine::Vector3 offset;  // from the main body to the aim origin
    float accuracy = 0.0f;   // world units from the aim's object to its target
  };

  struct Look {
    float lineWidth = 0.0f;  // world units
    std::vector<std::vector<std::string>> lines;  // "Bone.Top", "Bone.Bottom" or "Bone"
    std::string headSprite;
    float headDiameter = 0.0f;  // world units
    float hitTime = 0.0f;       // seconds the hit flash takes to fade
    engine::Color hitColor;     // of the flash
    float hitBlend = 0.0f;      // share of the flash colour at its height: the slot colour still shows
    engine::Color deadColor;    // the dead are faded towards it
    float deadBlend = 0.0f;     // by this share
    float deadMarkAlpha = 0.0f;  // and their slot mark dimmed to this opacity
    // The mark each match slot wears on its head, by slot, so fighters of like colours stay apart.
    std::vector<std::string> slotMarks;
    float markSize = 0.0f;  // in head diameters
  };

  struct HealthBar {
    std::string sprite, backSprite;
    engine::Vector3 offset;  // above the head
    engine::Vector2 size;    // world units at a bar scale of 1
    engine::Color backColor;
    float length = 0.0f, thickness = 0.0f;  // the full fill's local scale
    float margin = 0.0f;                    // of the thickness, of the back around the fill
  };

  std::string name;
  std::vector<Bone> bones;
  std::map<std::string, std::string> roles;  // role -> bone
  std::vector<std::string> rigsToDown;

  Hub hub;
  BodyPart parts;
  GroundSensor groundSensor;
  Standing standing;
  GetUp getUp;
  Balance balance;
  Step step;
  Movement movement;
  Rotation rotation;
  Health health;
  Fighting fighting;
  Ai ai;
  Aim aim;
  Look look;
  HealthBar healthBar;
  std::map<std::string, Particles> particles;  // by CharacterParticles field
  std::map<std::string, std::string> sounds;   // hub clip -> sound name
  std::vector<Costume> costumes;

  // Throws engine::ContentError naming the file and the field.
  static StickmanRecipe Parse(const engine::ContentNode& root);
  const Bone* FindBone(const std::string& boneName) const;
  // The bone a role names; the role must be present.
  const std::string& Role(const std::string& role) const { return roles.at(role); }
};
