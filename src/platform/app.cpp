#include "platform/app.h"

#include <cstdio>
#include <map>
#include <new>

#include "platform/error.h"

namespace platform {

namespace {
Backend* g_sys = nullptr;
std::map<WindowId, Form*> g_forms;
Form* g_mainForm = nullptr;
Form* g_capture = nullptr;
void (*g_beforeBox)() = nullptr;
bool g_boxesHeld = false;
bool g_quit = false;

// The backend learns of every change: it reads the pointer more closely
// while a form holds it.
void Hold(Form* form) {
    g_capture = form;
    if (g_sys != nullptr) g_sys->HoldPointer(form != nullptr);
}

bool IsPointer(Event::Kind k) {
    return k == Event::Kind::MouseMove || k == Event::Kind::MouseDown || k == Event::Kind::MouseUp;
}

void Dispatch(const Event& e) {
    if (g_capture != nullptr) {
        if (IsPointer(e.kind) && !g_capture->OwnsWindow(e.window)) return g_capture->MouseOutside(e);
        if (e.kind == Event::Kind::KeyDown) return g_capture->FormKeyDown(e.key);
        if (e.kind == Event::Kind::KeyUp) return g_capture->FormKeyUp(e.key);
        if (e.kind == Event::Kind::MouseWheel) return g_capture->FormMouseWheel(e.wheel);
    }
    auto it = g_forms.find(e.window);
    if (it == g_forms.end()) return;  // a window already gone
    Form* f = it->second;
    switch (e.kind) {
        case Event::Kind::Paint: f->FormPaint(); break;
        case Event::Kind::MouseMove: f->FormMouseMove(e.x, e.y); break;
        case Event::Kind::MouseDown: f->FormMouseDown(e.button, e.x, e.y); break;
        case Event::Kind::MouseUp: f->FormMouseUp(e.button, e.x, e.y); break;
        case Event::Kind::KeyDown: f->FormKeyDown(e.key); break;
        case Event::Kind::KeyUp: f->FormKeyUp(e.key); break;
        case Event::Kind::MouseWheel: f->FormMouseWheel(e.wheel); break;
        case Event::Kind::MenuCommand: f->MenuCommand(e.command); break;
        case Event::Kind::Close: f->FormClose(); break;
        case Event::Kind::MusicNotify: f->MusicNotify(); break;
        case Event::Kind::Quit: break;
    }
}

// Every box is said on stderr as well, where it outlasts the box and
// reaches whoever started the program from a terminal. A box's line
// breaks become new lines indented under the first line's text.
void SayOnStderr(const std::string& text) {
    std::string said = "kanarie: ";
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') continue;
        if (text[i] == '\r' || text[i] == '\n')
            said += "\n         ";
        else
            said += text[i];
    }
    said += '\n';
    std::fputs(said.c_str(), stderr);
}
}  // namespace

Backend& Sys() {
    if (g_sys == nullptr) throw Fatal("no platform backend installed");
    return *g_sys;
}
void SetSys(Backend* backend) { g_sys = backend; }

void Form::CreateHandle(const WindowDesc& desc) {
    handle_ = Sys().CreateWindow(desc);
    g_forms[handle_] = this;
    if (g_mainForm == nullptr) g_mainForm = this;
}

void Form::DestroyHandle() {
    if (g_capture == this) Hold(nullptr);
    if (handle_ == kNoWindow) return;
    g_forms.erase(handle_);
    if (g_mainForm == this) g_mainForm = nullptr;
    Sys().DestroyWindow(handle_);
    handle_ = kNoWindow;
}

void Form::FormClose() {
    if (App::MainForm() == this) App::Terminate();
}

namespace App {

const char* const Title = "カナリエ";

void Initialize() {
    g_forms.clear();
    g_mainForm = nullptr;
    Hold(nullptr);
    g_quit = false;
    g_boxesHeld = false;
    // A message box keeps the windows painted and the music going, each
    // handler under the default error handling as in the pump.
    if (g_sys != nullptr) g_sys->SetModalDispatch([](const Event& e) { Guarded([&] { Dispatch(e); }); });
}

void SetCapture(Form* form) { Hold(form); }
Form* Capture() { return g_capture; }

void Finalize() {
    Hold(nullptr);
    if (g_sys != nullptr) g_sys->SetModalDispatch(nullptr);
    g_forms.clear();
    g_mainForm = nullptr;
}

void SetMainForm(Form* form) { g_mainForm = form; }
Form* MainForm() { return g_mainForm; }

bool QuitRequested() { return g_quit; }

void ProcessMessages() {
    Event e;
    while (Sys().PollEvent(e)) {
        if (e.kind == Event::Kind::Quit) {
            g_quit = true;
            continue;
        }
        // Handlers may run a whole story and nest this pump inside
        // themselves; each level has its own error handling.
        Guarded([&] { Dispatch(e); });
    }
}

void Guarded(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const Fatal&) {
        throw;
    } catch (const std::bad_alloc&) {
        ShowException("Out of memory");
    } catch (const std::exception& ex) {
        ShowException(ex.what());
    }
}

void Run() {
    while (!g_quit) {
        ProcessMessages();
        if (g_quit) break;
        Sys().WaitEvent(-1);
    }
}

void Terminate() { Sys().PostQuit(); }

void ShowMessage(const std::string& text) {
    SayOnStderr(text);
    if (g_boxesHeld) return;
    if (g_beforeBox != nullptr) g_beforeBox();
    Sys().MessageBox(text, Title, MessageKind::Information);
}

void ShowException(const std::string& text) {
    SayOnStderr(text);
    if (g_boxesHeld) return;
    if (g_beforeBox != nullptr) g_beforeBox();
    Sys().MessageBox(text, Title, MessageKind::Error);
}

bool Confirm(const std::string& text) {
    if (g_beforeBox != nullptr) g_beforeBox();
    return Sys().Confirm(text, Title);
}

void SetBeforeBox(void (*hook)()) { g_beforeBox = hook; }

void HoldBoxes(bool hold) { g_boxesHeld = hold; }

}  // namespace App
}  // namespace platform
