#pragma once
// Picture files: JPEG backgrounds and event pictures, BMP sprites, masks
// and marks. Both decoders check a file's claimed size before they
// allocate for it and report every failure as a platform::Error; on
// failure the target surface is left as it was.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/surface.h"

namespace platform {

// Decodes a JPEG with the decoder's defaults (full scale, accurate integer
// IDCT, smooth upsampling) into 24-bit colour, then into `into`, which takes
// the picture's size at its own depth. A damaged file (cut short, corrupt
// scan data) still loads, with what decodes; LoadJpegFile then says the
// decoder's first warning on stderr, naming the file. DecodeJpeg, which has
// no file to name, stays silent.
void LoadJpegFile(const std::string& path, Surface& into);
void DecodeJpeg(const uint8_t* data, size_t size, Surface& into);

// Loads a BMP (any variant the file format allows) into `into`, which takes
// the file's size at its own depth. White stays all ones and black all
// zeros at every depth, so masks keep working.
void LoadBmpFile(const std::string& path, Surface& into);
void DecodeBmp(const uint8_t* data, size_t size, Surface& into);

}  // namespace platform
