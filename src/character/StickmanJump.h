#pragma once

class CharacterInformation;
class CharacterMovement;

// The jump rules every stickman jumps by, the player's controls and the computer's alike. A jump
// takes off from the ground, shortly after leaving it, or from a wall (pushed away from it), and
// each take-off grants one more jump in the air.
class StickmanJump {
 public:
  // Jumps when the rules allow; `minGap` is the least time, seconds, since the last jump.
  // Returns whether it jumped.
  static bool Try(CharacterInformation& info, CharacterMovement& movement, float minGap = 0.0f);
};
