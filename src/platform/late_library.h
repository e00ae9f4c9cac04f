#pragma once
// Shared libraries the program opens when it first needs them rather than
// at start. Each linked library costs the dynamic loader time before main
// runs, and the window showing the title needs neither the synthesizer
// (FluidSynth brings some thirty libraries of its own) nor the fonts
// (SDL_ttf with FreeType and HarfBuzz, fontconfig): opened late, they
// are loaded on the helper threads or after the title is on screen. Their
// prototypes still come from their headers.
//
// A library's functions are listed once, in an X-macro, and become the
// members of a table of pointers:
//
//   #define MY_FUNCTIONS(X) X(foo_open) X(foo_close)
//   struct FooApi { MY_FUNCTIONS(KANARIE_LATE_POINTER) };
//   const FooApi* Foo() {
//       static const FooApi* const api = LoadLate<FooApi>("libfoo.so.1", [](LateLibrary& l, FooApi& a) {
//           MY_FUNCTIONS(KANARIE_LATE_LOAD)
//       });
//       return api;
//   }
#include <string>

namespace platform {

#define KANARIE_LATE_POINTER(name) decltype(&::name) name = nullptr;
#define KANARIE_LATE_LOAD(name) l.Take(#name, a.name);

class LateLibrary {
public:
    explicit LateLibrary(const char* soname);
    bool Opened() const { return handle_ != nullptr; }
    // Sets `into` to the function `name`; a missing one is remembered.
    template <class F>
    void Take(const char* name, F& into) {
        into = reinterpret_cast<F>(Symbol(name));
        if (into == nullptr && missing_.empty()) missing_ = name;
    }
    // Says on stderr, once, why the library cannot serve; true when it can.
    bool Ready() const;

private:
    void* Symbol(const char* name) const;

    const char* soname_;
    void* handle_;  // kept open for the rest of the run
    std::string error_, missing_;
};

// Opens `soname` and fills a table with `fill`; null when the library or one
// of its functions is missing (said once on stderr). Call it to initialise
// a function-local static, which makes it once and thread-safe.
template <class Api, class Fill>
const Api* LoadLate(const char* soname, Fill fill) {
    LateLibrary library(soname);
    if (!library.Opened()) {
        library.Ready();
        return nullptr;
    }
    static Api api;
    fill(library, api);
    return library.Ready() ? &api : nullptr;
}

}  // namespace platform
