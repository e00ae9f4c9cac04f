// libFuzzer target: arbitrary bytes through the JPEG decoder.
#include "fuzz_target.h"
#include "platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDecoder(platform::DecodeJpeg, data, size);
    return 0;
}
