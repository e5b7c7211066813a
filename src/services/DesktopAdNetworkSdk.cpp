/*
 * Plays the fallback network on a desktop: ads load on a timer, fill by chance and open as an
 * overlay, and outcomes go to the receiver as event strings. Each kind of ad has one slot, which a
 * request moves from Idle to Loading, Update settles to Ready or back to Idle, and showing empties
 * again. The key must be set before Initialize, and load requests are ignored until a key has been
 * accepted.
 */
#include "services/DesktopAdNetworkSdk.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/widgets/UILayout.h"
#include "services/DesktopAdOverlay.h"
#include "services/ServiceSettings.h"

DesktopAdNetworkSdk* DesktopAdNetworkSdk::Create(engine::UILayout& layout, engine::Transform* uiRoot) {
  engine::GameObject* holder = layout.Node("Fallback ads", {0, 0}, uiRoot);
  auto* sdk = holder->AddComponent<DesktopAdNetworkSdk>();
  sdk->overlay_ = DesktopAdOverlay::Create(layout, &holder->transform, "Fallback ad", "immortal",
                                           "Shields up! Power-ups in the shop.");
  return sdk;
}

double DesktopAdNetworkSdk::Now() const { return clock ? clock() : engine::Time::UnscaledTimeAsDouble(); }

void DesktopAdNetworkSdk::Initialize() {
  // A real network refuses a malformed key and never fills; the settings check it first.
  initialized_ = ServiceSettings::IsValidSdkKey(key_);
  if (!initialized_) engine::Log::Error("The fallback ad network refused its SDK key; it will show no ads.");
}

void DesktopAdNetworkSdk::SetEventReceiver(const std::string& name, Receiver receiver) {
  receiverName_ = name;
  receiver_ = std::move(receiver);
}

void DesktopAdNetworkSdk::Load(Slot& slot, float seconds) {
  // A request while one loads or waits is the same request: it must not start the time again.
  if (!initialized_ || slot.state != State::Idle) return;
  std::uniform_real_distribution<double> share(0.0, 1.0);
  // The share lies in [0, 1), so a fill of 0 never succeeds and 1 always does. The result is drawn
  // now but told only when the time is up.
  slot.fills = share(random_) < fill;
  // The spread only lengthens the wait: 2 seconds with a loadSpread of 0.5 gives between 2 and 3.
  slot.doneAt = Now() + seconds * (1.0 + loadSpread * share(random_));
  slot.state = State::Loading;
}

void DesktopAdNetworkSdk::PreloadInterstitial() { Load(interstitial_, interstitialLoadSeconds); }

void DesktopAdNetworkSdk::LoadRewardedVideo() { Load(rewarded_, rewardedLoadSeconds); }

bool DesktopAdNetworkSdk::Settle(Slot& slot, bool& filled) {
  if (slot.state != State::Loading || Now() < slot.doneAt) return false;
  // Leaves Loading before the caller delivers the event, because the manager answers a failed load
  // with a new request at once, and Load takes one only from Idle.
  slot.state = slot.fills ? State::Ready : State::Idle;
  filled = slot.fills;
  return true;
}

void DesktopAdNetworkSdk::Update() {
  bool filled = false;
  if (Settle(interstitial_, filled)) Deliver(filled ? "LOADEDINTER" : "LOADINTERFAILED");
  if (Settle(rewarded_, filled)) Deliver(filled ? "LOADEDREWARDED" : "LOADREWARDEDFAILED");
}

void DesktopAdNetworkSdk::ShowInterstitial() {
  if (interstitial_.state != State::Ready || overlay_->Showing()) return;
  interstitial_.state = State::Idle;
  overlay_->Open(false, interstitialSeconds, [this](bool) { Deliver("HIDDENINTER"); });
}

void DesktopAdNetworkSdk::ShowRewardedVideo() {
  if (rewarded_.state != State::Ready || overlay_->Showing()) return;
  // Emptied before the overlay opens, so the reload requested on the hidden event is accepted.
  rewarded_.state = State::Idle;
  overlay_->Open(true, rewardedSeconds, [this](bool watched) {
    // Approval goes first: if the hidden event came before it, the manager would report a watched
    // video as skipped.
    if (watched) Deliver("REWARDAPPROVEDINFO");
    Deliver("HIDDENREWARDED");
  });
}

void DesktopAdNetworkSdk::Deliver(const std::string& event) {
  if (receiver_) receiver_(event);
}
