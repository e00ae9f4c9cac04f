/*
 * Gives the tests throwaway folders, a time limit for hung waits, and ready-made files, images and
 * events. The constants in the unnamed namespace act through their initialisers, so the
 * environment is set during static initialisation, before a test body runs. A Deadline pairs the
 * test's thread with a watching thread through one shared State. The rest are plain helpers that
 * keep nothing between calls, apart from the folder a TempDir owns.
 */
#include "harness.h"

#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace testutil {

namespace {
// Once a test has started SDL, SDL takes SIGTERM and SIGINT for a quit
// request that the program reads among its events; a hung test reads
// none, and `timeout`, ctest or a Ctrl-C could not end the test binary.
// Here both signals keep their default action: they end it.
[[maybe_unused]] const bool kSignalsEndTheTests = setenv("SDL_NO_SIGNAL_HANDLERS", "1", 1) == 0;

// Settings, the kept place and saves of a test that starts the program
// without the Started fixture (which gives each test folders of its own)
// go here, never into the developer's own folders.
struct UserFolders {
    TempDir home;
    // Path() ends in a slash, so each variable names a subfolder of home, such as
    // home/XDG_DATA_HOME. The subfolders are not created here.
    UserFolders() {
        for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_DATA_HOME"})
            setenv(name, (home.Path() + name).c_str(), 1);
    }
};
// Lives until normal exit, when its TempDir removes the folder; the std::_Exit of an expired
// Deadline skips that and leaves it behind.
const UserFolders kUserFolders;
}  // namespace

struct Deadline::State {
    std::mutex mutex;
    std::condition_variable done;
    bool over = false;
    std::thread watch;
};

// The name is read here, on the test's own thread, and is null-checked because no test may be
// running. The watcher holds a bare pointer to State, valid because the destructor joins before
// state_ is freed.
Deadline::Deadline(int seconds, std::string waitingFor) : state_(std::make_unique<State>()) {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = test != nullptr ? std::string(test->test_suite_name()) + "." + test->name() : "a test";
    state_->watch = std::thread([state = state_.get(), seconds, name = std::move(name),
                                 waitingFor = std::move(waitingFor)] {
        std::unique_lock<std::mutex> lock(state->mutex);
        // The predicate ignores spurious wake-ups and returns at once if over was set before the
        // wait began; false means the time ran out.
        if (state->done.wait_for(lock, std::chrono::seconds(seconds), [state] { return state->over; })) return;
        std::fprintf(stderr, "%s: FAILED: %s did not come within %d s; the test would wait for ever\n", name.c_str(),
                     waitingFor.c_str(), seconds);
        std::fflush(stderr);
        // Runs no destructors or exit handlers, which could block on the very threads that hang.
        std::_Exit(1);
    });
}

Deadline::~Deadline() {
    {
        // Setting over under the mutex keeps the change from falling between the watcher's check
        // and its sleep, where the notify would be lost.
        std::lock_guard<std::mutex> lock(state_->mutex);
        state_->over = true;
    }
    state_->done.notify_one();
    state_->watch.join();
}

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "kanarie-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so it needs a writable, null-terminated copy.
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (mkdtemp(buf.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = std::string(buf.data()) + "/";
}

TempDir::~TempDir() {
    // The error_code overload reports failure without throwing, as a destructor must not throw.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

std::string TempDir::Write(const std::string& relative, const std::vector<uint8_t>& bytes) const {
    std::filesystem::path p = std::filesystem::path(path_) / relative;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the file is complete when the
    // path is returned.
    std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                             std::streamsize(bytes.size()));
    return p.string();
}

bool SameSurface(const platform::Surface& a, const platform::Surface& b) {
    if (a.Width() != b.Width() || a.Height() != b.Height() || a.Depth() != b.Depth()) return false;
    for (int y = 0; y < a.Height(); ++y)
        if (std::memcmp(a.Row(y), b.Row(y), size_t(a.Stride())) != 0) return false;
    return true;
}

// A file that cannot be opened gives an empty vector, the same as an empty file.
std::vector<uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

std::vector<uint8_t> MakeBmp(int w, int h, uint32_t (*color)(int x, int y)) {
    // Rows are padded to a multiple of four bytes: w = 5 needs 15, and (15 + 3) & ~3 gives 16.
    const uint32_t stride = (uint32_t(w) * 3 + 3) & ~3u;
    const uint32_t size = 54 + stride * uint32_t(h);
    std::vector<uint8_t> b(size, 0);
    auto put32 = [&](size_t at, uint32_t v) {
        for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
    };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, size);
    put32(10, 54);
    put32(14, 40);
    put32(18, uint32_t(w));
    put32(22, uint32_t(h));
    b[26] = 1;
    b[28] = 24;
    put32(34, stride * uint32_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint32_t c = color(x, y);  // 0x00BBGGRR
            // A positive height means rows are stored bottom up: with h = 2, y = 0 goes into the
            // second stored row. Pixels are stored blue, green, red.
            uint8_t* p = &b[54 + size_t(h - 1 - y) * stride + size_t(x) * 3];
            p[0] = uint8_t(c >> 16);
            p[1] = uint8_t(c >> 8);
            p[2] = uint8_t(c);
        }
    return b;
}

platform::Event Click(platform::WindowId w, int x, int y, platform::MouseButton b) {
    platform::Event e;
    e.kind = platform::Event::Kind::MouseDown;
    e.window = w;
    e.x = x;
    e.y = y;
    e.button = b;
    return e;
}

platform::Event Move(platform::WindowId w, int x, int y) {
    platform::Event e;
    e.kind = platform::Event::Kind::MouseMove;
    e.window = w;
    e.x = x;
    e.y = y;
    return e;
}

platform::Event Release(platform::WindowId w, int x, int y, platform::MouseButton b) {
    platform::Event e = Click(w, x, y, b);
    e.kind = platform::Event::Kind::MouseUp;
    return e;
}

platform::Event KeyPress(platform::WindowId w, platform::Key key) {
    platform::Event e;
    e.kind = platform::Event::Kind::KeyDown;
    e.window = w;
    e.key = key;
    return e;
}

platform::Event Paint(platform::WindowId w) {
    platform::Event e;
    e.kind = platform::Event::Kind::Paint;
    e.window = w;
    return e;
}

}  // namespace testutil
