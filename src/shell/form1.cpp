#include "shell/form1.h"

#include <algorithm>

#include "cg/cg.h"
#include "menu/menuform.h"
#include "menu/save_file.h"
#include "menu/music.h"
#include "platform/ahead.h"
#include "shell/common.h"
#include "shell/reading.h"
#include "text/backlog.h"
#include "text/select.h"
#include "text/text.h"

namespace Main {

bool MessageVisible = false;
bool MusicAvailable = false;

void StartUp() {
    // The list is kept two long, though nothing fills it yet.
    Select::ChoiceCount = 2;
    MessageVisible = false;
    SaveRecord = TSaveRecord{};
}

void ShutDown() {}

}  // namespace Main

TForm1* Form1 = nullptr;

void TForm1::Create() {
    // The window exists hidden at its design size while FormCreate sizes it
    // and paints the first scene; it is centred for the size FormCreate set.
    platform::WindowDesc desc;
    desc.title = platform::App::Title;
    desc.width = 538;
    desc.height = 406;
    desc.borderless = true;
    desc.topMost = true;
    desc.visible = false;
    CreateHandle(desc);
    platform::App::Guarded([this] { FormCreate(); });
    ShowCentred();
}

void TForm1::ShowCentred() {
    if (platform::Sys().WindowVisible(Handle())) return;
    int left = std::max(0, (CG::ScreenWidth - ClientWidth) / 2);
    int top = std::max(0, (CG::ScreenHeight - ClientHeight) / 2);
    platform::Sys().MoveWindow(Handle(), left, top);
    platform::Sys().ShowWindow(Handle(), true);
}

void TForm1::FormCreate() {
    platform::Sys().ResizeWindow(Handle(), ClientWidth, ClientHeight);
    // A title of the window's size becomes its canvas as it was read, and
    // LoadBuffer and BackBuffer get it back after the first frame. Each of
    // them is new memory: on the virtual machine the benchmarks run on,
    // filling a 640 x 480 surface of pages never written took ~1.5 ms, a
    // copy into one already written 0.06 ms (bench/startup_breakdown.sh
    // counts the page faults before the first frame).
    CG::EmptySurfaces();
    bool adopted = false;
    try {
        adopted = CG::LoadPicture(Common::DataPath("EVENT\\start.eve")) &&
                  platform::Sys().AdoptCanvas(Handle(), CG::LoadBuffer);
    } catch (...) {
        CG::SizeBackBuffer(ClientWidth, ClientHeight);  // a title that cannot be read leaves it black
        throw;
    }
    if (!adopted) {
        CG::SizeBackBuffer(ClientWidth, ClientHeight);
        CG::ShowLoaded(Canvas());
    }
    // The title goes on screen now. The half-brightness copy and the text
    // window, which the title does not show, the text window's face, which
    // may still be being looked up, and the music, whose synthesizer may
    // still be loading its SoundFont, follow it by a moment (and so do
    // their messages, if any).
    ShowCentred();
    platform::Sys().Present();
    if (adopted) {
        CG::SizeBackBuffer(ClientWidth, ClientHeight);
        CG::TakeLoadedBack(Canvas());
    }
    CG::RefreshDimmed();
    Text::SetUpTextWindow(Canvas());
    Text::OpenTextFont();
    Main::SetUpMusic();
    platform::ReleaseWhatAheadWorkFreed();
}

void TForm1::FormClose() {
    if (MenuForm != nullptr) MenuForm->GameEndClick();
}

void TForm1::FormPaint() {
    if (Backlog::Viewing()) {
        Backlog::Repaint(Canvas());
    } else if (Main::MessageVisible) {
        CG::ShowDimmed(Canvas());
        Text::ShowTextLayer(Canvas());
    } else if (!CG::BackBuffer.Empty()) {
        CG::ShowBackBuffer(Canvas());
    }
    if (Reading::AutoOn) Reading::DrawAutoSign(Canvas());
}
