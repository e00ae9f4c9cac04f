#pragma once
// Test fixtures: the headless backend installed as the platform, and the
// whole program started on it the way the real one starts.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <cstdlib>
#include <functional>
#include <memory>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/app.h"
#include "platform/headless/headless_backend.h"
#include "shell/program.h"

namespace testutil {

// A backend on its virtual clock, installed for the lifetime of a test.
class Headless : public ::testing::Test {
protected:
    explicit Headless(uint32_t startTick = 1000) : sys(startTick) {}
    void SetUp() override {
        platform::SetSys(&sys);
        platform::App::Initialize();
    }
    void TearDown() override {
        platform::App::Finalize();
        platform::SetSys(nullptr);
    }
    platform::HeadlessBackend sys;
};

// A fresh folder under the system's temporary folder, removed afterwards.
class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::string& Path() const { return path_; }  // with a trailing '/'
    std::string Write(const std::string& relative, const std::vector<uint8_t>& bytes) const;

private:
    std::string path_;
};

std::vector<uint8_t> ReadFile(const std::string& path);

// The same size, depth and pixels, byte for byte.
bool SameSurface(const platform::Surface& a, const platform::Surface& b);

// An uncompressed 24-bit BMP of w x h pixels, colour from a function.
std::vector<uint8_t> MakeBmp(int w, int h, uint32_t (*color)(int x, int y));

platform::Event Click(platform::WindowId w, int x = 10, int y = 10,
                      platform::MouseButton b = platform::MouseButton::Left);
platform::Event Move(platform::WindowId w, int x, int y);
platform::Event Release(platform::WindowId w, int x, int y, platform::MouseButton b = platform::MouseButton::Left);
platform::Event KeyPress(platform::WindowId w, platform::Key key);
platform::Event Paint(platform::WindowId w);

// A bound in real time on a test that waits for threads of the program
// (the work it does ahead), which a fault could leave waiting for ever
// where nothing on the test's side could fail the wait: if the test is
// still running `seconds` after this was made, the test binary ends with
// a failure and a message that names the test and what it waited for.
// A test that passes takes a small part of the bound on any machine.
class Deadline {
public:
    Deadline(int seconds, std::string waitingFor);
    ~Deadline();
    Deadline(const Deadline&) = delete;
    Deadline& operator=(const Deadline&) = delete;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_.c_str(), old_->c_str(), 1);
        else unsetenv(name_.c_str());
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};

// The program as it stands after start-up: modules started, the three
// windows created. The display is set first by SetUpDisplay().
class Started : public Headless {
protected:
    void SetUp() override {
        Headless::SetUp();
        // What the player keeps for its reader goes into a folder of the
        // test's own, never the developer's.
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
            userEnv_.push_back(std::make_unique<ScopedEnv>(name, (userHome.Path() + name).c_str()));
        SetUpDisplay();
        Program::StartModules();
        Program::CreateForms();
    }
    void TearDown() override {
        Program::ShutDownModules();
        Program::DestroyForms();
        Headless::TearDown();
    }
    virtual void SetUpDisplay() {}

    TempDir userHome;  // holds the three XDG folders

private:
    std::vector<std::unique_ptr<ScopedEnv>> userEnv_;
};


}  // namespace testutil
