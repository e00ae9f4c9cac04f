/*
 * Handles the perspective of a box-shaped room: RoomHit traces a pixel back to the nearest
 * surface, and PaintSkirting projects a strip along three walls into one mask and paints it once.
 */
#include "gen/room.h"

namespace datagen {

Hit RoomHit(const Room& room, float px, float py) {
    const Camera& c = room.camera;
    const float fx = px - c.vanishing.x, fy = py - c.vanishing.y;
    float z = room.back;
    Surface surface = Surface::Back;
    auto consider = [&](bool faces, float plane, float offset, Surface s) {
        if (!faces) return;
        // The sign test before this avoids dividing by zero and, with ceiling and left negative,
        // keeps depth positive. With focal 500, floor 1.2 and fy 100 the floor is met at z = 6; a
        // back wall at z = 5 is nearer and wins.
        const float depth = c.focal * plane / offset;
        if (depth < z) z = depth, surface = s;
    };
    consider(fy > 0.0f, room.floor, fy, Surface::Floor);
    consider(fy < 0.0f, room.ceiling, fy, Surface::Ceiling);
    consider(fx < 0.0f, room.left, fx, Surface::Left);
    consider(fx > 0.0f, room.right, fx, Surface::Right);
    return {surface, {fx * z / c.focal, fy * z / c.focal, z}};
}

void PaintSkirting(Canvas& canvas, const Room& room, float height, Rgb colour) {
    Mask skirting(canvas.Width(), canvas.Height());
    const float f = room.floor, t = room.floor - height;
    // The side strips start at z = 0.3 because the eye is at z = 0, where perspective has no
    // finite projection.
    FillQuad(skirting, room.camera, {room.left, f, 0.3f}, {room.left, t, 0.3f}, {room.left, t, room.back},
             {room.left, f, room.back});
    FillQuad(skirting, room.camera, {room.left, f, room.back}, {room.left, t, room.back}, {room.right, t, room.back},
             {room.right, f, room.back});
    FillQuad(skirting, room.camera, {room.right, f, room.back}, {room.right, t, room.back}, {room.right, t, 0.3f},
             {room.right, f, 0.3f});
    canvas.Paint(skirting, colour);
}

}  // namespace datagen
