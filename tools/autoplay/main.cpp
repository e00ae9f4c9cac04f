// kanarie_autoplay: plays the whole story on the headless backend, clicking
// at every click wait at once, and leaves what a reader would have seen in a
// folder: the trace of every step, a picture of the game window at each
// click wait and a contact sheet of them all. It reads the data set beside
// its executable, as the player does.
//
// usage: kanarie_autoplay [--depth 16|24|32] OUTDIR
// Exit status 0 when the story ran to its end without an error, 1 when it
// reported one or a file could not be written, 2 for a bad command line or
// a folder that cannot be made or written.
#include <sys/resource.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "autoplay/contact_sheet.h"
#include "autoplay/player.h"
#include "autoplay/png_file.h"
#include "autoplay/rgb_image.h"
#include "autoplay/trace_file.h"
#include "platform/error.h"

namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

int Usage() {
    std::fprintf(stderr, "usage: kanarie_autoplay [--depth 16|24|32] OUTDIR\n");
    return 2;
}

std::string Numbered(const char* format, size_t n) {
    char s[32];
    std::snprintf(s, sizeof s, format, n);
    return s;
}

std::string PictureName(size_t wait) { return Numbered("wait-%03zu.png", wait + 1); }

// The wait numbers of each step, as the trace's waits column shows them.
std::vector<std::string> WaitsByStep(const autoplay::Player& player) {
    std::vector<std::string> column(player.Trace().size(), "-");
    for (size_t i = 0; i < player.Waits().size(); ++i) {
        const size_t step = player.Waits()[i].step;
        if (step >= column.size()) continue;  // the story stopped inside it
        const std::string n = Numbered("%03zu", i + 1);
        column[step] = column[step] == "-" ? n : column[step] + "," + n;
    }
    return column;
}

std::string Label(size_t wait, const autoplay::ClickWait& w) {
    const std::string where = w.scene == 0 ? std::string("ending") : "scene " + std::to_string(w.scene);
    return std::to_string(wait + 1) + "  " + where + "  page " + std::to_string(w.page);
}

std::string Minutes(uint32_t ms) {
    char s[32];
    std::snprintf(s, sizeof s, "%u min %02u s", ms / 60000, ms / 1000 % 60);
    return s;
}

double PeakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;  // KiB on Linux
}

}  // namespace

int main(int argc, char** argv) {
    const Clock::time_point started = Clock::now();
    int depth = 32;
    std::string outArg;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--depth" && i + 1 < argc) {
            depth = std::atoi(argv[++i]);
            if (depth != 16 && depth != 24 && depth != 32) return Usage();
        } else if (a.starts_with("-") || !outArg.empty()) {
            return Usage();
        } else {
            outArg = a;
        }
    }
    if (outArg.empty()) return Usage();

    // The folder, and the trace file opened at once: a folder that cannot
    // be written is said before a minute of story is played for nothing.
    const fs::path out = outArg;
    std::error_code ec;
    fs::create_directories(out, ec);
    if (ec) {
        std::fprintf(stderr, "kanarie_autoplay: cannot make %s: %s\n", out.c_str(), ec.message().c_str());
        return 2;
    }
    std::ofstream traceFile(out / "trace.txt");
    if (!traceFile) {
        std::fprintf(stderr, "kanarie_autoplay: cannot write %s: %s\n", (out / "trace.txt").c_str(),
                     std::strerror(errno));
        return 2;
    }
    // Pictures of an earlier, longer run would pass for this one's.
    for (const auto& entry : fs::directory_iterator(out, ec))
        if (entry.path().filename().string().starts_with("wait-") && entry.path().extension() == ".png")
            fs::remove(entry.path(), ec);

    std::vector<std::string> errors;
    std::vector<autoplay::SheetPicture> sheet;
    Clock::duration writing{};
    {
        autoplay::Player player(depth);
        player.onWait = [&](const platform::Surface& canvas, size_t wait) {
            const Clock::time_point t0 = Clock::now();
            try {
                // The fastest level: a quarter of the default's time for a sixth more bytes.
                autoplay::WritePng((out / PictureName(wait)).string(), canvas, 1);
            } catch (const std::runtime_error& e) {
                if (errors.empty()) errors.push_back(e.what());  // the first says it; the rest would repeat it
            }
            sheet.push_back({autoplay::Shrink(canvas, autoplay::kThumbWidth, autoplay::kThumbHeight), {}});
            writing += Clock::now() - t0;
        };
        try {
            player.Play();
        } catch (const std::exception& e) {
            errors.push_back(std::string("the story could not be played to its end: ") + e.what());
        }
        const Clock::duration played = Clock::now() - started - writing;

        const std::vector<std::string> waits = WaitsByStep(player);
        traceFile << autoplay::TraceHeader();
        for (size_t i = 0; i < player.Trace().size(); ++i)
            traceFile << autoplay::TraceLine(player.Trace()[i], player.Begin(), waits[i]);
        traceFile.close();
        if (!traceFile) errors.push_back("cannot write " + (out / "trace.txt").string());

        int pagesEnded = 0;
        for (size_t i = 0; i < sheet.size(); ++i) {
            sheet[i].label = Label(i, player.Waits()[i]);
            pagesEnded += player.Waits()[i].endsPage;
        }
        const Clock::time_point t0 = Clock::now();
        try {
            const std::string title = "カナリエ   " + std::to_string(sheet.size()) + " click waits, " +
                                      Minutes(player.VirtualMs()) + " of story with every click at once";
            autoplay::WritePng((out / "contact-sheet.png").string(), autoplay::ContactSheet(title, sheet), 9);
        } catch (const std::runtime_error& e) {
            errors.push_back(e.what());
        }
        writing += Clock::now() - t0;

        for (const auto& box : player.Boxes()) errors.push_back("the story said in a box: " + box.text);
        if (player.Stopped()) {
            const auto& last = player.Trace().back();
            errors.push_back("the story stopped at " + last.step + " in scene " + std::to_string(last.scene));
        }

        std::printf("virtual time: %.3f s (every click answered at once)\n", player.VirtualMs() / 1000.0);
        std::printf("steps:        %zu\n", player.Trace().size());
        std::printf("click waits:  %zu (%d of them ended a page)\n", player.Waits().size(), pagesEnded);
        std::printf("pictures:     %zu and the contact sheet, in %s\n", sheet.size(), out.c_str());
        std::printf("real time:    %.2f s (%.2f s playing, %.2f s making pictures)\n", Seconds(Clock::now() - started),
                    Seconds(played), Seconds(writing));
        std::printf("peak memory:  %.1f MiB resident\n", PeakResidentMiB());
        if (!player.Stopped() && !player.Waits().empty()) {
            const double ms = player.ResumeMs(int(player.Waits().size()));
            std::printf("resume:       %.0f ms to the last click wait (つづきから to its picture, by replay)\n", ms);
        }
    }
    for (const auto& e : errors) std::fprintf(stderr, "kanarie_autoplay: %s\n", e.c_str());
    return errors.empty() ? 0 : 1;
}
