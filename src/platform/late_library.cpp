/*
 * The constructor opens the library and stores dlerror's text on failure; Symbol then answers null
 * for every name, and Ready prints the stored failure or the first missing function and answers
 * false.
 */
#include "platform/late_library.h"

#include <dlfcn.h>

#include <cstdio>

namespace platform {

LateLibrary::LateLibrary(const char* soname) : soname_(soname), handle_(dlopen(soname, RTLD_NOW | RTLD_LOCAL)) {
    if (handle_ == nullptr) {
        const char* why = dlerror();
        // Ready takes an empty error_ for success, so the soname stands in when dlerror gives no
        // text.
        error_ = why != nullptr ? why : soname;
    }
}

void* LateLibrary::Symbol(const char* name) const { return handle_ == nullptr ? nullptr : dlsym(handle_, name); }

bool LateLibrary::Ready() const {
    if (!error_.empty()) {
        std::fprintf(stderr, "kanarie: cannot load %s: %s\n", soname_, error_.c_str());
        return false;
    }
    if (!missing_.empty()) {
        std::fprintf(stderr, "kanarie: %s has no %s\n", soname_, missing_.c_str());
        return false;
    }
    return true;
}

}  // namespace platform
