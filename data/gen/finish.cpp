/*
 * Works in place on a finished float canvas, then turns it into JPEG bytes. The painters call
 * Vignette before SpanLevels, because darkening afterwards could pull the brightest values back
 * below 1.
 */
#include "gen/finish.h"

#include <algorithm>
#include <array>

#include "gen/gradient.h"
#include "gen/jpeg_writer.h"

namespace datagen {

void Vignette(Canvas& canvas, float amount) {
    const float cx = float(canvas.Width()) * 0.5f, cy = float(canvas.Height()) * 0.5f;
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            // Squared distance from the centre is about 1 at the middle of each side and 2 in the
            // corners, so corners get the full amount.
            const float dx = (float(x) - cx) / cx, dy = (float(y) - cy) / cy;
            canvas.At(x, y) = canvas.At(x, y) * (1.0f - amount * SmoothStep(0.5f, 1.6f, dx * dx + dy * dy));
        }
}

void SpanLevels(Canvas& canvas) {
    constexpr int kBins = 4096;
    std::array<uint32_t, kBins> histogram{};
    // Rounds to the nearest bin; values outside 0..1 land in the end bins.
    auto bin = [](float v) { return std::clamp(int(v * float(kBins - 1) + 0.5f), 0, kBins - 1); };
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            const Rgb& p = canvas.At(x, y);
            ++histogram[size_t(bin(p.r))];
            ++histogram[size_t(bin(p.g))];
            ++histogram[size_t(bin(p.b))];
        }
    // Three samples per pixel: 640 x 480 gives 921600 samples and a skip of 184 at each end.
    const uint64_t skip = uint64_t(canvas.Width()) * uint64_t(canvas.Height()) * 3 / 5000;
    int lo = 0, hi = kBins - 1;
    for (uint64_t seen = 0; lo < kBins - 1 && (seen += histogram[size_t(lo)]) <= skip;) ++lo;
    for (uint64_t seen = 0; hi > 0 && (seen += histogram[size_t(hi)]) <= skip;) --hi;
    // A flat picture stays as it is, which also avoids dividing by zero below.
    if (hi <= lo) return;
    const float low = float(lo) / float(kBins - 1), scale = float(kBins - 1) / float(hi - lo);
    for (int y = 0; y < canvas.Height(); ++y)
        for (int x = 0; x < canvas.Width(); ++x) {
            Rgb& p = canvas.At(x, y);
            // One offset and scale for all three channels; the skipped extremes clip to 0 or 1.
            p = {std::clamp((p.r - low) * scale, 0.0f, 1.0f), std::clamp((p.g - low) * scale, 0.0f, 1.0f),
                 std::clamp((p.b - low) * scale, 0.0f, 1.0f)};
        }
}

std::vector<uint8_t> EncodePicture(const Canvas& canvas) {
    return EncodeJpeg(canvas.Width(), canvas.Height(), canvas.ToBytes());
}

}  // namespace datagen
