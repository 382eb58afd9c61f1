// Writes every synthesised clip as a .wav file into a folder, so the sounds can be listened to and
// measured. Usage: synth_export <folder>   ("fallingDrop/2" becomes fallingDrop_2.wav).

#include "platform/synth/Synth.h"
#include "platform/synth/WavFile.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

// Creates the output folder if needed, then takes each clip from SynthesizeAll, encodes it in
// memory and writes it out in one go, printing a line with its channels and length. The first file
// that can't be written ends the run with 1, leaving the earlier ones in place.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <output folder>\n", argv[0]);
        return 2;
    }
    std::filesystem::path folder(argv[1]);
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "cannot create %s: %s\n", folder.string().c_str(), error.message().c_str());
        return 1;
    }
    for (const qf::SynthClip& clip : qf::SynthesizeAll()) {
        std::string fileName = clip.name;
        for (char& c : fileName) {
            // A slash would be taken as a subfolder, which nobody has created.
            if (c == '/') {
                c = '_';
            }
        }
        std::filesystem::path path = folder / (fileName + ".wav");
        std::vector<std::uint8_t> bytes = qf::EncodeWav(clip);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Tested after close, because buffered bytes may reach the disk only then and fail there.
        if (!out) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%-26s %d ch %7.3f s%s\n", clip.name.c_str(), clip.channels, clip.Seconds(),
                    clip.loop ? "  loop" : "");
    }
    return 0;
}
