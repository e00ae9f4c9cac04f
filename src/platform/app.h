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
    virtual void MenuCommand(int /*command*/) {}
    virtual void MusicNotify() {}
    // The user closed the window; the application's main window ends the loop.
    virtual void FormClose();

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

void Initialize();  // a fresh quit state, no windows bound
void Finalize();

// The first form created becomes the main window: closing it quits.
void SetMainForm(Form* form);
Form* MainForm();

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
void ShowMessage(const std::string& text);
// The default error handling: an error box with the error's text.
void ShowException(const std::string& text);

}  // namespace App

}  // namespace platform
