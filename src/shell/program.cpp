#include "shell/program.h"

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "cg/cg.h"
#include "menu/background.h"
#include "menu/menuform.h"
#include "menu/music.h"
#include "menu/sysmenu_state.h"
#include "platform/app.h"
#include "settings/place.h"
#include "settings/settings.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "text/select.h"
#include "text/text.h"

namespace Program {

void StartModules() {
    Settings::StartUp();
    Place::StartUp();
    Common::StartUp();
    CG::StartUp();
    Text::StartUp();
    Select::StartUp();
    Music::StartUp();
    SysMenu::StartUp();
    Main::StartUp();
}

void ShutDownModules() {
    Main::ShutDown();
    SysMenu::ShutDown();
    Music::ShutDown();
    Select::ShutDown();
    Text::ShutDown();
    CG::ShutDown();
    Common::ShutDown();
    Place::ShutDown();
    Settings::ShutDown();
}

void RestoreChoices() {
    // Full screen, as the reader left it, once the title is on the screen:
    // the title comes no later for it.
    if (Settings::Chosen.FullScreen && !SysMenu::FullScreenChecked && MenuForm->FullScreen.Enabled)
        MenuForm->FullScreenClick();
}

void CreateForms() {
    platform::App::Initialize();
    BackGround = new TBackGround;
    BackGround->Create();
    Form1 = new TForm1;
    Form1->Create();
    MenuForm = new TMenuForm;
    MenuForm->Create();
}

void DestroyForms() {
    if (MenuForm) MenuForm->Destroy();
    if (Form1) Form1->Destroy();
    if (BackGround) BackGround->Destroy();
    delete MenuForm;
    delete Form1;
    delete BackGround;
    MenuForm = nullptr;
    Form1 = nullptr;
    BackGround = nullptr;
    platform::App::Finalize();
}

namespace {
// Nothing above Run would catch this: the reader gets the reason on the
// terminal and, where the window system still answers, in a box.
void ReportFailure(const char* when, const char* what) {
    const std::string text = std::string(when) + ": " + what;
    std::fprintf(stderr, "kanarie: %s\n", text.c_str());
    try {
        platform::Sys().MessageBox(text, platform::App::Title, platform::MessageKind::Error);
    } catch (const std::exception&) {
        // No box to be had: the terminal has it.
    }
}
}  // namespace

int Run() {
    // Errors inside handlers are shown and the loop goes on (App::Guarded);
    // what escapes here came from start-up (the display, the windows) or
    // broke the loop itself, and ends the program with a failure status.
    int status = 0;
    bool started = false;
    try {
        StartModules();
        CreateForms();
        started = true;
        platform::App::Guarded(RestoreChoices);
        platform::App::Run();
    } catch (const std::bad_alloc&) {
        ReportFailure(started ? "The program stopped" : "The program could not start", "out of memory");
        status = 1;
    } catch (const std::exception& e) {
        ReportFailure(started ? "The program stopped" : "The program could not start", e.what());
        status = 1;
    }
    try {
        ShutDownModules();
        DestroyForms();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "kanarie: while closing: %s\n", e.what());
        status = 1;
    }
    return status;
}

}  // namespace Program
