#pragma once
// Failures from the outside world (files, decoders, devices) travel as
// exceptions; the message loop's default error handling shows their text.
#include <stdexcept>
#include <string>

namespace platform {

class Error : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A fault in how the program (or a test script) drives the platform, such as
// a headless wait that nothing could ever end. Never shown and swallowed by
// the default error handling: it must reach the top.
class Fatal : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

}  // namespace platform
