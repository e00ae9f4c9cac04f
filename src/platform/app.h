#pragma once
// The application object: the message pump with its quit state, the
// binding of windows to their handlers, and the default error handling
// that shows an escaped error's text and lets the loop go on.
#include <functional>
#include <string>

#include "platform/backend.h"

namespace platform {

// A window's handlers. The pump calls them for the window's events.
class Form {
public:
    virtual ~Form() = default;
    WindowId Handle() const { return handle_; }
    Surface& Canvas() const { return Sys().Canvas(handle_); }

    virtual void FormPaint() {}
    virtual void FormMouseMove(int /*x*/, int /*y*/) {}
    virtual void FormMouseDown(MouseButton /*button*/, int /*x*/, int /*y*/) {}
    virtual void FormMouseUp(MouseButton /*button*/, int /*x*/, int /*y*/) {}
    virtual void FormKeyDown(Key /*key*/) {}
    virtual void FormKeyUp(Key /*key*/) {}
    virtual void FormMouseWheel(int /*notches*/) {}
    virtual void MenuCommand(int /*command*/) {}
    virtual void MusicNotify() {}
    // The user closed the window; the application's main window ends the loop.
    virtual void FormClose();

    // While this form holds the pointer (App::SetCapture), the mouse events
    // of every window it does not own come here instead of to their own
    // forms, every key comes to FormKeyDown (and FormKeyUp) and every turn
    // of the wheel to FormMouseWheel: what it has no use for goes nowhere.
    virtual bool OwnsWindow(WindowId w) const { return w == handle_; }
    virtual void MouseOutside(const Event& /*e*/) {}

protected:
    // Creates the backend window and binds it to this form.
    void CreateHandle(const WindowDesc& desc);
    void DestroyHandle();

private:
    WindowId handle_ = kNoWindow;
};

namespace App {

// The application's title: the caption of its message boxes.
extern const char* const Title;

// A fresh quit state, no windows bound; the installed backend's message
// boxes pass paint and music events to the forms (SetModalDispatch).
void Initialize();
void Finalize();

// The first form created becomes the main window: closing it quits.
void SetMainForm(Form* form);
Form* MainForm();

// The form that holds the pointer, as a desktop menu does while one of its
// drop-downs is open; null when none.
void SetCapture(Form* form);
Form* Capture();

bool QuitRequested();
// Dispatches every waiting event, each handler run to its end under the
// default error handling; a quit request sets QuitRequested instead.
// Never blocks.
void ProcessMessages();
// Waits for and dispatches events until QuitRequested.
void Run();
void Terminate();  // posts the quit request

// Runs a handler under the default error handling: an error that escapes
// it is shown, and the caller goes on.
void Guarded(const std::function<void()>& handler);

// A plain message box with one OK button and the application's title.
// Both boxes also say their text on stderr, "kanarie: " before it.
void ShowMessage(const std::string& text);
// The default error handling: an error box with the error's text.
void ShowException(const std::string& text);
// The OK/Cancel box with the application's title; true for OK.
bool Confirm(const std::string& text);
// While held, the two plain boxes are said on stderr alone: a replay runs
// again through what the reader has seen before, and its boxes with it.
void HoldBoxes(bool hold);
// Called before any of the three boxes is shown: whatever runs on by
// itself (skipping) stops there for the reader.
void SetBeforeBox(void (*hook)());

}  // namespace App

}  // namespace platform
