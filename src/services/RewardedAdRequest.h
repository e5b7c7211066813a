#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class AdNetworkManager;

// One flow's way to a rewarded advertisement (the results bonus, the doubled daily reward, the
// shop's free coins): its own request marker and the reward it pays. Ask() shows an ad from
// AdService, or from the fallback network when the main one has none; the reward reaches only
// the request that asked, whichever network reports it, and a video closed early or never shown
// clears the marker. One request waits at a time: a second Ask while one waits shows nothing.
// Lives on the main thread; it listens from construction to destruction.
class RewardedAdRequest {
 public:
  explicit RewardedAdRequest(std::function<void()> onReward);
  ~RewardedAdRequest();
  RewardedAdRequest(const RewardedAdRequest&) = delete;
  RewardedAdRequest& operator=(const RewardedAdRequest&) = delete;

  // Whether either network has a video to show now.
  static bool AnyReady();
  // False when no video could be shown; the marker is then clear again.
  bool Ask();
  bool Waiting() const { return waiting_ == this; }

 private:
  void Completed();
  void Skipped();

  std::function<void()> onReward_;
  engine::EventToken completed_, skipped_, fallback_;
  engine::Ref<AdNetworkManager> net_;  // the fallback network listened to, if any
  // The one request whose ad is on its way; the marker of every other is clear.
  static inline const RewardedAdRequest* waiting_ = nullptr;
};
