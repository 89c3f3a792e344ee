// ogg-writer: writes a synthesised sine tone as an Ogg Vorbis file, for test fixtures and the
// demo's sounds (the project commits no Ogg files).
//   ogg-writer <out.ogg> <channels> <rate> <frames> <hertz> [<percent of the bytes kept>]
// A percent below 100 cuts the stream short, as a download or copy stopped mid-way would.
#include "engine/io/files/atomic_write.h"
#include "tools/ogg/ogg_writer.h"
#include "tools/ogg/sine_tone.h"

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace {

template <typename Number> bool Parse(const char* text, Number& value) {
    const std::string_view view(text);
    const auto [end, error] = std::from_chars(view.data(), view.data() + view.size(), value);
    return error == std::errc{} && end == view.data() + view.size();
}

} // namespace

int main(int argc, char** argv) {
    int32_t channels = 0, rate = 0, frames = 0, percent = 100;
    double hertz = 0;
    if ((argc != 6 && argc != 7) || !Parse(argv[2], channels) || !Parse(argv[3], rate) ||
        !Parse(argv[4], frames) || !Parse(argv[5], hertz) || (argc == 7 && !Parse(argv[6], percent)) ||
        channels <= 0 || rate <= 0 || frames < 0 || percent < 0 || percent > 100) {
        std::fprintf(stderr,
                     "usage: %s <out.ogg> <channels> <rate> <frames> <hertz> [<percent kept 0..100>]\n",
                     argv[0]);
        return 2;
    }
    const std::optional<std::vector<uint8_t>> encoded = vornak::OggWriter_Encode(
        vornak::SineTone(channels, rate, frames, hertz), {.channels = channels, .rate = rate});
    if (!encoded) {
        std::fprintf(stderr, "%s: the Vorbis encoder refuses %d channels at %d Hz\n", argv[0], channels,
                     rate);
        return 1;
    }
    const size_t kept = encoded->size() * static_cast<size_t>(percent) / 100;
    if (!vornak::AtomicWrite_File(argv[1], encoded->data(), kept)) {
        std::fprintf(stderr, "%s: cannot write %s: %s\n", argv[0], argv[1], std::strerror(errno));
        return 1;
    }
    return 0;
}
