/*
 * Starts a damage record for one attacker; a reset keeps the attacker.
 */
#include "character/DamageInfomation.h"

#include "character/CharacterInformation.h"

DamageInfomation::DamageInfomation(CharacterInformation* attacker_) : attacker(attacker_) {}

void DamageInfomation::Reset() { totalDamage = 0.0f; }
