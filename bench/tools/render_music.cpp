// Plays one piece once through the program's own music device (the same
// synthesizer, SoundFont and gain as the player) and exits when the piece
// has ended and its last notes have died away. With SDL's disk audio driver
// (SDL_AUDIODRIVER=disk, SDL_DISKAUDIOFILE=out.raw, SDL_DISKAUDIODELAY=1)
// the sound goes to a file of 32-bit float stereo frames, a block every
// millisecond instead of every 46: measure_loudness.sh reads its peak.
//
// usage: kanarie_render_music PIECE
#include <SDL.h>

#include <cstdio>

#include "platform/midi.h"
#include "platform/sdl/sdl_midi.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s PIECE\n", argv[0]);
        return 2;
    }
    if (SDL_Init(SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "render_music: %s\n", SDL_GetError());
        return 1;
    }
    int status = 0;
    {
        auto device = platform::CreateSdlMidiDevice();
        platform::MidiId id = 0;
        uint32_t length = 0;
        if (platform::MidiError e = device->Open("Sequencer", argv[1], id)) {
            std::fprintf(stderr, "render_music: %s: %s\n", argv[1], platform::MidiErrorText(e).c_str());
            status = 1;
        } else if (device->Length(id, length) != 0 || device->Play(id, 1) != 0) {
            std::fprintf(stderr, "render_music: %s: cannot play\n", argv[1]);
            status = 1;
        } else {
            // The end is posted from the audio thread; the disk driver runs
            // far ahead of real time, so a minute of music takes seconds.
            SDL_Event ev;
            bool ended = false;
            while (!ended && SDL_WaitEventTimeout(&ev, 120000) == 1) ended = ev.type == platform::SdlMidiEventType();
            if (!ended) {
                std::fprintf(stderr, "render_music: %s: no end within two minutes\n", argv[1]);
                status = 1;
            }
            // A few seconds more of sound carry the release of the last
            // notes and the reverb's tail into the file.
            SDL_Delay(300);
            std::printf("%s: %.1f s\n", argv[1], length / 1000.0);
        }
    }
    SDL_Quit();
    return status;
}
