/*
 * Reads the platform services' settings in two layers and checks each given value as it is read.
 * Load() takes the content file first, where each field must be present, then lets the player's
 * file replace single fields through the same Read(), with the first result as its base. A value
 * that breaks a rule ends in ContentNode::Fail.
 */
#include "services/ServiceSettings.h"

#include <cctype>
#include <filesystem>

#include "engine/platform/ContentNode.h"

namespace {

// The longest link accepted: far past any store page, short of anything that is not one.
constexpr size_t kMaxUrlLength = 2048;

float LoadSeconds(const engine::ContentNode& n) {
  float s = n.Positive();
  // A day: beyond it the simulated network never fills within a session, which is a typo.
  if (s > 86400.0f) n.Fail("must be at most 86400 seconds");
  return s;
}

}  // namespace

bool ServiceSettings::IsValidSdkKey(const std::string& key) {
  if (key.size() != kSdkKeyLength) return false;
  // The bytes are taken as unsigned because isalnum is undefined for the negative values a plain
  // char may hold.
  for (unsigned char c : key) {
    if (!std::isalnum(c) && c != '-' && c != '_') return false;
  }
  return true;
}

bool ServiceSettings::IsWebLink(const std::string& url) {
  if (url.size() > kMaxUrlLength) return false;
  size_t host = url.starts_with("https://") ? 8 : url.starts_with("http://") ? 7 : 0;
  if (host == 0 || host == url.size() || url[host] == '/') return false;
  for (unsigned char c : url) {
    if (c <= ' ' || c >= 0x7F) return false;  // a link with spaces or controls is not one link
  }
  return true;
}

ServiceSettings ServiceSettings::Read(const engine::ContentNode& node, const ServiceSettings* base) {
  ServiceSettings s = base ? *base : ServiceSettings{};
  // Without a base an absent field is still read, and so reported; with one it is skipped and
  // keeps the base's value, so a player's file may hold nothing but adNetwork.fill.
  auto given = [&](const engine::ContentNode& n, const char* key) { return !base || n.Has(key); };
  if (!node.IsObject()) node.Fail("must be an object");
  if (given(node, "adNetwork")) {
    engine::ContentNode ads = node["adNetwork"];
    if (!ads.IsObject()) ads.Fail("must be an object");
    if (given(ads, "sdkKey")) {
      engine::ContentNode key = ads["sdkKey"];
      s.sdkKey = key.String();
      if (!IsValidSdkKey(s.sdkKey))
        key.Fail("must be " + std::to_string(kSdkKeyLength) + " letters, digits, '-' or '_' (it has " +
                 std::to_string(s.sdkKey.size()) + " characters)");
    }
    if (given(ads, "interstitialLoadSeconds")) s.interstitialLoadSeconds = LoadSeconds(ads["interstitialLoadSeconds"]);
    if (given(ads, "rewardedLoadSeconds")) s.rewardedLoadSeconds = LoadSeconds(ads["rewardedLoadSeconds"]);
    if (given(ads, "fill")) {
      engine::ContentNode fill = ads["fill"];
      s.fill = fill.Float();
      if (s.fill < 0 || s.fill > 1) fill.Fail("must be a share from 0 to 1");
    }
  }
  if (given(node, "storeUrl")) {
    engine::ContentNode url = node["storeUrl"];
    s.storeUrl = url.String();
    if (!IsWebLink(s.storeUrl)) url.Fail("must be one http:// or https:// link without spaces");
  }
  return s;
}

ServiceSettings ServiceSettings::Load(const std::string& contentFile, const std::string& userFile) {
  ServiceSettings s = Read(engine::ContentNode::Load(contentFile));
  std::error_code ec;
  // With an error_code, exists() returns false instead of throwing when the path cannot be
  // queried.
  if (!userFile.empty() && std::filesystem::exists(userFile, ec)) s = Read(engine::ContentNode::Load(userFile), &s);
  return s;
}
