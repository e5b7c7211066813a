/*
 * Makes a dying SDK drop out of the manager, which holds it by plain pointer.
 */
#include "services/AdNetworkSdk.h"

#include "services/AdNetworkManager.h"

AdNetworkSdk::~AdNetworkSdk() { AdNetworkManager::ForgetSdk(this); }
