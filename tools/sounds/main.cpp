// ostrel-sounds OUTPUT_DIR [--report]
//
// Synthesises the bundle's 16 alarm sounds and the click, levels them, fades their edges and writes them as
// MP3 files into OUTPUT_DIR. With --report it decodes each file again and prints its length and peak level.

#include "Encode.h"
#include "Sounds.h"

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "--report") != 0)) {
        std::fprintf(stderr, "usage: ostrel-sounds OUTPUT_DIR [--report]\n");
        return 2;
    }
    bool report = argc == 3;
    for (const sounds::Design& design : sounds::All()) {
        synth::Buffer sound = design.make();
        // The alarm sounds share one loudness; the click is a quiet tick.
        if (design.alarm)
            synth::Level(sound, -16.0, -1.5);
        else
            synth::Level(sound, -26.0, -10.0);
        synth::FadeEdges(sound, 0.01);
        std::string path = std::string(argv[1]) + "/" + design.file;
        sounds::WriteMp3(sound, path);
        if (report) {
            sounds::Decoded decoded = sounds::DecodeMp3(path);
            std::printf("%-18s %6.3f s  peak %6.1f dBFS%s\n", design.file.c_str(), decoded.seconds, decoded.peakDb,
                decoded.ok ? "" : "  (not decodable)");
        }
    }
    return 0;
}
