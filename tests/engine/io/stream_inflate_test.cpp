/*
 * Checks zlib decompression between CStream objects. ZDecompressStream reads a block from the
 * source and returns a new stream holding the result, or null on failure; ZInflateStream writes
 * into a given output stream and returns a zlib code. The fixture compresses one fixed sample, and
 * the tests wrap, cut or damage those bytes before feeding them in. Stream positions matter
 * throughout: the source's decides where the length word is read, and a failed inflate must put
 * the output's back.
 */
#include "engine/io/encoding/stream_inflate.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

namespace vornak {
namespace {

using InflateBytes = std::vector<std::uint8_t>;

/// Larger than several inflate blocks, compressible, and not periodic within a block.
InflateBytes SampleData() {
    InflateBytes data(100000);
    std::uint32_t x = 12345;
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The fixed seed gives the same data in every run. Bits 16 and up are used because the low
        // bits of such a generator repeat after short periods.
        x = x * 1103515245u + 12345u;
        data[i] = static_cast<std::uint8_t>((x >> 16) % 7 + 'a');
    }
    return data;
}

InflateBytes Compress(const InflateBytes& data) {
    // Starts as the worst-case size and is lowered by compress to the number of bytes used.
    uLongf size = compressBound(static_cast<uLong>(data.size()));
    InflateBytes out(size);
    EXPECT_EQ(compress(out.data(), &size, data.data(), static_cast<uLong>(data.size())), Z_OK);
    out.resize(size);
    return out;
}

// Length() is the position, so this takes what has been written so far; Whole takes the complete
// buffer, as needed for a result that is rewound to 0.
InflateBytes InflatedContents(const CStream& s) {
    return InflateBytes(s.Data(), s.Data() + s.Length());
}
InflateBytes Whole(const CStream& s) {
    return InflateBytes(s.Data(), s.Data() + s.Capacity());
}

/// A block as the readers find it: a 32-bit length, then the compressed bytes.
void WriteBlock(CStream& s, const InflateBytes& compressed) {
    s.WriteInt32(static_cast<std::int32_t>(compressed.size()));
    s.WriteBytes(compressed.data(), static_cast<std::int64_t>(compressed.size()));
}

class ZDecompress : public ::testing::Test {
  protected:
    // Must stay declared before m_compressed, which is built from it, because members are
    // initialised in declaration order.
    const InflateBytes m_data = SampleData();
    const InflateBytes m_compressed = Compress(m_data);
};

TEST_F(ZDecompress, LengthPrefixedBlockInflatesAndSourceMovesPastIt) {
    CStream source;
    source.WriteInt32(77);
    WriteBlock(source, m_compressed);
    source.WriteInt32(88);
    source.Seek(4, 0);

    const auto result = ZDecompressStream(source);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->Length(), 0);
    EXPECT_EQ(result->Capacity(), static_cast<std::int64_t>(m_data.size()));
    EXPECT_EQ(Whole(*result), m_data);
    EXPECT_EQ(source.ReadInt32(), 88);
}

TEST_F(ZDecompress, WithoutALengthWordTheWholeBufferIsTheData) {
    CStream source;
    source.WriteBytes(m_compressed.data(), static_cast<std::int64_t>(m_compressed.size()));
    source.Seek(0, 2); // at the end: no length word to read

    const auto result = ZDecompressStream(source);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Whole(*result), m_data);
    EXPECT_EQ(source.Length(), source.Capacity());
}

TEST_F(ZDecompress, LengthWordZeroHandsTheWholeBufferFromItsFirstByte) {
    // With the data first and a zero word after it, inflating from the first byte succeeds.
    CStream source;
    source.WriteBytes(m_compressed.data(), static_cast<std::int64_t>(m_compressed.size()));
    source.WriteInt32(0);
    // Goes back to the zero word in the last four bytes. Those bytes also trail the zlib data when
    // the whole buffer is inflated, and do no harm there.
    source.Seek(-4, 2);
    const auto result = ZDecompressStream(source);
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(Whole(*result), m_data);
    EXPECT_EQ(source.Length(), source.Capacity());
}

TEST_F(ZDecompress, BadBlocksGiveNull) {
    const std::size_t half = m_compressed.size() / 2;
    InflateBytes corrupt = m_compressed;
    for (std::size_t i = half; i < half + 16; ++i)
        corrupt[i] ^= 0x5A;
    InflateBytes badChecksum = m_compressed;
    // The last byte belongs to the Adler-32 checksum that closes zlib data, so the deflate data
    // itself is still intact.
    badChecksum.back() ^= 1;

    struct Case {
        const char* name;
        std::int32_t length;
        InflateBytes bytes;
    };
    const Case cases[] = {
        {"truncated deflate data", static_cast<std::int32_t>(half),
         InflateBytes(m_compressed.begin(), m_compressed.begin() + half)},
        {"length beyond the source", static_cast<std::int32_t>(m_compressed.size() + 1), m_compressed},
        {"negative length", -1, m_compressed},
        {"corrupt middle", static_cast<std::int32_t>(corrupt.size()), corrupt},
        {"bad checksum", static_cast<std::int32_t>(badChecksum.size()), badChecksum},
        {"not zlib at all", 4, InflateBytes{'a', 'b', 'c', 'd'}},
    };
    for (const Case& c : cases) {
        CStream source;
        source.WriteInt32(c.length);
        source.WriteBytes(c.bytes.data(), static_cast<std::int64_t>(c.bytes.size()));
        source.Seek(0, 0);
        EXPECT_EQ(ZDecompressStream(source), nullptr) << c.name;
    }
}

TEST_F(ZDecompress, EmptySourceGivesNull) {
    CStream source;
    EXPECT_EQ(ZDecompressStream(source), nullptr);
}

TEST_F(ZDecompress, InflateAppendsAtTheOutputPosition) {
    CStream input;
    input.WriteBytes(m_compressed.data(), static_cast<std::int64_t>(m_compressed.size()));
    // Bytes after the end of the zlib data are tolerated: the result is still Z_OK.
    input.WriteBytes("trailing", 8);
    input.Seek(0, 0);
    CStream output;
    output.WriteBytes("ab", 2);
    ASSERT_EQ(ZInflateStream(input, output), Z_OK);
    InflateBytes expected = {'a', 'b'};
    expected.insert(expected.end(), m_data.begin(), m_data.end());
    EXPECT_EQ(InflatedContents(output), expected);
}

TEST_F(ZDecompress, FailedInflateLeavesTheOutputAsItWas) {
    CStream input;
    // Ten bytes off the end remove the four-byte checksum and the last part of the deflate data.
    input.WriteBytes(m_compressed.data(), static_cast<std::int64_t>(m_compressed.size() - 10));
    input.Seek(0, 0);
    CStream output;
    output.WriteBytes("keep", 4);
    EXPECT_EQ(ZInflateStream(input, output), Z_DATA_ERROR);
    // Output produced before the failure is taken back, so the position is at 4 again.
    EXPECT_EQ(InflatedContents(output), (InflateBytes{'k', 'e', 'e', 'p'}));
}

TEST_F(ZDecompress, OutputThatCannotGrowFailsWithTheFileError) {
    CStream input;
    input.WriteBytes(m_compressed.data(), static_cast<std::int64_t>(m_compressed.size()));
    input.Seek(0, 0);
    // The 100000 inflated bytes cannot fit here, and external storage cannot grow.
    InflateBytes storage(1000);
    CStream output = CStream::External(storage.data(), static_cast<std::int64_t>(storage.size()));
    EXPECT_EQ(ZInflateStream(input, output), Z_ERRNO);
    EXPECT_EQ(output.Length(), 0);
}

TEST_F(ZDecompress, PresetDictionaryIsADataError) {
    z_stream zs{};
    ASSERT_EQ(deflateInit(&zs, Z_DEFAULT_COMPRESSION), Z_OK);
    const InflateBytes dictionary = {'a', 'b', 'c', 'd', 'e', 'f', 'g'};
    ASSERT_EQ(deflateSetDictionary(&zs, dictionary.data(), static_cast<uInt>(dictionary.size())), Z_OK);
    // Asked after the dictionary is set, so the bound covers this stream as configured; with that
    // much room a single call with Z_FINISH completes the data.
    InflateBytes out(deflateBound(&zs, static_cast<uLong>(m_data.size())));
    zs.next_in = const_cast<Bytef*>(m_data.data());
    zs.avail_in = static_cast<uInt>(m_data.size());
    zs.next_out = out.data();
    zs.avail_out = static_cast<uInt>(out.size());
    ASSERT_EQ(deflate(&zs, Z_FINISH), Z_STREAM_END);
    out.resize(zs.total_out);
    deflateEnd(&zs);

    CStream input;
    input.WriteBytes(out.data(), static_cast<std::int64_t>(out.size()));
    input.Seek(0, 0);
    CStream output;
    // zlib's own inflate would ask for the dictionary with Z_NEED_DICT; ZInflateStream takes no
    // dictionary and reports a data error.
    EXPECT_EQ(ZInflateStream(input, output), Z_DATA_ERROR);
}

} // namespace
} // namespace vornak
