#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace engine {
class GameObject;
class Label;
class Transform;
class UILayout;
}  // namespace engine

// A simulated network's advertisement on the desktop: a full-screen card over the game with a
// countdown in real time and a close button. Touches stop at it, so the screen under it gets
// them back only when it closes. A rewarded ad counts as watched only when closed after its
// countdown; an interstitial can be closed once its countdown is over.
class DesktopAdOverlay : public engine::Behaviour {
 public:
  using Closed = std::function<void(bool watched)>;

  // `art` is an atlas sprite and `pitch` the advertisement's line.
  static DesktopAdOverlay* Create(engine::UILayout& layout, engine::Transform* parent, const std::string& name,
                                  const std::string& art, const std::string& pitch);

  // `seconds` of real time until a rewarded ad is watched or an interstitial may be closed.
  void Open(bool rewarded, float seconds, Closed onClosed);
  bool Showing() const;
  bool Rewarded() const { return rewarded_; }
  float Length() const { return length_; }  // the countdown of the ad now or last shown
  // The close button: an interstitial closes only after its countdown; a rewarded ad closes at
  // any time and is watched only if its countdown is over.
  void Close();
  void Update() override;

 private:
  engine::GameObject* card_ = nullptr;
  engine::Label* countdown_ = nullptr;
  engine::Label* closeLabel_ = nullptr;
  Closed onClosed_;
  bool rewarded_ = false;
  float length_ = 0.0f;
  float left_ = 0.0f;  // real seconds until the ad has been watched
};
