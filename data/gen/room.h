#pragma once
// The box of a room seen from inside: which wall, floor or ceiling a
// pixel looks at and where on it, so each room paints its own materials
// in perspective.
#include "gen/canvas.h"
#include "gen/space.h"

namespace datagen {

enum class Surface { Back, Floor, Ceiling, Left, Right };

struct Room {
    Camera camera;
    float floor, ceiling;  // y of each, floor below the eye (positive)
    float left, right;     // x of the side walls
    float back;            // z of the far wall
};

struct Hit {
    Surface surface;
    Vec3 point;
};

// What the ray through the pixel centre (px, py) meets first.
Hit RoomHit(const Room& room, float px, float py);

// Fills the whole canvas with the room's surfaces, asking `material(hit,
// x, y)` for each pixel's colour.
template <class Material>
void PaintRoom(Canvas& canvas, const Room& room, Material material) {
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x)
            canvas.At(x, y) = material(RoomHit(room, float(x) + 0.5f, float(y) + 0.5f), x, y);
}

// A skirting board `height` tall along the foot of the three walls.
void PaintSkirting(Canvas& canvas, const Room& room, float height, Rgb colour);

}  // namespace datagen
