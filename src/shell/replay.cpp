#include "shell/replay.h"

#include "menu/music.h"
#include "platform/app.h"
#include "platform/backend.h"
#include "shell/form1.h"

namespace Replay {

namespace {

int g_target = 0;  // the click wait the replay runs to; 0 when none runs
std::string g_piece;  // the last piece asked for on the way, if any

// Shows and hears again; the clicks and moves that queued on the game
// window meanwhile were meant for nothing the reader saw.
void Release() {
    g_target = 0;
    platform::App::HoldBoxes(false);
    platform::Sys().HoldPresents(false);
    if (Form1 != nullptr) platform::Sys().PurgeMouse(Form1->Handle());
}

}  // namespace

bool Active() { return g_target > 0; }

Run::Run(int target) {
    g_target = target;
    g_piece.clear();
    platform::Sys().HoldPresents(true);
    platform::App::HoldBoxes(true);
}

Run::~Run() {
    if (Active()) Release();
}

bool PassClickWait(int wait) {
    if (!Active()) return false;
    if (wait < g_target) return true;
    Release();
    // The music that plays here, from its start, unless music is off.
    if (!g_piece.empty()) Main::ChangeMusic(g_piece);
    platform::Sys().Present();
    return false;
}

bool KeepMusic(const std::string& name) {
    if (!Active()) return false;
    g_piece = name;
    return true;
}

}  // namespace Replay
