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
bool g_quit = false;

void Dispatch(const Event& e) {
    auto it = g_forms.find(e.window);
    if (it == g_forms.end()) return;  // a window already gone
    Form* f = it->second;
    switch (e.kind) {
        case Event::Kind::Paint: f->FormPaint(); break;
        case Event::Kind::MouseMove: f->FormMouseMove(e.x, e.y); break;
        case Event::Kind::MouseDown: f->FormMouseDown(e.button, e.x, e.y); break;
        case Event::Kind::MenuCommand: f->MenuCommand(e.command); break;
        case Event::Kind::Close: f->FormClose(); break;
        case Event::Kind::MusicNotify: f->MusicNotify(); break;
        case Event::Kind::Quit: break;
    }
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
    g_quit = false;
}

void Finalize() {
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

void ShowMessage(const std::string& text) { Sys().MessageBox(text, Title, MessageKind::Information); }

void ShowException(const std::string& text) {
    std::fprintf(stderr, "kanarie: %s\n", text.c_str());
    Sys().MessageBox(text, Title, MessageKind::Error);
}

}  // namespace App
}  // namespace platform
