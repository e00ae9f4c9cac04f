#include "shell/program.h"

#include "cg/cg.h"
#include "menu/background.h"
#include "menu/menuform.h"
#include "menu/music.h"
#include "platform/app.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "text/select.h"
#include "text/text.h"

namespace Program {

void StartModules() {
    Common::StartUp();
    CG::StartUp();
    Text::StartUp();
    Select::StartUp();
    Music::StartUp();
    Main::StartUp();
}

void ShutDownModules() {
    Main::ShutDown();
    Music::ShutDown();
    Select::ShutDown();
    Text::ShutDown();
    CG::ShutDown();
    Common::ShutDown();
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

int Run() {
    StartModules();
    CreateForms();
    platform::App::Run();
    ShutDownModules();
    DestroyForms();
    return 0;
}

}  // namespace Program
