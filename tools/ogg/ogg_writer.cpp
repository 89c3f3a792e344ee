/*
 * Feeds interleaved samples through libvorbis in chunks and gathers the resulting Ogg pages in one
 * byte vector. The three header packets come first, then audio as blocks become ready, then an end
 * marker that pushes out what the encoder still holds. Encoder owns the library state, so each
 * return path releases it.
 */
#include "tools/ogg/ogg_writer.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace vornak {

namespace {

/// The encoder's state, released in reverse order of set-up.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set once dsp, block and stream are initialised. The destructor relies on it to leave them
    // alone when the encoder has refused the format.
    bool analysing = false;
    std::vector<uint8_t> out;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    void Append(const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    }
    /// Every block the analysis has ready goes out as packets, pages as they fill.
    void Drain() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            // No packet is asked for here because the bitrate manager below hands out the packets.
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0)
                    Append(page);
            }
        }
    }
    // Forces out pages that are not yet full, which Drain leaves waiting in the stream.
    void Flush() {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0)
            Append(page);
    }
};

constexpr size_t kChunkFrames = 4096;

} // namespace

std::optional<std::vector<uint8_t>> OggWriter_Encode(std::span<const float> interleaved,
                                                     const OggWriterFormat& format) {
    Encoder e;
    // The channel count is checked first, as it is also the divisor for the frame count below.
    if (format.channels <= 0 ||
        vorbis_encode_init_vbr(&e.info, format.channels, format.rate, format.quality) != 0)
        return std::nullopt;
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, format.serial);
    e.analysing = true;
    ogg_packet header, commentPacket, codebook;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentPacket, &codebook);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentPacket);
    ogg_stream_packetin(&e.stream, &codebook);
    // Vorbis audio must begin on a fresh page, so the headers are flushed before any samples go
    // in.
    e.Flush();

    const auto channels = static_cast<size_t>(format.channels);
    // Samples that do not fill a last frame are dropped: 7 samples in 2 channels make 3 frames.
    const size_t frames = interleaved.size() / channels;
    for (size_t at = 0; at < frames;) {
        const size_t count = std::min(kChunkFrames, frames - at);
        // The library lends one buffer per channel, so the samples are split by channel while
        // copying.
        float** planes = vorbis_analysis_buffer(&e.dsp, static_cast<int>(count));
        for (size_t f = 0; f < count; ++f)
            for (size_t c = 0; c < channels; ++c)
                planes[c][f] = interleaved[(at + f) * channels + c];
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(count));
        e.Drain();
        at += count;
    }
    vorbis_analysis_wrote(&e.dsp, 0); // the end of the stream
    e.Drain();
    e.Flush();
    // A member is not moved implicitly on return, so the move avoids copying the whole stream.
    return std::move(e.out);
}

} // namespace vornak
