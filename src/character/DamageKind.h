#pragma once

// What dealt a hit, kept with the stickman's last accepted hit so that a death can be told by its
// cause (statistics, the level soak).
enum class DamageKind { Punch, Bullet, Explosion, KillZone, Hazard, Other };

// "punch", "bullet", "explosion", "kill_zone", "hazard", "other".
const char* DamageKindName(DamageKind kind);
