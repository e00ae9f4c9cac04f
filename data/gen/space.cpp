/*
 * Projects flat faces in space through a Camera and fills them as polygons in a Mask. Box faces,
 * light patches and light shafts are all reduced to FillQuad, which cuts a face at the near plane
 * before projecting it. For light, the pane's corners are first carried along the ray to the plane
 * they land on.
 */
#include "gen/space.h"

#include <vector>

namespace datagen {

void FillQuad(Mask& mask, const Camera& camera, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    constexpr float kNear = 0.1f;
    const Vec3 corners[4] = {a, b, c, d};
    std::vector<Point> outline;
    for (int i = 0; i < 4; ++i) {
        const Vec3 p = corners[i], q = corners[(i + 1) % 4];
        if (p.z >= kNear) outline.push_back(camera.Project(p));
        // An edge that crosses the near plane adds the point where it does: from z -0.4 to 0.6, t
        // is 0.5. One corner cut off thus leaves five points, and a face wholly nearer leaves
        // none, which FillPolygon ignores.
        if ((p.z >= kNear) != (q.z >= kNear)) {
            const float t = (kNear - p.z) / (q.z - p.z);
            outline.push_back(camera.Project({p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, kNear}));
        }
    }
    FillPolygon(mask, outline);
}

void FillFace(Mask& mask, const Camera& camera, Vec3 lo, Vec3 hi, Face face) {
    switch (face) {
        case Face::Near:
            FillQuad(mask, camera, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z});
            break;
        case Face::Top:
            FillQuad(mask, camera, {lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, lo.y, hi.z}, {lo.x, lo.y, hi.z});
            break;
        case Face::Left:
            FillQuad(mask, camera, {lo.x, lo.y, lo.z}, {lo.x, hi.y, lo.z}, {lo.x, hi.y, hi.z}, {lo.x, lo.y, hi.z});
            break;
        case Face::Right:
            FillQuad(mask, camera, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {hi.x, hi.y, hi.z}, {hi.x, lo.y, hi.z});
            break;
    }
}

namespace {

float Axis(Vec3 v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

Vec3 Land(Vec3 from, Vec3 ray, int axis, float value) {
    const float t = (value - Axis(from, axis)) / Axis(ray, axis);
    return {from.x + ray.x * t, from.y + ray.y * t, from.z + ray.z * t};
}

}  // namespace

void FillLightPatch(Mask& mask, const Camera& camera, const Vec3 (&pane)[4], Vec3 ray, int axis, float value) {
    FillQuad(mask, camera, Land(pane[0], ray, axis, value), Land(pane[1], ray, axis, value),
             Land(pane[2], ray, axis, value), Land(pane[3], ray, axis, value));
}

void FillLightShaft(Mask& mask, const Camera& camera, const Vec3 (&pane)[4], Vec3 ray, int axis, float value) {
    // The prism's outline is the union of its side faces.
    Mask part(mask.Width(), mask.Height());
    for (int i = 0; i < 4; ++i) {
        const Vec3 a = pane[i], b = pane[(i + 1) % 4];
        // The landed corners go in reverse, b before a, to keep the order round the face;
        // otherwise the outline would cross itself.
        FillQuad(part, camera, a, b, Land(b, ray, axis, value), Land(a, ray, axis, value));
    }
    for (int y = 0; y < mask.Height(); ++y)
        for (int x = 0; x < mask.Width(); ++x) mask.Cover(x, y, part.At(x, y));
}

}  // namespace datagen
