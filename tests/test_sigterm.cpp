// The test binary ends on SIGTERM even after a test has started SDL: a
// test that hangs is stopped that way by `timeout` and by ctest. It is run
// as a child on a test that starts SDL and then waits for its input to
// end, which it never does unless the child is ended.
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string>

#include "harness.h"
#include "platform/sdl/sdl_backend.h"

namespace {

const char* const kStarted = "kanarie-test: SDL started";

// Reads from fd until `marker` has come or the child has closed it; false
// when `ms` pass first.
bool ReadUntil(int fd, const char* marker, int ms, std::string& got) {
    for (;;) {
        pollfd p{fd, POLLIN, 0};
        const int ready = poll(&p, 1, ms);
        if (ready < 0 && errno == EINTR) continue;
        if (ready <= 0) return false;
        char buf[512];
        const ssize_t n = read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return marker == nullptr;  // the end: what was awaited when no marker was
        got.append(buf, size_t(n));
        if (marker != nullptr && got.find(marker) != std::string::npos) return true;
    }
}

TEST(Sigterm, EndsTheTestBinaryAfterSdlHasStarted) {
    int input[2], output[2];
    ASSERT_EQ(pipe2(input, O_CLOEXEC), 0);
    ASSERT_EQ(pipe2(output, O_CLOEXEC), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        dup2(input[0], 0);
        dup2(output[1], 1);
        execl("/proc/self/exe", "kanarie_tests", "--gtest_filter=Sigterm.DISABLED_SdlWaitsForItsInputToEnd",
              "--gtest_also_run_disabled_tests", static_cast<char*>(nullptr));
        _exit(127);
    }
    close(input[0]);
    close(output[1]);

    std::string said;
    const bool started = ReadUntil(output[0], kStarted, 30000, said);
    if (started) kill(child, SIGTERM);
    const bool ended = started && ReadUntil(output[0], nullptr, 10000, said);
    if (!ended) kill(child, SIGKILL);  // whatever happened, no child outlives the test
    int status = 0;
    waitpid(child, &status, 0);
    close(input[1]);
    close(output[0]);

    ASSERT_TRUE(started) << "the child never started SDL:\n" << said;
    EXPECT_TRUE(ended) << "the child outlived SIGTERM by 10 s";
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << "status " << status;
}

// The child's part: SDL started as the backend starts it, then a wait
// that nothing in the test ends.
TEST(Sigterm, DISABLED_SdlWaitsForItsInputToEnd) {
    testutil::ScopedEnv video("SDL_VIDEODRIVER", "dummy"), audio("SDL_AUDIODRIVER", "dummy");
    auto sys = platform::CreateSdlBackend();
    std::printf("%s\n", kStarted);
    std::fflush(stdout);
    char c;
    for (;;) {
        const ssize_t n = read(0, &c, 1);
        if (n == 0 || (n < 0 && errno != EINTR)) break;
    }
}

}  // namespace
