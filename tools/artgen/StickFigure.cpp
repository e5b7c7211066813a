/*
 * Scales a pose given in torso lengths to pixels and paints it, body first and head last.
 */
#include "StickFigure.h"

namespace artgen {

void DrawStickFigure(const Painter& p, const StickPose& pose, Vec2 hip, float torso, float facing, Rgba body,
                     Rgba head) {
    // Only x is multiplied by facing, so -1 mirrors the pose: {0.5, -1} with torso 40 lands 20
    // left and 40 up.
    const auto at = [&](Vec2 joint) { return hip + Vec2{joint.x * facing, joint.y} * torso; };
    const float limb = torso * 0.075f;
    const Shape figure = Union({Capsule(at({0, 0}), at(pose.neck), limb),
                                Polyline({at(pose.neck), at(pose.backElbow), at(pose.backHand)}, limb),
                                Polyline({at(pose.neck), at(pose.frontElbow), at(pose.frontHand)}, limb),
                                Polyline({at({0, 0}), at(pose.backKnee), at(pose.backFoot)}, limb),
                                Polyline({at({0, 0}), at(pose.frontKnee), at(pose.frontFoot)}, limb)});
    p.Fill(figure, body);
    const Shape skull = Circle(at(pose.head), torso * 0.3f);
    // The larger disc goes down first and stays visible as a rim around the skull.
    p.Fill(Grow(skull, limb * 0.6f), body);
    p.Fill(skull, head);
}

}  // namespace artgen
