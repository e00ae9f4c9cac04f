#include "cg/cg.h"
#include "platform/app.h"
#include "platform/files.h"
#include "platform/picture.h"

namespace CG {

namespace {
using Decoder = void (*)(const std::string&, Surface&);

// A missing file is the reader's business (a message, then false); a
// broken one is the decoder's error and travels up.
bool LoadInto(const std::string& path, Surface& target, Decoder decode) {
    if (!platform::FileExists(path)) {
        platform::App::ShowMessage("Can't Open " + path);
        return false;
    }
    decode(platform::ResolvePath(path), target);
    return true;
}
}  // namespace

bool LoadPicture(const std::string& path) { return LoadInto(path, LoadBuffer, platform::LoadJpegFile); }
bool LoadSprite(const std::string& path) { return LoadInto(path, LoadBuffer, platform::LoadBmpFile); }
bool LoadSpriteMask(const std::string& path) { return LoadInto(path, MaskBuffer, platform::LoadBmpFile); }

}  // namespace CG
