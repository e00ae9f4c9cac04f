#pragma once
// The demo story's three pieces of background music. Each is a complete,
// self-contained loop: the player restarts a piece from its first tick
// when it ends, so every piece ends on a cadence that leads back into its
// opening bar, with no silence on either side of the seam.
//
// Each is mixed with its loudest part at full volume and its dynamics
// lifted together (Score::loudness) so that it peaks near -6 dBFS through
// the player's synthesizer, whose gain leaves dense General MIDI files
// room below full scale: bench/measure_loudness.sh measures both.
#include <filesystem>

#include "gen/score.h"

namespace datagen {

// Title screen and after the story: calm, wistful, a little magical.
Score ComposeTitle();
// Everyday scenes: light school-day bounce.
Score ComposeGeneral();
// Tender scenes: a slow waltz, warm and close.
Score ComposeLove();

// music/title.bgm, music/general.bgm and music/love.bgm under `folder`.
void WriteMusic(const std::filesystem::path& folder);

}  // namespace datagen
