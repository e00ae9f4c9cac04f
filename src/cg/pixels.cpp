/*
 * Copies a surface's pixels out to memory and back. GrabPixels calls GetDIBits twice, first
 * without a buffer to have the header filled in, then with one sized from that header. PutPixels
 * hands the same header and bits back, so it needs a block whose grab succeeded.
 */
#include <new>

#include "cg/cg.h"
#include "platform/app.h"

namespace CG {

bool GrabPixels(const Surface& surface, PixelBlock& block) {
    block.info = std::make_unique<platform::BitmapInfo>();  // zero-filled
    block.bits.clear();
    platform::BitmapInfoHeader& h = block.info->bmiHeader;
    h.biSize = sizeof(platform::BitmapInfoHeader);
    if (platform::GetDIBits(surface, 0, 0, nullptr, block.info.get()) == 0) {
        block.info.reset();
        platform::App::ShowMessage("Can't get BitmapInfo");
        return false;
    }
    h.biBitCount = uint16_t(ScreenDepth);
    const size_t size = size_t(platform::DibStride(h.biWidth, ScreenDepth)) * size_t(h.biHeight);
    bool copied = false;
    try {
        block.bits.assign(size, 0);
        copied = platform::GetDIBits(surface, 0, unsigned(surface.Height()), block.bits.data(),
                                     block.info.get()) != 0;
    } catch (const std::bad_alloc&) {
    }
    if (!copied) {
        // Read before the reset below, since h refers into block.info and dangles once that is
        // freed.
        const uint32_t reported = h.biSizeImage;
        block.info.reset();
        block.bits = {};
        platform::App::ShowMessage("Can't get Bit Data\rallocated:" + std::to_string(reported));
        return false;
    }
    return true;
}

void PutPixels(const PixelBlock& block, Surface& surface) {
    platform::SetDIBits(surface, 0, unsigned(surface.Height()), block.bits.data(), block.info.get());
}

}  // namespace CG
