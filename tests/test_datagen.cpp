// The demo data set as the build lays it beside the tests (they run in the
// program's folder), and the sprite writer whose mask convention every
// later sprite relies on.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <csetjmp>
#include <cstring>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <jpeglib.h>
#include <unistd.h>

#include "gen/canvas.h"
#include "gen/jpeg_writer.h"
#include "gen/lettering.h"
#include "gen/music.h"
#include "gen/sprite.h"
#include "gen/title.h"

namespace {

std::vector<uint8_t> ReadBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Decoded {
    std::string error;
    int width = 0, height = 0, components = 0;
    bool baseline = false;
    std::vector<uint8_t> rgb;
};

struct Trap {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
};

void TrapError(j_common_ptr cinfo) { std::longjmp(reinterpret_cast<Trap*>(cinfo->err)->jump, 1); }

// Straight through libjpeg, apart from the player's own decoder, so the
// check is on the file and not on how the player reads it.
Decoded DecodeJpeg(const std::vector<uint8_t>& file) {
    Decoded out;
    jpeg_decompress_struct cinfo{};
    Trap trap{};
    cinfo.err = jpeg_std_error(&trap.manager);
    trap.manager.error_exit = TrapError;
    if (setjmp(trap.jump)) {
        jpeg_destroy_decompress(&cinfo);
        out.error = "libjpeg cannot decode it";
        return out;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, file.data(), static_cast<unsigned long>(file.size()));
    jpeg_read_header(&cinfo, TRUE);
    out.baseline = !cinfo.progressive_mode && !cinfo.arith_code && cinfo.data_precision == 8;
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    out.width = int(cinfo.output_width);
    out.height = int(cinfo.output_height);
    out.components = cinfo.output_components;
    out.rgb.resize(size_t(out.width) * size_t(out.height) * 3);
    while (cinfo.output_scanline < cinfo.output_height) {
        JSAMPROW row = &out.rgb[size_t(cinfo.output_scanline) * size_t(out.width) * 3];
        jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return out;
}

float LumaAt(const Decoded& picture, int x, int y) {
    const uint8_t* p = &picture.rgb[(size_t(y) * size_t(picture.width) + size_t(x)) * 3];
    return 0.299f * p[0] + 0.587f * p[1] + 0.114f * p[2];
}

class DataGenTitle : public ::testing::Test {
protected:
    void SetUp() override {
        file_ = ReadBytes("EVENT/start.eve");
        ASSERT_FALSE(file_.empty()) << "EVENT/start.eve is missing beside the tests";
        picture_ = DecodeJpeg(file_);
        ASSERT_EQ(picture_.error, "");
    }
    std::vector<uint8_t> file_;
    Decoded picture_;
};

TEST_F(DataGenTitle, IsABaselineColourJpegOfTheScreenSize) {
    EXPECT_EQ(picture_.width, 640);
    EXPECT_EQ(picture_.height, 480);
    EXPECT_EQ(picture_.components, 3);
    EXPECT_TRUE(picture_.baseline);
}

TEST_F(DataGenTitle, IsAPaintingWithLetteringNotAFlatFill) {
    double sum = 0, squares = 0;
    float darkest = 255, brightest = 0;
    for (int y = 0; y < picture_.height; ++y)
        for (int x = 0; x < picture_.width; ++x) {
            const float l = LumaAt(picture_, x, y);
            sum += l;
            squares += double(l) * l;
            darkest = std::min(darkest, l);
            brightest = std::max(brightest, l);
        }
    const double n = double(picture_.width) * picture_.height;
    const double deviation = std::sqrt(squares / n - (sum / n) * (sum / n));
    EXPECT_GT(deviation, 30.0);
    // Fades work on the full channel range, so the picture spans it.
    EXPECT_LT(darkest, 20.0f);
    EXPECT_GT(brightest, 235.0f);

    // Light letters over a dark evening sky.
    const datagen::Box& box = datagen::kTitleLettering;
    int bright = 0, dark = 0;
    for (int y = box.y; y < box.y + box.h; ++y)
        for (int x = box.x; x < box.x + box.w; ++x) {
            const float l = LumaAt(picture_, x, y);
            bright += l > 220.0f;
            dark += l < 70.0f;
        }
    EXPECT_GT(bright, 1000) << "no lettering in the title box";
    EXPECT_GT(dark, 2000) << "no dark sky behind the lettering";
}

TEST_F(DataGenTitle, RepaintingGivesTheSameBytes) {
    const datagen::Canvas title = datagen::PaintTitle();
    EXPECT_TRUE(datagen::EncodeJpeg(title.Width(), title.Height(), title.ToBytes()) == file_)
        << "the generator is not deterministic";
}

// A sprite 7 pixels wide, so each BMP row needs padding, with a colour
// that differs along both axes, so swapped channels or rows show.
TEST(DataGenSprite, WritesSpriteAndMaskKeepingTheMaskConvention) {
    constexpr int kWidth = 7, kHeight = 5;
    // Coverage right around the 50% threshold as well as plainly in or out.
    constexpr float kAlpha[kHeight][kWidth] = {
        {0.0f, 0.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0.0f},   {0.0f, 0.49f, 1.0f, 0.5f, 1.0f, 0.51f, 0.0f},
        {1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f, 1.0f},   {0.2f, 0.8f, 0.0f, 0.0f, 0.0f, 0.8f, 0.2f},
        {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f}};
    auto colour = [](int x, int y) { return std::array<uint8_t, 3>{uint8_t(30 + 30 * x), uint8_t(40 + 40 * y), 200}; };
    datagen::Canvas art(kWidth, kHeight);
    datagen::Mask alpha(kWidth, kHeight);
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const auto c = colour(x, y);
            art.At(x, y) = {c[0] / 255.0f, c[1] / 255.0f, c[2] / 255.0f};
            alpha.At(x, y) = kAlpha[y][x];
        }

    const auto dir = std::filesystem::temp_directory_path() / ("kanarie-datagen-" + std::to_string(getpid()));
    datagen::WriteSprite(dir / "CHR" / "bird.chr", dir / "CHR" / "birdm.chr", art, alpha);
    const std::vector<uint8_t> sprite = ReadBytes(dir / "CHR" / "bird.chr");
    const std::vector<uint8_t> mask = ReadBytes(dir / "CHR" / "birdm.chr");
    std::filesystem::remove_all(dir);

    constexpr size_t kStride = 24;  // 7 * 3 bytes, padded to a multiple of 4
    for (const auto* file : {&sprite, &mask}) {
        ASSERT_EQ(file->size(), 54 + kStride * kHeight);
        auto u32 = [file](size_t at) {
            return uint32_t((*file)[at]) | uint32_t((*file)[at + 1]) << 8 | uint32_t((*file)[at + 2]) << 16 |
                   uint32_t((*file)[at + 3]) << 24;
        };
        EXPECT_EQ((*file)[0], 'B');
        EXPECT_EQ((*file)[1], 'M');
        EXPECT_EQ(u32(2), file->size());
        EXPECT_EQ(u32(10), 54u);   // pixels right after the headers
        EXPECT_EQ(u32(14), 40u);   // BITMAPINFOHEADER
        EXPECT_EQ(u32(18), uint32_t(kWidth));
        EXPECT_EQ(u32(22), uint32_t(kHeight));  // positive: bottom-up
        EXPECT_EQ(u32(28) & 0xFFFF, 24u);
        EXPECT_EQ(u32(30), 0u);  // uncompressed
    }
    for (int y = 0; y < kHeight; ++y)
        for (int x = 0; x < kWidth; ++x) {
            const size_t at = 54 + size_t(kHeight - 1 - y) * kStride + size_t(x) * 3;
            const bool opaque = kAlpha[y][x] >= 0.5f;
            const auto c = colour(x, y);
            const std::array<uint8_t, 3> wantSprite = opaque ? std::array<uint8_t, 3>{c[2], c[1], c[0]}
                                                             : std::array<uint8_t, 3>{0, 0, 0};
            const uint8_t wantMask = opaque ? 0 : 255;
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(sprite[at + k], wantSprite[k]) << "sprite at " << x << "," << y;
                EXPECT_EQ(mask[at + k], wantMask) << "mask at " << x << "," << y;
            }
        }
}

// Every picture the story opens must fill the window and be a painting,
// not a flat fill; and it must reach from near black to near white in
// some channel, because the fades count their steps from the darkest and
// the brightest channel: a picture short of either would fade in fewer,
// coarser steps than the rest of the set.
TEST(DataGenPictures, EveryPictureIsAFullRangePaintingOfTheWindowsSize) {
    for (const char* file : {"EVENT/start.eve", "EVENT/title.eve", "EVENT/eve01.eve", "EVENT/eve02.eve",
                             "EVENT/eve03.eve", "EVENT/eve04.eve", "EVENT/eve05.eve", "BG/road.bg", "BG/okujou.bg",
                             "BG/rooms.bg", "BG/roomk.bg"}) {
        SCOPED_TRACE(file);
        const Decoded picture = DecodeJpeg(ReadBytes(file));
        EXPECT_EQ(picture.error, "");
        if (!picture.error.empty()) continue;
        EXPECT_TRUE(picture.baseline);
        EXPECT_EQ(picture.components, 3);
        EXPECT_EQ(picture.width, 640);
        EXPECT_EQ(picture.height, 480);
        if (picture.width != 640 || picture.height != 480) continue;
        const auto [darkest, brightest] = std::minmax_element(picture.rgb.begin(), picture.rgb.end());
        EXPECT_LE(int(*darkest), 16);
        EXPECT_GE(int(*brightest), 239);
        double sum = 0, squares = 0;
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                const double l = LumaAt(picture, x, y);
                sum += l;
                squares += l * l;
            }
        const double n = double(picture.width) * picture.height;
        // The quietest of the set, the starry night, stands near 22.
        EXPECT_GT(std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n))), 15.0);
    }
}

// The 24-bit BMP the sprite writer produces, rows top first.
struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> bgr;
    const uint8_t* At(int x, int y) const { return &bgr[(size_t(y) * size_t(width) + size_t(x)) * 3]; }
};

bool ReadBmp24(const std::vector<uint8_t>& file, Bitmap& out) {
    auto u32 = [&file](size_t at) {
        return uint32_t(file[at]) | uint32_t(file[at + 1]) << 8 | uint32_t(file[at + 2]) << 16 |
               uint32_t(file[at + 3]) << 24;
    };
    if (file.size() < 54 || file[0] != 'B' || file[1] != 'M' || (u32(28) & 0xFFFF) != 24 || u32(30) != 0) return false;
    out.width = int(u32(18));
    out.height = int(u32(22));
    if (out.width <= 0 || out.height <= 0 || out.width > 4096 || out.height > 4096) return false;
    const size_t stride = (size_t(out.width) * 3 + 3) & ~size_t(3);
    if (file.size() < u32(10) + stride * size_t(out.height)) return false;
    out.bgr.resize(size_t(out.width) * size_t(out.height) * 3);
    for (int y = 0; y < out.height; ++y) {
        const uint8_t* row = &file[u32(10) + stride * size_t(out.height - 1 - y)];
        std::copy(row, row + size_t(out.width) * 3, &out.bgr[size_t(y) * size_t(out.width) * 3]);
    }
    return true;
}

// Each heroine and the mask she is shown through (every sprite but Sara's
// goes through "htmmsk.chr"): the window's height so she stands on its
// bottom edge, a mask of pure black and pure white only, the sprite black
// wherever the mask lets the scene through, and a figure of sensible bulk.
TEST(DataGenSprites, EachSpriteStandsOnTheWindowsBottomBehindAStrictMask) {
    struct Pair {
        const char* sprite;
        const char* mask;
    };
    for (const Pair& pair : {Pair{"CHR/sara.chr", "CHR/saramsk.chr"}, Pair{"CHR/hitomi.chr", "CHR/htmmsk.chr"}}) {
        SCOPED_TRACE(pair.sprite);
        Bitmap sprite, mask;
        ASSERT_TRUE(ReadBmp24(ReadBytes(pair.sprite), sprite));
        ASSERT_TRUE(ReadBmp24(ReadBytes(pair.mask), mask));
        ASSERT_EQ(sprite.width, mask.width);
        ASSERT_EQ(sprite.height, mask.height);
        EXPECT_EQ(sprite.height, 480);
        EXPECT_LE(sprite.width, 640);
        int opaque = 0, grey = 0, leaks = 0, standing = 0;
        double light = 0;
        for (int y = 0; y < sprite.height; ++y)
            for (int x = 0; x < sprite.width; ++x) {
                const uint8_t* m = mask.At(x, y);
                const uint8_t* s = sprite.At(x, y);
                const bool black = m[0] == 0 && m[1] == 0 && m[2] == 0;
                const bool white = m[0] == 255 && m[1] == 255 && m[2] == 255;
                grey += !black && !white;
                leaks += white && (s[0] | s[1] | s[2]) != 0;
                if (!black) continue;
                ++opaque;
                standing += y == sprite.height - 1;
                light += (s[0] + s[1] + s[2]) / 3.0;
            }
        EXPECT_EQ(grey, 0) << "mask pixels neither black nor white";
        EXPECT_EQ(leaks, 0) << "sprite pixels that would tint the scene outside the figure";
        const double fraction = double(opaque) / (double(sprite.width) * sprite.height);
        EXPECT_GT(fraction, 0.2);
        EXPECT_LT(fraction, 0.7);
        EXPECT_GT(standing, 20) << "the figure does not reach the bottom edge";
        EXPECT_GT(light / std::max(opaque, 1), 60.0) << "the figure is painted too dark to read";
    }
}

// The two heroines go to the same school, so whatever else they wear, the
// uniform shows the same on both: the sailor collar over the shoulder, the
// scarf at its V and the pleated skirt, sampled where neither her hair nor
// her hands lie.
TEST(DataGenSprites, BothHeroinesWearTheSameSchoolsUniform) {
    Bitmap sara, hitomi;
    ASSERT_TRUE(ReadBmp24(ReadBytes("CHR/sara.chr"), sara));
    ASSERT_TRUE(ReadBmp24(ReadBytes("CHR/hitomi.chr"), hitomi));
    ASSERT_EQ(sara.width, hitomi.width);
    ASSERT_EQ(sara.height, hitomi.height);
    struct Area {
        const char* name;
        int x0, y0, x1, y1;
    };
    for (const Area& area : {Area{"collar", 120, 182, 128, 190}, Area{"scarf", 145, 231, 155, 240},
                             Area{"skirt", 125, 345, 175, 390}}) {
        SCOPED_TRACE(area.name);
        ASSERT_LE(area.x1, sara.width);
        ASSERT_LE(area.y1, sara.height);
        double a[3] = {0, 0, 0}, b[3] = {0, 0, 0};
        for (int y = area.y0; y < area.y1; ++y)
            for (int x = area.x0; x < area.x1; ++x)
                for (int c = 0; c < 3; ++c) {
                    a[c] += sara.At(x, y)[c];
                    b[c] += hitomi.At(x, y)[c];
                }
        const double n = double(area.x1 - area.x0) * (area.y1 - area.y0);
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(a[c] / n, b[c] / n, 12.0) << "channel " << c << " (B, G, R)";
    }
}

TEST(DataGenLettering, AFontWithoutTheCharactersNamesThePackageToInstall) {
    // A private-use character no installed font draws.
    try {
        datagen::Lettering font("IPAMincho:lang=ja", 12, "\U0010FFFD");
        FAIL() << "opened " << font.FontFile();
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find(datagen::kMinchoPackage), std::string::npos) << e.what();
    }
}

// What the player's looping needs from a background piece, read by a
// parser of its own so the check does not lean on the writer.
struct MidiFacts {
    std::string error;  // empty when the whole file parsed
    int ticksPerBeat = 0;
    uint32_t end = 0;  // the last end-of-track
    double seconds = 0;
    bool tempo = false;
    uint32_t firstOn = UINT32_MAX, lastOff = 0;
    int unmatched = 0;      // note-ons never released in their track, and stray note-offs
    int restruck = 0;       // a pitch struck again while it still sounds
    int offKit = 0;         // channel 10 notes outside the General MIDI percussion keys
    int unannounced = 0;    // melodic notes on a channel with no program chosen yet
    bool drums = false;
    std::set<int> programs;  // chosen on melodic channels
};

MidiFacts ReadMidi(const std::vector<uint8_t>& f) {
    MidiFacts m;
    size_t at = 0;
    auto fail = [&m](const std::string& why) {
        m.error = why;
        return m;
    };
    auto be = [&f, &at](int bytes) {
        uint32_t v = 0;
        while (bytes-- > 0) v = v << 8 | f[at++];
        return v;
    };
    if (f.size() < 14 || std::memcmp(f.data(), "MThd", 4) != 0) return fail("no MThd header");
    at = 4;
    const uint32_t headerLength = be(4), format = be(2), tracks = be(2), division = be(2);
    if (headerLength != 6 || format > 1 || tracks == 0 || division == 0 || (division & 0x8000))
        return fail("unexpected header");
    m.ticksPerBeat = int(division);
    std::map<uint32_t, uint32_t> tempos;  // tick -> microseconds per beat
    bool programmed[16] = {};
    for (uint32_t t = 0; t < tracks; ++t) {
        if (at + 8 > f.size() || std::memcmp(&f[at], "MTrk", 4) != 0) return fail("missing MTrk");
        at += 4;
        const uint32_t length = be(4);
        const size_t stop = at + length;
        if (stop > f.size()) return fail("track runs past the file");
        uint32_t tick = 0;
        uint8_t running = 0;
        bool ended = false;
        std::map<int, int> sounding;
        auto varLen = [&]() -> int64_t {
            uint32_t v = 0;
            for (int i = 0; i < 4 && at < stop; ++i) {
                v = v << 7 | (f[at] & 0x7F);
                if (!(f[at++] & 0x80)) return v;
            }
            return -1;
        };
        while (at < stop && !ended) {
            const int64_t delta = varLen();
            if (delta < 0 || at >= stop) return fail("bad delta time");
            tick += uint32_t(delta);
            uint8_t status = f[at];
            if (status & 0x80) ++at;
            else if (running) status = running;
            else return fail("data byte without running status");
            if (status == 0xFF || status == 0xF0 || status == 0xF7) {
                running = 0;
                const uint8_t type = status == 0xFF && at < stop ? f[at++] : 0;
                const int64_t length = varLen();
                if (length < 0 || at + size_t(length) > stop) return fail("bad meta or sysex length");
                if (status == 0xFF && type == 0x51 && length == 3) {
                    tempos[tick] = be(3);
                    at -= 3;
                }
                ended = status == 0xFF && type == 0x2F;
                at += size_t(length);
                continue;
            }
            if (status >= 0xF0) return fail("unexpected system message");
            running = status;
            const int kind = status & 0xF0, channel = status & 0x0F;
            const size_t bytes = kind == 0xC0 || kind == 0xD0 ? 1 : 2;
            if (at + bytes > stop) return fail("truncated channel message");
            const int key = f[at], velocity = bytes == 2 ? f[at + 1] : 0;
            at += bytes;
            if (kind == 0xC0) {
                programmed[channel] = true;
                if (channel != 9) m.programs.insert(key);
            } else if (kind == 0x90 && velocity > 0) {
                m.firstOn = std::min(m.firstOn, tick);
                m.restruck += sounding[channel * 128 + key]++ > 0;
                if (channel == 9) m.drums = true, m.offKit += key < 35 || key > 81;
                else m.unannounced += !programmed[channel];
            } else if (kind == 0x80 || kind == 0x90) {
                int& count = sounding[channel * 128 + key];
                if (count == 0) ++m.unmatched;
                else --count;
                m.lastOff = std::max(m.lastOff, tick);
            }
        }
        if (!ended || at != stop) return fail("track does not close with end-of-track");
        for (const auto& [key, count] : sounding) m.unmatched += count;  // still sounding at its end
        m.end = std::max(m.end, tick);
    }
    m.tempo = !tempos.empty();
    uint32_t from = 0, perBeat = 500000;  // the standard's default until a tempo is set
    for (const auto& [tick, micros] : tempos) {
        if (tick >= m.end) break;
        m.seconds += double(tick - from) * perBeat / division / 1e6;
        from = tick;
        perBeat = micros;
    }
    m.seconds += double(m.end - from) * perBeat / division / 1e6;
    return m;
}

// Each piece restarts from its first tick when it ends, so both ends of
// the file must be tight, and no note may hang over the seam.
TEST(DataGenMusic, EachPieceIsACleanGeneralMidiLoop) {
    struct Piece {
        const char* file;
        datagen::Score (*compose)();
        bool drums;
    };
    for (const Piece& piece : {Piece{"music/title.bgm", datagen::ComposeTitle, false},
                               Piece{"music/general.bgm", datagen::ComposeGeneral, true},
                               Piece{"music/love.bgm", datagen::ComposeLove, false}}) {
        SCOPED_TRACE(piece.file);
        const std::vector<uint8_t> file = ReadBytes(piece.file);
        const MidiFacts m = ReadMidi(file);
        ASSERT_EQ(m.error, "");
        EXPECT_TRUE(m.tempo);
        EXPECT_GE(m.seconds, 30.0);
        EXPECT_LE(m.seconds, 90.0);
        EXPECT_EQ(m.unmatched, 0);
        EXPECT_EQ(m.restruck, 0);
        EXPECT_LE(m.firstOn, uint32_t(m.ticksPerBeat / 2)) << "silence before the first note";
        EXPECT_LE(m.lastOff, m.end);
        EXPECT_LE(m.end - m.lastOff, uint32_t(m.ticksPerBeat)) << "silence after the last note";
        EXPECT_EQ(m.drums, piece.drums);
        EXPECT_EQ(m.offKit, 0);
        EXPECT_EQ(m.unannounced, 0);
        EXPECT_GE(m.programs.size(), 3u);
        EXPECT_TRUE(datagen::EncodeScore(piece.compose()) == file) << "the composer is not deterministic";
    }
}

}  // namespace
