// BMP pictures through SDL's loader, behind our own check of the header:
// SDL sizes its surface from the header before it reads a single pixel,
// so a few hostile bytes could otherwise make it allocate gigabytes.
#include <SDL.h>

#include <climits>
#include <memory>
#include <new>

#include "platform/error.h"
#include "platform/picture.h"
#include "platform/picture_file.h"

namespace platform {

namespace {

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kCoreHeaderBytes = 12;  // the old OS/2 header, with 16-bit sizes
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kLargestInfoHeader = 124;  // BITMAPV5HEADER

enum Compression : uint32_t { kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3 };

uint16_t Le16(const uint8_t* p) { return uint16_t(p[0] | (p[1] << 8)); }
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t(p[3]) << 24); }

bool CompressionFits(uint32_t compression, unsigned bits) {
    switch (compression) {
        case kRgb: return true;
        case kRle8: return bits == 8;
        case kRle4: return bits == 4;
        case kBitFields: return bits == 16 || bits == 32;
        default: return false;
    }
}

// Throws unless the header describes a picture of an acceptable size whose
// pixels start inside the file and, when stored plainly, end inside it.
void CheckHeader(const uint8_t* data, size_t size, const std::string& name) {
    auto fail = [&](const std::string& why) { throw Error(name + ": " + why); };
    if (size == 0) fail("empty file");
    if (size < 2 || data[0] != 'B' || data[1] != 'M') fail("not a BMP file");
    if (size < kFileHeaderBytes + kCoreHeaderBytes) fail("BMP header is cut short");

    const uint32_t offBits = Le32(data + 10);
    const uint32_t infoBytes = Le32(data + 14);
    const bool core = infoBytes == kCoreHeaderBytes;
    if (!core && (infoBytes < kInfoHeaderBytes || infoBytes > kLargestInfoHeader))
        fail("unknown BMP header size " + std::to_string(infoBytes));
    if (kFileHeaderBytes + infoBytes > size) fail("BMP header is cut short");

    const uint8_t* info = data + kFileHeaderBytes;
    // In int64_t, so that -INT32_MIN is a number like any other.
    const int64_t width = core ? Le16(info + 4) : int32_t(Le32(info + 4));
    const int64_t height = core ? Le16(info + 6) : int32_t(Le32(info + 8));
    const unsigned bits = core ? Le16(info + 10) : Le16(info + 14);
    const uint32_t compression = core ? kRgb : Le32(info + 16);

    const int64_t rows = height < 0 ? -height : height;  // negative: stored top-down
    if (width <= 0 || rows == 0 || !SizeAcceptable(width, rows))
        fail("picture size " + std::to_string(width) + " x " + std::to_string(height) +
             " is out of range");
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        fail(std::to_string(bits) + " bits per pixel is not a BMP depth");
    if (!CompressionFits(compression, bits))
        fail("compression " + std::to_string(compression) + " at " + std::to_string(bits) +
             " bits per pixel is not supported");
    if (offBits < kFileHeaderBytes + infoBytes)
        fail("pixel data offset " + std::to_string(offBits) + " lies inside the header");
    if (offBits >= size)
        fail("pixel data offset " + std::to_string(offBits) + " lies beyond the end of the file");

    if (compression == kRgb || compression == kBitFields) {
        // Lenient about the last row's padding, which some writers leave
        // out: SDL has the last word on that.
        const uint64_t stride = (uint64_t(width) * bits + 31) / 32 * 4;
        const uint64_t lastRow = (uint64_t(width) * bits + 7) / 8;
        if (offBits + stride * uint64_t(rows - 1) + lastRow > size) fail("BMP file is cut short");
    }
}

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

void DecodeTo(const uint8_t* data, size_t size, const std::string& name, Surface& picture) {
    CheckHeader(data, size, name);
    if (size > size_t(INT_MAX)) throw Error(name + ": file too large");  // SDL counts in int
    SDL_RWops* stream = SDL_RWFromConstMem(data, int(size));
    if (!stream) throw Error(name + ": " + SDL_GetError());
    SurfacePtr loaded(SDL_LoadBMP_RW(stream, 1), SDL_FreeSurface);
    if (!loaded) throw Error(name + ": " + SDL_GetError());
    // One known layout to read from, whatever the file's depth and palette.
    SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
    if (!argb) throw Error(name + ": " + SDL_GetError());
    loaded.reset();

    picture.SetSize(argb->w, argb->h);
    if (SDL_MUSTLOCK(argb) && SDL_LockSurface(argb.get()) != 0) throw Error(name + ": " + SDL_GetError());
    const int depth = picture.Depth(), bpp = picture.BytesPerPixel();
    for (int y = 0; y < argb->h; ++y) {
        const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            size_t(y) * argb->pitch);
        uint8_t* out = picture.Row(y);
        for (int x = 0; x < argb->w; ++x, out += bpp)
            WriteRGB(depth, out, uint8_t(in[x] >> 16), uint8_t(in[x] >> 8), uint8_t(in[x]));
    }
    if (SDL_MUSTLOCK(argb)) SDL_UnlockSurface(argb.get());
}

void DecodeNamed(const uint8_t* data, size_t size, const std::string& name, Surface& into) {
    Surface picture(into.Depth());
    try {
        DecodeTo(data, size, name, picture);
    } catch (const std::bad_alloc&) {
        throw Error(name + ": out of memory");
    }
    into.AdoptPixels(std::move(picture));
}

}  // namespace

void LoadBmpFile(const std::string& path, Surface& into) {
    const std::vector<uint8_t> bytes = ReadPictureFile(path);
    DecodeNamed(bytes.data(), bytes.size(), path, into);
}

void DecodeBmp(const uint8_t* data, size_t size, Surface& into) { DecodeNamed(data, size, "BMP data", into); }

}  // namespace platform
