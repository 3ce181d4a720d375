/*
 * Encodes interleaved float samples to Ogg Vorbis in memory. OggEncode checks the arguments and
 * empties out on any failure. Encode sets up the libvorbis and libogg states in OGG_STATE, writes
 * the three header packets and feeds audio 1024 frames at a time. After each batch, Drain turns
 * finished blocks into packets and appends the full pages. OGG_STATE's flags mark which states
 * were initialised, so an early return clears only those.
 */
#include "ST/OggEncoder.h"

#include <vorbis/vorbisenc.h>

namespace {

// Keeps the libvorbis and libogg states together so every exit frees them.
struct OGG_STATE {
    vorbis_info vi;
    vorbis_comment vc;
    vorbis_dsp_state vd;
    vorbis_block vb;
    ogg_stream_state os;
    bool dsp = false, block = false, stream = false;

    OGG_STATE() {
        vorbis_info_init(&vi);
        vorbis_comment_init(&vc);
    }
    ~OGG_STATE() {
        if (stream) ogg_stream_clear(&os);
        if (block) vorbis_block_clear(&vb);
        if (dsp) vorbis_dsp_clear(&vd);
        vorbis_comment_clear(&vc);
        vorbis_info_clear(&vi);
    }
};

void AppendPage(const ogg_page& page, std::vector<uint8_t>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

// Moves every finished block through the encoder into pages.
int Drain(OGG_STATE& st, std::vector<uint8_t>& out) {
    while (vorbis_analysis_blockout(&st.vd, &st.vb) == 1) {
        // The null packet argument sends the block through bitrate management, which the next two
        // calls drain.
        if (vorbis_analysis(&st.vb, nullptr) != 0) return -1;
        if (vorbis_bitrate_addblock(&st.vb) != 0) return -1;
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&st.vd, &packet) == 1) {
            if (ogg_stream_packetin(&st.os, &packet) != 0) return -1;
            ogg_page page;
            // Only full pages come out here; the remainder waits for the final flush.
            while (ogg_stream_pageout(&st.os, &page) != 0)
                AppendPage(page, out);
        }
    }
    return 0;
}

int Encode(const float* samples, size_t frames, int channels, int rate, float quality,
           std::vector<uint8_t>& out) {
    OGG_STATE st;
    if (vorbis_encode_init_vbr(&st.vi, channels, rate, quality) != 0) return -1;
    if (vorbis_analysis_init(&st.vd, &st.vi) != 0) return -1;
    st.dsp = true;
    if (vorbis_block_init(&st.vd, &st.vb) != 0) return -1;
    st.block = true;
    // A fixed serial makes equal input give equal bytes.
    if (ogg_stream_init(&st.os, 0x4B56) != 0) return -1;
    st.stream = true;

    ogg_packet header, comments, codebooks;
    if (vorbis_analysis_headerout(&st.vd, &st.vc, &header, &comments, &codebooks) != 0) return -1;
    ogg_stream_packetin(&st.os, &header);
    ogg_stream_packetin(&st.os, &comments);
    ogg_stream_packetin(&st.os, &codebooks);
    // The audio must start on a fresh page.
    ogg_page page;
    // Flushing puts the headers on their own pages.
    while (ogg_stream_flush(&st.os, &page) != 0)
        AppendPage(page, out);

    const size_t step = 1024;
    // Example: 2500 frames are fed as 1024, 1024 and 452.
    for (size_t done = 0; done < frames; done += step) {
        size_t n = frames - done < step ? frames - done : step;
        float** buffer = vorbis_analysis_buffer(&st.vd, static_cast<int>(n));
        const float* src = samples + done * channels;
        for (size_t i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                buffer[c][i] = src[i * channels + c];
        vorbis_analysis_wrote(&st.vd, static_cast<int>(n));
        if (Drain(st, out) != 0) return -1;
    }
    // A zero count marks the end of the stream so the last blocks come out.
    vorbis_analysis_wrote(&st.vd, 0);
    if (Drain(st, out) != 0) return -1;
    // Writes the last, partly filled page.
    while (ogg_stream_flush(&st.os, &page) != 0)
        AppendPage(page, out);
    return 0;
}

} // namespace

int OggEncode(const float* samples, size_t frames, int channels, int rate, float quality,
              std::vector<uint8_t>& out) {
    out.clear();
    if (channels < 1 || channels > 8 || rate < 1000 || (frames > 0 && !samples)) return -1;
    if (Encode(samples, frames, channels, rate, quality, out) != 0) {
        // Drops any partial output.
        out.clear();
        return -1;
    }
    return 0;
}
