#pragma once
// Just enough perspective for rooms, roads and rooftops: a pinhole camera
// looking straight ahead, so walls, floors and furniture are flat faces
// whose corners are projected and filled.
#include "gen/mask.h"
#include "gen/shapes.h"

namespace datagen {

// Metres (roughly): x to the right, y downwards, z away from the viewer.
struct Vec3 {
    float x = 0, y = 0, z = 0;
};

struct Camera {
    Point vanishing;  // where lines running straight away from the viewer meet
    float focal;      // pixels per unit of x or y at a depth of one unit

    Point Project(Vec3 p) const { return {vanishing.x + focal * p.x / p.z, vanishing.y + focal * p.y / p.z}; }
};

// A flat four-cornered face, corners in order round it; whatever lies
// nearer than a hand's breadth to the viewer is cut away first.
void FillQuad(Mask& mask, const Camera& camera, Vec3 a, Vec3 b, Vec3 c, Vec3 d);

// One face of the upright box between corners `lo` and `hi` (lo smaller
// on every axis): Near faces the viewer, Top is the upper face (smaller
// y), Left the face on the smaller x.
enum class Face { Near, Top, Left, Right };
void FillFace(Mask& mask, const Camera& camera, Vec3 lo, Vec3 hi, Face face);

// Where light coming through the opening `pane` (four corners in order)
// along `ray` lands on the plane where coordinate `axis` (0 x, 1 y, 2 z)
// equals `value`: the patch of sun on a floor or a wall.
void FillLightPatch(Mask& mask, const Camera& camera, const Vec3 (&pane)[4], Vec3 ray, int axis, float value);

// The shaft of that light through the air, from the opening to the patch.
void FillLightShaft(Mask& mask, const Camera& camera, const Vec3 (&pane)[4], Vec3 ray, int axis, float value);

}  // namespace datagen
