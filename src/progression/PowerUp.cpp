/*
 * Keeps a power-up's shop stock in the preference store under a key built from its type, so
 * records of one type share one count.
 */
#include "progression/PowerUp.h"

#include "engine/platform/Prefs.h"
#include "progression/PrefKeys.h"

std::string PowerUp::PrefKey() const { return PrefKeys::PowerUp(type); }

int PowerUp::Amount() const { return engine::Prefs::GetInt(PrefKey(), 0); }

void PowerUp::SetAmount(int amount) const { engine::Prefs::SetInt(PrefKey(), amount); }
