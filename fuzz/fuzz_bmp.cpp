// libFuzzer target: arbitrary bytes through the BMP header check and SDL's loader.
#include "fuzz_target.h"
#include "platform/picture.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CheckDecoder(platform::DecodeBmp, data, size);
    return 0;
}
