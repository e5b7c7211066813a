/*
 * Turns a damage kind into a string literal, which the caller must not free; values outside the
 * enum also give "other".
 */
#include "character/DamageKind.h"

const char* DamageKindName(DamageKind kind) {
  switch (kind) {
    case DamageKind::Punch:
      return "punch";
    case DamageKind::Bullet:
      return "bullet";
    case DamageKind::Explosion:
      return "explosion";
    case DamageKind::KillZone:
      return "kill_zone";
    case DamageKind::Hazard:
      return "hazard";
    case DamageKind::Other:
      break;
  }
  return "other";
}
