// The title picture through our loader, against libjpeg on its own doing
// what djpeg does in process: open the file, decode with the same default
// settings row by row, drop the rows. The difference is what the loader
// adds: reading the file into memory, the checks and the conversion into
// the surface's depth.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <jpeglib.h>

#include "platform/error.h"
#include "platform/picture.h"
#include "sampling.h"

namespace {

// KANARIE_BENCH_JPEG names the picture; by default the title picture the
// build lays beside the program, bin/ being the sibling of tools/.
std::string PicturePath() {
    if (const char* p = std::getenv("KANARIE_BENCH_JPEG"); p && *p) return p;
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return "EVENT/start.eve";
    return (exe.parent_path().parent_path() / "bin" / "EVENT" / "start.eve").string();
}

// libjpeg's default error handler exits the process: fine here, a picture
// that djpeg cannot read is no benchmark.
void DecodeLikeDjpeg(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return;
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, f);
    jpeg_read_header(&cinfo, TRUE);
    jpeg_start_decompress(&cinfo);
    std::vector<JSAMPLE> row(size_t(cinfo.output_width) * cinfo.output_components);
    JSAMPROW rows[1] = {row.data()};
    while (cinfo.output_scanline < cinfo.output_height) jpeg_read_scanlines(&cinfo, rows, 1);
    benchmark::DoNotOptimize(row.data());
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(f);
}

void BM_LoadJpegVsLibjpeg(benchmark::State& state) {
    const std::string path = PicturePath();
    if (!std::filesystem::is_regular_file(path)) {
        state.SkipWithError(("no picture at " + path).c_str());
        return;
    }
    platform::Surface picture(32);
    try {
        platform::LoadJpegFile(path, picture);
    } catch (const platform::Error& e) {
        state.SkipWithError(e.what());
        return;
    }
    bench::Series load, bare;
    bench::RunPaired(
        state, [&] { platform::LoadJpegFile(path, picture); }, [&] { DecodeLikeDjpeg(path); }, load, bare);
    bench::Report(state, "load", load, "libjpeg", bare);
    state.counters["width"] = picture.Width();
    state.counters["height"] = picture.Height();
}
BENCHMARK(BM_LoadJpegVsLibjpeg)->MinTime(1.0)->Repetitions(3)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
