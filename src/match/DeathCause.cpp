#include "match/DeathCause.h"

#include "ui/Texts.h"

void DeathCause::Hit(DamageKind kind, int attackerSlot, int weaponId, const std::string& weaponName) {
  kind_ = kind;
  hitSlot_ = attackerSlot;
  weaponId_ = weaponId;
  weaponName_ = weaponName;
}

void DeathCause::Died(int killerSlot) {
  dead_ = true;
  killerSlot_ = killerSlot;
}

void DeathCause::Clear() { *this = DeathCause{}; }

std::string DeathCause::Text() const {
  if (!dead_) return "";
  // The means: the arena's own, or the killer's weapon as it was at the last hit.
  std::string how;
  switch (kind_) {
    case DamageKind::KillZone: how = Texts::Get("death.void"); break;
    case DamageKind::Hazard: how = Texts::Get("death.trap"); break;
    case DamageKind::Punch: how = Texts::Get("death.punch"); break;
    case DamageKind::Bullet:
    case DamageKind::Explosion:
      if (weaponId_ >= 0 && hitSlot_ >= 0) {
        how = Texts::Content(Texts::WeaponKey(weaponId_), weaponName_);
      } else {
        how = Texts::Get(kind_ == DamageKind::Bullet ? "death.shot" : "death.blast");
      }
      break;
    case DamageKind::Other: how = Texts::Get("death.blow"); break;
  }
  // A fall into the void or onto a trap may still be a blow's doing: the killer is the one credited.
  int killer = killerSlot_ >= 0 ? killerSlot_ : hitSlot_;
  if (killer < 0) return Texts::Format("death.killedBy", {how});
  std::string who = killer == 0 ? Texts::Get("hud.you") : Texts::Get("hud.enemy") + " " + std::to_string(killer + 1);
  return Texts::Format("death.killedBy", {Texts::Format("death.with", {who, how})});
}
