#pragma once
// The two heroines as standing sprites: a schoolgirl from the crown of her
// head to above the knee, facing us, drawn in clean shapes with coloured
// line work and soft two-tone shading, lit from the upper left.
#include "gen/canvas.h"
#include "gen/mask.h"

namespace datagen {

constexpr int kSpriteWidth = 300;
constexpr int kSpriteHeight = 480;  // the window's height: she stands on its bottom edge

// One material: its colour, its shadow, its highlight and its line.
struct Tone {
    Rgb base, shade, light, line;
};

enum class HairStyle { LongStraight, Bob };
// Both wear the same school's sailor uniform; one wears a cardigan over it.
enum class Uniform { Sailor, Cardigan };
enum class Arms { HandsInFront, HandsBehind };
enum class Mouth { Smile, Open };

struct GirlLook {
    HairStyle hair;
    Tone hairTone;
    Rgb eyes;  // the iris at its brightest
    Uniform uniform;
    Arms arms;
    Mouth mouth;
    Rgb accent;  // the ribbon or clip in her hair
};

struct Sprite {
    Canvas art;
    Mask alpha;
};

Sprite PaintGirl(const GirlLook& look);

}  // namespace datagen
