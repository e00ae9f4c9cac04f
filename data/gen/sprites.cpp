// The two heroines, in their school's navy sailor uniform with the red
// scarf. Sara: long straight blue-black hair with a red ribbon, violet
// eyes, hands folded in front, a quiet smile. Hitomi: a chestnut bob held
// by a canary-yellow clip, amber eyes, a cream cardigan over the uniform,
// hands behind her back, laughing.
#include "gen/sprites.h"

#include "gen/girl.h"
#include "gen/sprite.h"

namespace datagen {

namespace {

const GirlLook kSara{HairStyle::LongStraight, {Hex(0x34304e), Hex(0x201c34), Hex(0x7a7cb0), Hex(0x100c1e)},
                     Hex(0x8a6ad8),           Uniform::Sailor,
                     Arms::HandsInFront,      Mouth::Smile,
                     Hex(0xd8344a)};

const GirlLook kHitomi{HairStyle::Bob,    {Hex(0xb06a3e), Hex(0x7e4424), Hex(0xf0b47a), Hex(0x4a2212)},
                       Hex(0xd89a30),     Uniform::Cardigan,
                       Arms::HandsBehind, Mouth::Open,
                       Hex(0xf4c828)};

}  // namespace

Sprite PaintSara() { return PaintGirl(kSara); }

Sprite PaintHitomi() { return PaintGirl(kHitomi); }

void WriteSprites(const std::filesystem::path& folder) {
    const Sprite sara = PaintSara(), hitomi = PaintHitomi();
    // Every sprite but Sara's is shown through "htmmsk.chr".
    WriteSprite(folder / "CHR" / "sara.chr", folder / "CHR" / "saramsk.chr", sara.art, sara.alpha);
    WriteSprite(folder / "CHR" / "hitomi.chr", folder / "CHR" / "htmmsk.chr", hitomi.art, hitomi.alpha);
}

}  // namespace datagen
