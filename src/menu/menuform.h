#pragma once
// The window that holds only the menu bar; hidden until the mouse reaches
// the top edge of the game window. Its drop-downs hang below it in a window
// of their own, above the game window.
#include "menu/menu_model.h"
#include "platform/app.h"

class TMenuDropDown;

class TMenuForm : public platform::Form {
public:
    TMainMenu MainMenu1;
    // "ゲーム" and its items, then "設定" and its items.
    TMenuItem GameStart, ContinueGame, LoadGame, SaveGame, GameEnd;
    TMenuItem TextFast, BGMOFF, FullScreen;

    void Create();
    void Destroy();
    void FormCreate();
    void FormPaint() override;
    void FormMouseMove(int x, int y) override;
    void FormMouseDown(platform::MouseButton button, int x, int y) override;
    void FormKeyDown(platform::Key key) override;
    // Ctrl let go reaches the game whatever is open.
    void FormKeyUp(platform::Key key) override;
    void FormClose() override;
    // While a drop-down is open the menu holds the pointer: a press on any
    // other window closes it, and is not passed on.
    bool OwnsWindow(platform::WindowId w) const override;
    void MouseOutside(const platform::Event& e) override;

    // Shown in front with its top-left corner at (left, top) on the screen.
    void Reveal(int left, int top);
    void Hide();
    // The bar over the game window's top edge with "ゲーム" open and its
    // first item highlighted, for the keys; Escape closes it again, and
    // takes the bar away unless the pointer brought it.
    void OpenFromKeyboard();
    bool MenuOpen() const { return MainMenu1.Open() >= 0; }
    platform::WindowId DropDownHandle() const;
    // The pointer's events, from whichever window reported them, in that
    // window's coordinates. While a drop-down is open the window system may
    // give a motion to the window the pointer has just left (the bar, as
    // it crosses into the drop-down) or to one under the menu; each event
    // is placed on the screen and read against the menu window it lies
    // over, so the bar sees only what is over the bar.
    void PointerMove(platform::WindowId w, int x, int y);
    void PointerDown(platform::MouseButton button, platform::WindowId w, int x, int y);
    void PointerUp(platform::MouseButton button, platform::WindowId w, int x, int y);

    // The items' handlers.
    // "はじめから": the story from its beginning, run to its end inside this
    // call (menu/game_start.cpp). Started from within a running story, it
    // makes that one stop at its pending wait once this run is over.
    void GameStartClick();
    // "つづきから": back to the place kept by itself, by replay.
    void ContinueGameClick();
    void LoadGameClick();  // menu/save_file.cpp
    void SaveGameClick();
    void GameEndClick();   // menu/game_end.cpp
    void TextFastClick();  // menu/settings.cpp
    void BGMOFFClick();
    void FullScreenClick();  // menu/fullscreen.cpp

    // The items whose state follows the story: つづきから while a place is
    // kept, セーブ while the story waits at a click wait.
    void RefreshItems();

private:
    // The story from its beginning, or replayed to click wait `place` (from
    // 1) and read on from there (menu/game_start.cpp).
    void RunStory(int place);
    // After the menu's state changed: the drop-down shown where it hangs or
    // hidden, the pointer held or let go, the bar drawn again.
    void Update();
    // Runs a chosen item once the menu is closed; a bar the keyboard
    // brought is put away first, as Escape puts it away.
    void Choose(TMenuItem* item);
    enum class Over { Bar, DropDown, Elsewhere };
    // Which of the menu's shown windows holds the point (x, y) of window w;
    // x and y become that window's coordinates.
    Over Locate(platform::WindowId w, int& x, int& y) const;

    TMenuDropDown* dropDown_ = nullptr;
    bool pointerBrought_ = false;  // shown by the pointer at the top edge
};

extern TMenuForm* MenuForm;
