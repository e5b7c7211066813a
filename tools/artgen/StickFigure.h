#pragma once

#include "Color.h"
#include "Painter.h"

namespace artgen {

// A stickman pose: joint positions relative to the hip, in torso lengths, facing +x, y down.
struct StickPose {
    Vec2 neck, head;
    Vec2 backElbow, backHand, frontElbow, frontHand;
    Vec2 backKnee, backFoot, frontKnee, frontFoot;
};

inline constexpr StickPose kPoseKick{{-0.15f, -1.0f}, {-0.25f, -1.45f}, {-0.55f, -0.7f}, {-0.9f, -0.45f},
                                     {0.25f, -0.85f}, {0.55f, -1.05f}, {-0.15f, 0.55f}, {-0.05f, 1.1f},
                                     {0.6f, -0.1f}, {1.25f, -0.25f}};
inline constexpr StickPose kPosePunch{{0.15f, -1.0f}, {0.25f, -1.45f}, {-0.2f, -0.6f}, {0.1f, -0.75f},
                                      {0.6f, -0.95f}, {1.15f, -0.95f}, {-0.35f, 0.45f}, {-0.65f, 1.0f},
                                      {0.45f, 0.45f}, {0.6f, 1.05f}};
inline constexpr StickPose kPoseLeap{{0.0f, -1.0f}, {0.05f, -1.45f}, {-0.4f, -1.3f}, {-0.6f, -1.7f},
                                     {0.45f, -1.25f}, {0.7f, -1.65f}, {0.3f, 0.45f}, {-0.2f, 0.75f},
                                     {0.45f, 0.2f}, {0.1f, 0.6f}};
inline constexpr StickPose kPoseReel{{-0.5f, -0.85f}, {-0.8f, -1.2f}, {-0.9f, -0.6f}, {-1.2f, -0.9f},
                                     {-0.3f, -1.3f}, {0.0f, -1.6f}, {0.3f, 0.5f}, {0.2f, 1.05f},
                                     {0.5f, 0.2f}, {0.9f, 0.7f}};

// Draws the figure with its hip at `hip`; `torso` is the torso length in pixels and `facing`
// is +1 (right) or -1 (left).
void DrawStickFigure(const Painter& p, const StickPose& pose, Vec2 hip, float torso, float facing, Rgba body,
                     Rgba head);

}  // namespace artgen
