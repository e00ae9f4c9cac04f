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
    CG::CreateSurfaces(ClientWidth, ClientHeight);
    CG::LoadPicture(Common::DataPath("EVENT\\start.eve"));
    CG::ShowLoaded(Canvas());
    // The title goes on screen now. The half-brightness copy and the text
    // window, which the title does not show, the text window's face, which
    // may still be being looked up, and the music, whose synthesizer may
    // still be loading its SoundFont, follow it by a moment (and so do
    // their messages, if any).
    ShowCentred();
    platform::Sys().Present();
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
