#include "tests/engine/audio/ogg_image.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>

namespace vornak::test {

namespace {

struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    std::string out;

    void Append(const ogg_page& page) {
        out.append(reinterpret_cast<const char*>(page.header), static_cast<size_t>(page.header_len));
        out.append(reinterpret_cast<const char*>(page.body), static_cast<size_t>(page.body_len));
    }
    void Drain() {
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) != 0) {
                ogg_stream_packetin(&stream, &packet);
                ogg_page page;
                while (ogg_stream_pageout(&stream, &page) != 0)
                    Append(page);
            }
        }
    }
    void Flush() {
        ogg_page page;
        while (ogg_stream_flush(&stream, &page) != 0)
            Append(page);
    }
};

} // namespace

std::string OggTone(int32_t channels, int32_t rate, int32_t frames, float hertz) {
    Encoder e;
    vorbis_info_init(&e.info);
    if (vorbis_encode_init_vbr(&e.info, channels, rate, 0.4f) != 0) return {};
    vorbis_comment_init(&e.comment);
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 1);
    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &commentHeader);
    ogg_stream_packetin(&e.stream, &codeHeader);
    e.Flush();
    for (int32_t written = 0; written < frames;) {
        const int32_t count = std::min(frames - written, 1024);
        float** planes = vorbis_analysis_buffer(&e.dsp, count);
        for (int32_t f = 0; f < count; ++f) {
            const float value = 0.5f * std::sin(6.2831853f * hertz * static_cast<float>(written + f) / rate);
            for (int32_t c = 0; c < channels; ++c)
                planes[c][f] = value;
        }
        vorbis_analysis_wrote(&e.dsp, count);
        e.Drain();
        written += count;
    }
    vorbis_analysis_wrote(&e.dsp, 0);
    e.Drain();
    e.Flush();
    ogg_stream_clear(&e.stream);
    vorbis_block_clear(&e.block);
    vorbis_dsp_clear(&e.dsp);
    vorbis_comment_clear(&e.comment);
    vorbis_info_clear(&e.info);
    return e.out;
}

} // namespace vornak::test
