/*
 * Runs the menu bar's window and its drop-down on top of the state in MainMenu1. Mouse events from
 * any window go through Locate, which finds the part of the menu under the pointer, and then to
 * MainMenu1, which reports whether something shown changed. Update then brings windows, mouse
 * capture and the Reading flags into line with the new state, so it has to follow each opening or
 * closing. Choose runs an item's handler after that. pointerBrought_ records whether the bar
 * should stay up once a menu closes.
 */
#include "menu/menuform.h"

#include "menu/dropdown.h"
#include "menu/menu_draw.h"
#include "menu/sysmenu_state.h"
#include "settings/place.h"
#include "shell/common.h"
#include "shell/form1.h"
#include "shell/reading.h"
#include "text/text.h"

TMenuForm* MenuForm = nullptr;

void TMenuForm::Create() {
    CreateHandle(MenuDraw::WindowDesc());
    FormCreate();
}

void TMenuForm::Destroy() {
    // The drop-down holds a reference to this form, so it goes first; the null pointer then keeps
    // OwnsWindow and DropDownHandle from using it.
    delete dropDown_;
    dropDown_ = nullptr;
    DestroyHandle();
}

void TMenuForm::FormCreate() {
    // Binds a member function to this form as a plain callable; the items therefore hold `this`
    // and must not outlive the form.
    auto handler = [this](void (TMenuForm::*click)()) { return [this, click] { (this->*click)(); }; };
    // Fast text is declared disabled, and nothing enables it; a load is
    // always on offer, a save at a click wait (RefreshItems).
    GameStart = {"はじめから", true, nullptr, handler(&TMenuForm::GameStartClick)};
    ContinueGame = {"つづきから", false, nullptr, handler(&TMenuForm::ContinueGameClick)};
    LoadGame = {"ロード", true, nullptr, handler(&TMenuForm::LoadGameClick)};
    SaveGame = {"セーブ", false, nullptr, handler(&TMenuForm::SaveGameClick)};
    GameEnd = {"終了", true, nullptr, handler(&TMenuForm::GameEndClick)};
    TextFast = {"テキスト高速表示", false, &SysMenu::TextFastChecked, handler(&TMenuForm::TextFastClick)};
    BGMOFF = {"BGM OFF", true, &SysMenu::BGMOFFChecked, handler(&TMenuForm::BGMOFFClick)};
    FullScreen = {"フルスクリーン", true, &SysMenu::FullScreenChecked, handler(&TMenuForm::FullScreenClick)};
    // The menus point at the item members themselves, so a later change to an item's Enabled shows
    // without rebuilding this list.
    MainMenu1.Menus = {{"ゲーム", {&GameStart, &ContinueGame, &LoadGame, &SaveGame, &GameEnd}},
                       {"設定", {&TextFast, &BGMOFF, &FullScreen}}};

    int width = Form1->Canvas().Width();
    platform::Sys().ResizeWindow(Handle(), width, platform::Sys().MenuBarHeight());
    // NoFullScreenMode starts out true, so the display modes must have been scanned before this
    // point for the item to stay enabled.
    if (SysMenu::NoFullScreenMode) FullScreen.Enabled = false;
    if (!Main::MusicAvailable) {
        // Without music the item shows ticked and greyed: off, and not to be switched.
        SysMenu::BGMOFFChecked = true;
        BGMOFF.Enabled = false;
    }
    RefreshItems();
    dropDown_ = new TMenuDropDown(*this);
    FormPaint();
}

void TMenuForm::RefreshItems() {
    const bool continuable = Place::Kept() > 0, savable = Common::ClickPending;
    // Repainting is needed only on a change, and only while the items are in view.
    if (continuable == ContinueGame.Enabled && savable == SaveGame.Enabled) return;
    ContinueGame.Enabled = continuable;
    SaveGame.Enabled = savable;
    if (dropDown_ != nullptr && MenuOpen()) dropDown_->FormPaint();
}

void TMenuForm::FormPaint() { MenuDraw::Bar(Canvas(), MainMenu1); }

void TMenuForm::Update() {
    const int m = MainMenu1.Open();
    // An open menu holds skipping and auto: the reader is choosing.
    Reading::MenuOpen = m >= 0;
    if (m >= 0) Reading::StopSkipping();
    if (m >= 0) {
        RefreshItems();
        // With the capture held, presses outside the menu's windows reach the form too, which is
        // how they can close the menu.
        platform::App::SetCapture(this);
        int left = 0, top = 0;
        platform::Sys().WindowPosition(Handle(), left, top);
        const int bar = Canvas().Height();
        const platform::Rect caption = MainMenu1.CaptionRect(m, bar);
        dropDown_->ShowAt(left + caption.Left, top + bar, MainMenu1.DropWidth(m), MainMenu1.DropHeight(m));
    } else {
        // A capture held by another form is left alone.
        if (platform::App::Capture() == this) platform::App::SetCapture(nullptr);
        dropDown_->Hide();
    }
    FormPaint();
}

// A null item means the key changed the menu without choosing anything; only Update applies then.
// The handler comes last because it may run a whole story before it returns.
void TMenuForm::Choose(TMenuItem* item) {
    Update();  // closed before the handler runs: a story it starts finds the menu usable
    // Otherwise the bar would cover the first line of text until the pointer next moved.
    if (item != nullptr && !pointerBrought_) Hide();
    if (item != nullptr && item->OnClick) item->OnClick();
}

// Takes x and y relative to window w and, on a hit, rewrites them relative to the window found;
// for Elsewhere they stay as they were. With the bar at (100, 50) and the drop-down at (102, 70),
// (10, 30) from the bar is (110, 80) on screen and becomes (8, 10) in the drop-down.
TMenuForm::Over TMenuForm::Locate(platform::WindowId w, int& x, int& y) const {
    platform::Backend& sys = platform::Sys();
    int left = 0, top = 0;
    sys.WindowPosition(w, left, top);
    // Worked out before `inside` runs, because it reuses left and top for the window it tests.
    const int screenX = left + x, screenY = top + y;
    auto inside = [&](platform::WindowId window) {
        if (window == platform::kNoWindow || !sys.WindowVisible(window)) return false;
        sys.WindowPosition(window, left, top);
        const platform::Surface& canvas = sys.Canvas(window);
        if (screenX < left || screenY < top || screenX >= left + canvas.Width() || screenY >= top + canvas.Height())
            return false;
        x = screenX - left;
        y = screenY - top;
        return true;
    };
    if (MenuOpen() && inside(DropDownHandle())) return Over::DropDown;
    if (inside(Handle())) return Over::Bar;
    return Over::Elsewhere;
}

void TMenuForm::PointerMove(platform::WindowId w, int x, int y) {
    switch (Locate(w, x, y)) {
        case Over::Bar:
            // A move along the bar can switch menus, so the drop-down may need a new place and
            // size; a move within the drop-down needs only a repaint.
            if (MainMenu1.BarMove(x, Canvas().Height())) Update();
            break;
        case Over::DropDown:
            if (MainMenu1.DropMove(x, y)) dropDown_->FormPaint();
            break;
        case Over::Elsewhere: break;  // the open drop-down keeps its highlight
    }
}

void TMenuForm::PointerDown(platform::MouseButton button, platform::WindowId w, int x, int y) {
    switch (Locate(w, x, y)) {
        case Over::Bar:
            if (button == platform::MouseButton::Left && MainMenu1.BarPress(x, Canvas().Height())) Update();
            break;
        case Over::DropDown: break;  // an item is chosen by the release
        case Over::Elsewhere:
            // A press anywhere else closes an open menu, and is not passed on.
            if (!MenuOpen()) break;
            MainMenu1.Close();
            MainMenu1.BarLeave();  // the pointer is elsewhere: no caption stays lit
            Update();
            break;
    }
}

void TMenuForm::PointerUp(platform::MouseButton button, platform::WindowId w, int x, int y) {
    // The release of the click that opened a menu falls on the bar and is ignored here, while a
    // drag from caption to item chooses on release.
    if (button != platform::MouseButton::Left || Locate(w, x, y) != Over::DropDown) return;
    TMenuItem* chosen = nullptr;
    if (MainMenu1.DropRelease(x, y, chosen)) Choose(chosen);
}

void TMenuForm::FormMouseMove(int x, int y) { PointerMove(Handle(), x, y); }

void TMenuForm::FormMouseDown(platform::MouseButton button, int x, int y) { PointerDown(button, Handle(), x, y); }

void TMenuForm::FormKeyDown(platform::Key key) {
    if (!MenuOpen()) {
        // The bar has the keyboard but nothing is open: the keys are the game's.
        Form1->FormKeyDown(key);
        return;
    }
    TMenuItem* chosen = nullptr;
    if (!MainMenu1.Key(key, chosen)) return;
    Choose(chosen);
    // After Escape, a bar that the keyboard brought up goes away again; the arrows leave a menu
    // open and so keep it.
    if (!MenuOpen() && chosen == nullptr && !pointerBrought_) Hide();
}

void TMenuForm::FormKeyUp(platform::Key key) { Form1->FormKeyUp(key); }

void TMenuForm::OpenFromKeyboard() {
    int left = 0, top = 0;
    platform::Sys().WindowPosition(Form1->Handle(), left, top);
    // Read before Reveal, which makes the window visible. A bar that was hidden is marked as not
    // brought by the pointer, so it goes away once the menu closes.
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
    // Drops the capture and hides the drop-down; the Close above must come first, as Hide does
    // nothing while a menu is open.
    Update();
    Hide();
}

bool TMenuForm::OwnsWindow(platform::WindowId w) const {
    return w == Handle() || (dropDown_ != nullptr && w == dropDown_->Handle());
}

platform::WindowId TMenuForm::DropDownHandle() const {
    // Locate counts kNoWindow as no hit, so a missing drop-down needs no check there.
    return dropDown_ != nullptr ? dropDown_->Handle() : platform::kNoWindow;
}

// The coordinates are relative to the event's own window, so that window is passed along for
// Locate to convert from.
void TMenuForm::MouseOutside(const platform::Event& e) {
    switch (e.kind) {
        case platform::Event::Kind::MouseMove: PointerMove(e.window, e.x, e.y); break;
        case platform::Event::Kind::MouseDown: PointerDown(e.button, e.window, e.x, e.y); break;
        case platform::Event::Kind::MouseUp: PointerUp(e.button, e.window, e.x, e.y); break;
        default: break;
    }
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
    // Unlights the caption before the window goes, so that the bar does not come back with an old
    // highlight.
    if (MainMenu1.BarLeave()) FormPaint();
    platform::Sys().ShowWindow(Handle(), false);
}
