#include "menu/menuform.h"

#include "menu/dropdown.h"
#include "menu/menu_draw.h"
#include "menu/sysmenu_state.h"
#include "shell/form1.h"
#include "text/text.h"

TMenuForm* MenuForm = nullptr;

void TMenuForm::Create() {
    CreateHandle(MenuDraw::WindowDesc());
    FormCreate();
}

void TMenuForm::Destroy() {
    delete dropDown_;
    dropDown_ = nullptr;
    DestroyHandle();
}

void TMenuForm::FormCreate() {
    auto handler = [this](void (TMenuForm::*click)()) { return [this, click] { (this->*click)(); }; };
    // Save, load and fast text are declared disabled, and nothing enables them.
    GameStart = {"はじめから", true, nullptr, handler(&TMenuForm::GameStartClick)};
    LoadGame = {"ロード", false, nullptr, handler(&TMenuForm::LoadGameClick)};
    SaveGame = {"セーブ", false, nullptr, handler(&TMenuForm::SaveGameClick)};
    GameEnd = {"終了", true, nullptr, handler(&TMenuForm::GameEndClick)};
    TextFast = {"テキスト高速表示", false, &SysMenu::TextFastChecked, handler(&TMenuForm::TextFastClick)};
    BGMOFF = {"BGM OFF", true, &SysMenu::BGMOFFChecked, handler(&TMenuForm::BGMOFFClick)};
    FullScreen = {"フルスクリーン", true, &SysMenu::FullScreenChecked, handler(&TMenuForm::FullScreenClick)};
    MainMenu1.Menus = {{"ゲーム", {&GameStart, &LoadGame, &SaveGame, &GameEnd}},
                       {"設定", {&TextFast, &BGMOFF, &FullScreen}}};

    int width = Form1->Canvas().Width();
    platform::Sys().ResizeWindow(Handle(), width, platform::Sys().MenuBarHeight());
    if (SysMenu::NoFullScreenMode) FullScreen.Enabled = false;
    if (!Main::MusicAvailable) {
        SysMenu::BGMOFFChecked = true;
        BGMOFF.Enabled = false;
    }
    dropDown_ = new TMenuDropDown(*this);
    FormPaint();
}

void TMenuForm::FormPaint() { MenuDraw::Bar(Canvas(), MainMenu1); }

void TMenuForm::Update() {
    const int m = MainMenu1.Open();
    if (m >= 0) {
        platform::App::SetCapture(this);
        int left = 0, top = 0;
        platform::Sys().WindowPosition(Handle(), left, top);
        const int bar = Canvas().Height();
        const platform::Rect caption = MainMenu1.CaptionRect(m, bar);
        dropDown_->ShowAt(left + caption.Left, top + bar, MainMenu1.DropWidth(m), MainMenu1.DropHeight(m));
    } else {
        if (platform::App::Capture() == this) platform::App::SetCapture(nullptr);
        dropDown_->Hide();
    }
    FormPaint();
}

void TMenuForm::Choose(TMenuItem* item) {
    Update();  // closed before the handler runs: a story it starts finds the menu usable
    if (item != nullptr && item->OnClick) item->OnClick();
}

void TMenuForm::FormMouseMove(int x, int /*y*/) {
    if (MainMenu1.BarMove(x, Canvas().Height())) Update();
}

void TMenuForm::FormMouseDown(platform::MouseButton button, int x, int /*y*/) {
    if (button != platform::MouseButton::Left) return;
    if (MainMenu1.BarPress(x, Canvas().Height())) Update();
}

void TMenuForm::FormKeyDown(platform::Key key) {
    if (!MenuOpen()) {
        // The bar has the keyboard but nothing is open: the keys are the game's.
        Form1->FormKeyDown(key);
        return;
    }
    TMenuItem* chosen = nullptr;
    if (!MainMenu1.Key(key, chosen)) return;
    Choose(chosen);
    if (!MenuOpen() && chosen == nullptr && !pointerBrought_) Hide();
}

void TMenuForm::OpenFromKeyboard() {
    int left = 0, top = 0;
    platform::Sys().WindowPosition(Form1->Handle(), left, top);
    const bool shown = platform::Sys().WindowVisible(Handle());
    Reveal(left, top);
    pointerBrought_ = shown && pointerBrought_;
    MainMenu1.OpenMenu(0, true);
    Update();
}

void TMenuForm::FormClose() {
    // The window manager's close on the bar just puts it away; it comes
    // back at the next touch of the game window's top edge.
    MainMenu1.Close();
    Update();
    Hide();
}

bool TMenuForm::OwnsWindow(platform::WindowId w) const {
    return w == Handle() || (dropDown_ != nullptr && w == dropDown_->Handle());
}

platform::WindowId TMenuForm::DropDownHandle() const {
    return dropDown_ != nullptr ? dropDown_->Handle() : platform::kNoWindow;
}

void TMenuForm::MouseOutside(const platform::Event& e) {
    if (e.kind != platform::Event::Kind::MouseDown) return;
    MainMenu1.Close();
    MainMenu1.BarLeave();  // the pointer is elsewhere: no caption stays lit
    Update();
}

void TMenuForm::DropDownMove(int x, int y) {
    if (MainMenu1.DropMove(x, y)) dropDown_->FormPaint();
}

void TMenuForm::DropDownRelease(int x, int y) {
    TMenuItem* chosen = nullptr;
    if (MainMenu1.DropRelease(x, y, chosen)) Choose(chosen);
}

void TMenuForm::Reveal(int left, int top) {
    pointerBrought_ = true;
    platform::Sys().MoveWindow(Handle(), left, top);
    platform::Sys().ShowWindow(Handle(), true);
    platform::Sys().RaiseWindow(Handle());
}

void TMenuForm::Hide() {
    if (MenuOpen()) return;  // an open drop-down keeps its bar
    pointerBrought_ = false;
    if (MainMenu1.BarLeave()) FormPaint();
    platform::Sys().ShowWindow(Handle(), false);
}
