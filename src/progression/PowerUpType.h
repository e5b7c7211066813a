#pragma once

// Stored as an int in save data and named in the power-up keys ("PowerUp" + name).
enum class PowerUpType : int {
  Heal = 0,
  Immortal = 1,
  Freeze = 2,
};

inline constexpr int kPowerUpTypeCount = 3;

// The enumerator's own name, as the power-up's preference key spells it.
inline const char* PowerUpTypeName(PowerUpType type) {
  switch (type) {
    case PowerUpType::Heal: return "Heal";
    case PowerUpType::Immortal: return "Immortal";
    case PowerUpType::Freeze: return "Freeze";
  }
  return "";
}
