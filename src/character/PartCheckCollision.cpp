/*
 * Keeps a floor flag alive between physics steps: a floor contact raises both JustSwitched and
 * isGrounded, the next FixedUpdate spends the first, and one more without a contact clears the
 * second. Steeper contacts leave these alone and refresh the stickman's wall record instead.
 */
#include "character/PartCheckCollision.h"

#include "character/CharacterInformation.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"

void PartCheckCollision::FixedUpdate() {
  // Runs before this step's contacts arrive, so a floor keeps the sensor grounded for one step
  // after the contact has ended.
  if (JustSwitched) {
    JustSwitched = false;
  } else {
    isGrounded = false;
  }
}

void PartCheckCollision::OnCollisionEnter(const engine::Collision& collision) { Touch(collision); }
void PartCheckCollision::OnCollisionStay(const engine::Collision& collision) { Touch(collision); }

void PartCheckCollision::Touch(const engine::Collision& collision) {
  bool ground = (collision.collider && collision.collider->gameObject->CompareTag("Ground")) ||
                (collision.gameObject && collision.gameObject->CompareTag("Ground"));
  if (!ground || collision.contacts.empty()) return;
  const engine::ContactPoint& first = collision.contacts.front();
  // Level floor gives 0 degrees, an upright wall 90 and a ceiling 180, so the larger limit is
  // tested first and whatever lies past it counts as neither.
  float a = engine::Vector3::Angle(engine::Vector3::Up(), first.normal);
  if (a > tuning.wallMaxAngle) return;
  if (a > tuning.floorMaxAngle) {
    if (info && !supportOnly) {
      info->sinceWall = 0.0f;
      info->wallNormal = first.normal;
    }
    return;
  }
  JustSwitched = true;
  isGrounded = true;
  collisionPosition = first.point;
}
