#include "character/StickmanJump.h"

#include "character/CharacterInformation.h"
#include "character/CharacterMovement.h"

bool StickmanJump::Try(CharacterInformation& info, CharacterMovement& movement, float minGap) {
  if (info.sinceJumped < minGap) return false;
  // The floor was touched after the wall: the wall is behind, the jump is an ordinary one.
  if (info.sinceWall > info.sinceGrounded) info.wallNormal = engine::Vector3::Zero();
  bool takeOff =
      info.isGrounded || info.sinceGrounded < movement.tuning.coyoteTime || info.wallNormal != engine::Vector3::Zero();
  if (!takeOff && info.jumpTick < 1) return false;
  info.MarkJump();
  info.jumpTick = takeOff ? 1 : info.jumpTick - 1;
  movement.Jump(false, false);
  return true;
}
