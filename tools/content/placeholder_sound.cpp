#include "tools/content/placeholder_sound.h"

#include <vorbis/vorbisenc.h>

#include <cmath>
#include <numbers>

namespace vornak::content {

namespace {

constexpr int32_t kRate = 22050;

std::vector<float> Samples(int32_t seed, SoundKind kind) {
    const double seconds = kind == SoundKind::Music ? 3.0 : 0.15;
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    // Whole cycles per loop keep a music loop seamless.
    const double base = 110.0 * std::pow(2.0, (seed % 24) / 12.0);
    const double tone = kind == SoundKind::Music ? std::round(base * seconds) / seconds : base * 4;
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = static_cast<double>(i) / kRate;
        const double fade = kind == SoundKind::Effect ? 1.0 - t / seconds : 1.0;
        double v = std::sin(2 * std::numbers::pi * tone * t);
        if (kind == SoundKind::Music) v = 0.6 * v + 0.4 * std::sin(2 * std::numbers::pi * tone * 1.5 * t);
        out[i] = static_cast<float>(0.3 * fade * v);
    }
    return out;
}

/// The encoder's state, released in reverse order of set-up.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        ogg_stream_clear(&stream);
        vorbis_block_clear(&block);
        vorbis_dsp_clear(&dsp);
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

} // namespace

std::vector<uint8_t> PlaceholderSound(int32_t seed, SoundKind kind) {
    const std::vector<float> samples = Samples(seed, kind);
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, kRate, 0.0f) != 0)
        throw ManifestError("the Vorbis encoder refuses mono at 22050 Hz");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, seed + 1);
    std::vector<uint8_t> out;
    ogg_packet header, commentPacket, codebook;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentPacket);
    ogg_stream_packetin(&e.stream, &codebook);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page) != 0)
        Append(out, page);

    constexpr size_t kChunk = 4096;
    for (size_t at = 0;;) {
        const size_t n = std::min(kChunk, samples.size() - at);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
            std::copy(samples.begin() + static_cast<std::ptrdiff_t>(at),
                      samples.begin() + static_cast<std::ptrdiff_t>(at + n), buffer[0]);
        }
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n)); // 0 marks the end of the stream
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet) == 1) {
                ogg_stream_packetin(&e.stream, &packet);
                while (ogg_stream_pageout(&e.stream, &page) != 0)
                    Append(out, page);
            }
        }
        if (n == 0) break;
        at += n;
    }
    while (ogg_stream_flush(&e.stream, &page) != 0)
        Append(out, page);
    return out;
}

} // namespace vornak::content
