#pragma once
// The backgrounds and event pictures of the demo story, one painter each,
// all 640 x 480 and finished alike (see finish.h).
#include "gen/canvas.h"

namespace datagen {

Canvas PaintRoad();       // BG/road.bg: the cherry-lined road to school, morning
Canvas PaintRooftop();    // BG/okujou.bg: the school roof, afternoon
Canvas PaintSaraRoom();   // BG/rooms.bg: a girl's bedroom in late-afternoon sun
Canvas PaintNightRoom();  // BG/roomk.bg: a boy's room at night, desk lamp on

Canvas PaintTitleCard();     // EVENT/title.eve: the title over a spring morning
Canvas PaintRoofSunset();    // EVENT/eve01.eve: a girl at the roof railing at sunset
Canvas PaintRainyWindow();   // EVENT/eve02.eve: rain on a classroom window
Canvas PaintTwoUnderTree();  // EVENT/eve03.eve: two girls under a big tree in summer
Canvas PaintStarryNight();   // EVENT/eve04.eve: two figures under the Milky Way
Canvas PaintWhiteDream();    // EVENT/eve05.eve: a girl reaching into white light

}  // namespace datagen
