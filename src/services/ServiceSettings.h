#pragma once

#include <string>

namespace engine {
class ContentNode;
}

// The platform services' settings: the fallback ad network's key and how its simulation loads,
// and the store page that rating opens. They come from content/settings.json; the player's own
// settings.json in the data folder may override any of them. A bad value stops start-up with an
// engine::ContentError naming the file and the field.
struct ServiceSettings {
  static constexpr size_t kSdkKeyLength = 86;

  std::string sdkKey;                   // kSdkKeyLength letters, digits, '-' and '_'
  float interstitialLoadSeconds = 60;   // real seconds from a request to a loaded interstitial
  float rewardedLoadSeconds = 8;        // the same for a rewarded video
  float fill = 1;                       // share of loads that bring an ad, 0..1
  std::string storeUrl;                 // http(s) only: it goes to the system's link opener

  // `userFile` may be empty or name a file that does not exist: then the content's values stand.
  static ServiceSettings Load(const std::string& contentFile, const std::string& userFile);
  // Every field is required unless `base` gives its value.
  static ServiceSettings Read(const engine::ContentNode& node, const ServiceSettings* base = nullptr);
  static bool IsValidSdkKey(const std::string& key);
  static bool IsWebLink(const std::string& url);
};
