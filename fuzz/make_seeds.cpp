// Writes the fuzzers' seed corpus: one small file of each kind the decoders
// and the MIDI reader take, so that mutation starts from inputs that get
// deep into them. Usage: make_seeds <folder>; files land in <folder>/jpeg,
// <folder>/bmp and <folder>/midi.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "gen/music.h"
#include "midi_samples.h"
#include "picture_samples.h"

namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

void Save(const fs::path& path, const Bytes& bytes) {
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                std::streamsize(bytes.size()));
}

// The variants MakeBmp cannot write: run-length coded, bit fields, the old
// 12-byte header. Each is a 3 x 2 picture in black and white.
Bytes Rle8Bmp() {
    Bytes b = samples::MakeBmp(3, 2, 8, {0, 1, 0, 1, 0, 1}, {platform::clBlack, platform::clWhite});
    const Bytes codes = {1, 1, 2, 0, 0, 0, 3, 0, 0, 1};  // runs, end of line, end of picture
    b.resize(62);
    b.insert(b.end(), codes.begin(), codes.end());
    samples::Put32(b, 30, 1);
    samples::Put32(b, 34, uint32_t(codes.size()));
    samples::Put32(b, 2, uint32_t(b.size()));
    return b;
}

Bytes BitFields565Bmp() {
    Bytes b = samples::MakeBmp(3, 2, 16, {0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF});
    const Bytes masks = {0x00, 0xF8, 0, 0, 0xE0, 0x07, 0, 0, 0x1F, 0, 0, 0};
    b.insert(b.begin() + 54, masks.begin(), masks.end());
    samples::Put32(b, 10, 54 + 12);
    samples::Put32(b, 30, 3);
    samples::Put32(b, 2, uint32_t(b.size()));
    return b;
}

Bytes CoreHeaderBmp() {
    const Bytes full = samples::MakeBmp(3, 2, 24, {0, 0xFFFFFF, 0, 0xFFFFFF, 0, 0xFFFFFF});
    Bytes b(full.begin(), full.begin() + 26);
    samples::Put32(b, 10, 26);
    samples::Put32(b, 14, 12);
    samples::Put16(b, 18, 3);
    samples::Put16(b, 20, 2);
    samples::Put16(b, 22, 1);
    samples::Put16(b, 24, 24);
    b.insert(b.end(), full.begin() + 54, full.end());
    samples::Put32(b, 2, uint32_t(b.size()));
    return b;
}

// Every kind of event the reader knows in two tracks: tempo changes, a
// system-exclusive message and an escape, running status, each channel
// message, a meta event it skips, and a chunk it does not know.
Bytes EveryEventMidi(uint16_t division) {
    testutil::MidiTrack conductor, melody;
    conductor.Tempo(0, 500000).Raw(0, {0xFF, 0x03, 0x02, 'h', 'i'}).Tempo(240, 250000).End(960);
    melody.Raw(0, {0xF0, 0x05, 0x7E, 0x7F, 0x09, 0x01, 0xF7})
        .Raw(0, {0xF7, 0x02, 0xF3, 0x01})
        .Program(0, 0, 5)
        .Raw(10, {0x90, 60, 100})
        .Raw(20, {62, 100})  // running status
        .Raw(30, {0xA0, 60, 20})
        .Raw(40, {0xB0, 7, 90})
        .Raw(50, {0xD0, 30})
        .Raw(60, {0xE0, 0x00, 0x40})
        .Raw(70, {0x80, 60, 0})
        .Raw(80, {0x90, 62, 0});
    Bytes file = testutil::MidiFile({conductor, melody}, division);
    const Bytes unknown = {'X', 'Y', 'Z', 'W', 0, 0, 0, 2, 1, 2};
    file.insert(file.begin() + 14, unknown.begin(), unknown.end());
    return file;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    const fs::path root = argv[1], jpeg = root / "jpeg", bmp = root / "bmp", midi = root / "midi";
    fs::create_directories(jpeg);
    fs::create_directories(bmp);
    fs::create_directories(midi);

    using samples::JpegKind;
    Save(jpeg / "colour.jpg", samples::EncodeJpeg(19, 13, JpegKind::Colour, 75));
    Save(jpeg / "grey.jpg", samples::EncodeJpeg(9, 17, JpegKind::Grey, 75));
    Save(jpeg / "progressive.jpg", samples::EncodeJpeg(24, 16, JpegKind::Progressive, 75));
    Save(jpeg / "cmyk.jpg", samples::EncodeJpeg(8, 8, JpegKind::Cmyk, 75));

    const std::vector<uint32_t> colours = {0, 0xFFFFFF, 0x123456, 0xFFFFFF, 0, 0x654321};
    const std::vector<uint32_t> indices = {0, 1, 2, 1, 0, 2};
    const std::vector<platform::Color> palette = {platform::clWhite, platform::clBlack, 0x123456};
    Save(bmp / "1.bmp", samples::MakeBmp(3, 2, 1, {0, 1, 0, 1, 1, 0}, {platform::clWhite, platform::clBlack}));
    Save(bmp / "4.bmp", samples::MakeBmp(3, 2, 4, indices, palette));
    Save(bmp / "8.bmp", samples::MakeBmp(3, 2, 8, indices, palette));
    Save(bmp / "16.bmp", samples::MakeBmp(3, 2, 16, colours));
    Save(bmp / "24.bmp", samples::MakeBmp(3, 2, 24, colours));
    Save(bmp / "24-top-down.bmp", samples::MakeBmp(3, 2, 24, colours, {}, true));
    Save(bmp / "32.bmp", samples::MakeBmp(3, 2, 32, colours));
    Save(bmp / "rle8.bmp", Rle8Bmp());
    Save(bmp / "565.bmp", BitFields565Bmp());
    Save(bmp / "core.bmp", CoreHeaderBmp());

    // The demo data set's three pieces, composed here as the build does.
    Save(midi / "title.bgm", datagen::EncodeScore(datagen::ComposeTitle()));
    Save(midi / "general.bgm", datagen::EncodeScore(datagen::ComposeGeneral()));
    Save(midi / "love.bgm", datagen::EncodeScore(datagen::ComposeLove()));
    Save(midi / "short.mid", testutil::ShortPiece(400));
    Save(midi / "short.rmi", testutil::Rmid(testutil::ShortPiece(400)));
    Save(midi / "every-event.mid", EveryEventMidi(480));
    Save(midi / "every-event-smpte.mid", EveryEventMidi(uint16_t(uint8_t(-25)) << 8 | 40));
    Save(midi / "every-event.rmi", testutil::Rmid(EveryEventMidi(96)));
    Save(midi / "month-of-rest.mid", testutil::MonthOfRest());
    Save(midi / "longest-rest.mid", testutil::LongestRest(1, 0xFFFFFF));
    return 0;
}
