/*
 * Clears AdService's pointer to a provider being destroyed, if that one is still registered.
 */
#include "services/AdProvider.h"

#include "services/AdService.h"

AdProvider::~AdProvider() { AdService::ForgetProvider(this); }
