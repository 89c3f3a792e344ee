/*
 * Parses a block of vector sprite data into a VectorData. One reader moves through the block from
 * front to back: the shared JPEG tables, then the items, then the frames with their placed
 * objects, and the masks last. Nothing is looked up by offset, so every field has to be consumed
 * in its stored order, even when its value is dropped. Counts and indices are checked as they are
 * read, since later ones are judged against what came before. A failed check throws, and the entry
 * point turns that into the error text it returns.
 */
#include "engine/gfx/sprites/vector_sprite.h"

#include "engine/gfx/images/image_loader.h"

#include <cstring>
#include <stdexcept>

namespace vornak {

namespace {

constexpr float kTwentieth = 0.05f;

// Thrown by the reader's checks and caught in VectorData_Read, so it does not leave this code.
struct BlockError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Little-endian words of the block, every read checked against its end.
class BlockReader {
  public:
    explicit BlockReader(std::span<const uint8_t> block) : m_block(block) {}

    uint32_t U32(const char* what) {
        Need(4, what);
        const uint8_t* p = m_block.data() + m_at;
        m_at += 4;
        // Put together byte by byte, so neither the block's alignment nor the machine's byte order
        // matters.
        return uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24;
    }
    int32_t I32(const char* what) { return static_cast<int32_t>(U32(what)); }
    float F32(const char* what) {
        const uint32_t bits = U32(what);
        float value;
        // Copies the bits as they are, so NaN and infinity can come out of a block and reach the
        // callers.
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }
    /// A count of elements of at least `wordsEach` words each, no more than the block still holds.
    size_t Count(const char* what, uint64_t wordsEach) {
        const uint32_t count = U32(what);
        // Checked before anything is allocated, so a damaged count cannot ask for more elements
        // than the block could hold. A count of 1000 points at two words each needs 8000 bytes
        // still unread. The product is taken in 64 bits, where it cannot wrap.
        if (wordsEach > 0 && uint64_t{count} * wordsEach * 4 > m_block.size() - m_at)
            Fail(what, "is larger than the block");
        return count;
    }
    /// Skips `bytes` raised to a multiple of 4.
    std::span<const uint8_t> Bytes(uint64_t bytes, const char* what) {
        // Five bytes take up eight, but the span returned has five. The padding must be present
        // too, even at the end of the block. The span is a view and stays valid only as long as
        // the block.
        const uint64_t padded = (bytes + 3) & ~uint64_t{3};
        if (padded > m_block.size() - m_at) Fail(what, "runs past the end of the block");
        const std::span<const uint8_t> out = m_block.subspan(m_at, static_cast<size_t>(bytes));
        m_at += static_cast<size_t>(padded);
        return out;
    }
    [[noreturn]] void Fail(const char* what, const char* why) const {
        // The offset is the reader's present position: the start of a read that did not fit, or
        // just past a value that was read and then refused.
        throw BlockError(std::string("vector data, offset ") + std::to_string(m_at) + ": " + what + " " +
                         why);
    }

  private:
    void Need(size_t bytes, const char* what) const {
        // The position never passes the end of the block, so the subtraction cannot wrap.
        if (bytes > m_block.size() - m_at) Fail(what, "runs past the end of the block");
    }

    std::span<const uint8_t> m_block;
    size_t m_at = 0;
};

/// Nine floats of which the first six are kept: m0 row 0 column 0, m1 row 1 column 0, m2 the
/// x translation, m3 row 0 column 1, m4 row 1 column 1, m5 the y translation.
VectorMatrix ReadMatrix(BlockReader& r) {
    float v[9];
    // All nine are read although three are dropped; otherwise the next field would start twelve
    // bytes early.
    for (float& f : v)
        f = r.F32("matrix");
    VectorMatrix out;
    out.m[0][0] = v[0];
    out.m[1][0] = v[1];
    out.m[3][0] = v[2];
    out.m[0][1] = v[3];
    out.m[1][1] = v[4];
    out.m[3][1] = v[5];
    return out;
}

VectorBounds ReadBounds(BlockReader& r) {
    VectorBounds b;
    // Stored as left, right, top, bottom, in twentieths; the result is in pixels.
    b.left = r.F32("bounds") * kTwentieth;
    b.right = r.F32("bounds") * kTwentieth;
    b.top = r.F32("bounds") * kTwentieth;
    b.bottom = r.F32("bounds") * kTwentieth;
    return b;
}

// Points stay in the units of the block, unlike bounds. The caller must have checked the count,
// because the array is allocated before the first read.
std::vector<VectorPoint> ReadPoints(BlockReader& r, size_t count) {
    std::vector<VectorPoint> points(count);
    for (VectorPoint& p : points) {
        p.x = r.F32("point");
        p.y = r.F32("point");
    }
    return points;
}

/// Differs from the script: an index naming no point refuses the block (there it read past the
/// tables). Index tuples stored a word each and kept as 16 bits; each must name one of `limit` points.
template <size_t N>
std::vector<std::array<uint16_t, N>> ReadIndices(BlockReader& r, size_t count, size_t limit,
                                                 const char* what) {
    std::vector<std::array<uint16_t, N>> out(count);
    for (std::array<uint16_t, N>& tuple : out) {
        for (uint16_t& index : tuple) {
            index = static_cast<uint16_t>(r.U32(what));
            if (index >= limit) r.Fail(what, "names a point the subshape does not have");
        }
    }
    return out;
}

// The kind decides how many words follow. An unknown kind takes only its own word and leaves the
// fill with its defaults.
FillStyle ReadFill(BlockReader& r, int32_t version, const std::vector<VectorItem>& items) {
    FillStyle fill;
    const int32_t kind = r.I32("fill style kind");
    if (kind == 1) {
        fill.kind = FillKind::Solid;
        fill.colour = r.U32("fill colour");
    } else if (kind == 2) {
        fill.kind = FillKind::Gradient;
        fill.gradientKind = r.I32("gradient kind");
        // Blocks from version 8 on have one more word here, and reading it for older ones would
        // shift everything after it.
        if (version >= 8) fill.entryIndex = r.I32("gradient entry");
        fill.matrix = ReadMatrix(r);
        fill.stops.resize(r.Count("gradient stop count", 2));
        for (GradientStop& stop : fill.stops) {
            stop.ratio = r.I32("gradient stop");
            stop.colour = r.U32("gradient stop");
        }
    } else if (kind == 3) {
        fill.kind = FillKind::Bitmap;
        fill.bitmapFillKind = r.I32("bitmap fill kind");
        fill.bitmapId = r.I32("bitmap fill id");
        fill.matrix = ReadMatrix(r);
        // Only the items read so far are searched, so a bitmap must come before the shape that
        // uses it. With duplicate ids the first one wins. The index is kept rather than a pointer
        // because the item list is still growing.
        for (size_t i = 0; i < items.size(); ++i) {
            if (items[i].id == fill.bitmapId) {
                fill.bitmapItem = static_cast<int32_t>(i);
                break;
            }
        }
    }
    return fill;
}

/// Differs from the script: a style index naming nothing refuses the block. A style index: -1 for
/// none, else one of `count` styles.
int16_t StyleIndex(BlockReader& r, size_t count, const char* what) {
    const int32_t index = r.I32(what);
    // A group without styles accepts only -1. The sign is tested before the cast, so a negative
    // index is not compared as a huge unsigned one.
    if (index < -1 || (index >= 0 && static_cast<size_t>(index) >= count))
        r.Fail(what, "names no style of its group");
    return static_cast<int16_t>(index);
}

// All the counts come first and the arrays follow in an order of their own. The group's fills and
// lines must already be loaded, because the style indices are checked against them.
Subshape ReadSubshape(BlockReader& r, int32_t version, const StyleGroup& group) {
    Subshape s;
    s.firstIndex = r.I32("subshape");
    s.fillStyle = StyleIndex(r, group.fills.size(), "fill style index");
    s.lineStyle = StyleIndex(r, group.lines.size(), "line style index");
    // Each declarator is finished before the next begins, so the counts are read in stored order.
    // As arguments of a single call they would have no fixed order.
    const size_t points = r.Count("point count", 2), edges = r.Count("edge count", 2);
    const size_t triangles = r.Count("triangle count", 3), linePoints = r.Count("line point count", 2);
    const size_t lineTriangles = r.Count("line triangle count", 3);
    size_t fillFringeEdges = 0, fillFringeVectors = 0, lineFringeEdges = 0, lineFringeVectors = 0;
    // Older blocks do not store these counts; at zero, the reads below take nothing from the block
    // and leave the arrays empty.
    if (version >= 5) {
        fillFringeEdges = r.Count("fill fringe edge count", 2);
        fillFringeVectors = r.Count("fill fringe vector count", 2);
    }
    if (version >= 6) {
        lineFringeEdges = r.Count("line fringe edge count", 2);
        lineFringeVectors = r.Count("line fringe vector count", 2);
    }
    s.points = ReadPoints(r, points);
    // Edge pairs are not drawn: any value is kept.
    s.edges = ReadIndices<2>(r, edges, 0x10000, "edge");
    s.triangles = ReadIndices<3>(r, triangles, points, "triangle");
    s.linePoints = ReadPoints(r, linePoints);
    s.lineTriangles = ReadIndices<3>(r, lineTriangles, linePoints, "line triangle");
    // A fringe edge names a point and its outer twin, made from the fringe vector of that point.
    s.fillFringeEdges =
        ReadIndices<2>(r, fillFringeEdges, std::min(points, fillFringeVectors), "fill fringe edge");
    // The vectors follow the edges that refer to them, so the edges could be checked only against
    // their count.
    s.fillFringeVectors = ReadPoints(r, fillFringeVectors);
    s.lineFringeEdges =
        ReadIndices<2>(r, lineFringeEdges, std::min(linePoints, lineFringeVectors), "line fringe edge");
    s.lineFringeVectors = ReadPoints(r, lineFringeVectors);
    return s;
}

void ReadShape(BlockReader& r, int32_t version, const std::vector<VectorItem>& items, VectorItem& item) {
    for (int32_t& word : item.kept)
        word = r.I32("shape");
    // Three words is the least a group can take, its three counts. The eight for a subshape are
    // its first index, two style indices and five counts.
    item.groups.resize(r.Count("style group count", 3));
    for (StyleGroup& group : item.groups) {
        const size_t fills = r.Count("fill count", 1), lines = r.Count("line count", 1);
        const size_t subshapes = r.Count("subshape count", 8);
        // Styles are read before subshapes, both because the block stores them so and because
        // StyleIndex needs the final sizes.
        for (size_t i = 0; i < fills; ++i)
            group.fills.push_back(ReadFill(r, version, items));
        group.lines.resize(lines);
        for (uint32_t& colour : group.lines)
            colour = r.U32("line colour");
        for (size_t i = 0; i < subshapes; ++i)
            group.subshapes.push_back(ReadSubshape(r, version, group));
    }
}

/// A JPEG stream that leaves its tables to the block's shared ones: the tables (without their
/// end marker) followed by the image (without its start marker), as one stream.
std::vector<uint8_t> WithSharedTables(std::span<const uint8_t> tables, std::span<const uint8_t> image) {
    // Cuts two bytes from each side of the joint, so 600 bytes of tables and 5000 of image give
    // 5596. Both inputs must have passed IsJpegStream, which guarantees that those bytes exist and
    // are the markers.
    std::vector<uint8_t> joined(tables.begin(), tables.end() - 2);
    joined.insert(joined.end(), image.begin() + 2, image.end());
    return joined;
}

bool IsJpegStream(std::span<const uint8_t> bytes) {
    // Four bytes are the least that hold a start and an end marker without overlap; shorter or
    // empty data is refused before it is indexed.
    return bytes.size() >= 4 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[bytes.size() - 2] == 0xFF &&
           bytes[bytes.size() - 1] == 0xD9;
}

void ReadBitmapItem(BlockReader& r, int32_t version, std::span<const uint8_t> jpegTables, VectorItem& item) {
    item.bitmapFormat = r.I32("bitmap format");
    item.bitmapWidth = r.I32("bitmap width");
    item.bitmapHeight = r.I32("bitmap height");
    // From version 8 on the item holds only a texture-page entry, with no sizes or image bytes
    // after it.
    if (version >= 8) {
        item.entryIndex = r.I32("bitmap entry");
        return;
    }
    // Summed in 64 bits, so three large sizes cannot wrap into a small one that would pass the
    // check.
    const uint64_t a = r.U32("bitmap data size"), b = r.U32("bitmap data size"),
                   c = r.U32("bitmap data size");
    // All three parts are consumed to reach the next item, but only the first is decoded.
    const std::span<const uint8_t> data = r.Bytes(a + b + c, "bitmap data");
    const std::span<const uint8_t> image = data.first(static_cast<size_t>(a));
    // Data in a format no decoder here knows stays undecoded: its fills draw nothing.
    const ImageFormat format = Image_DetectFormat(image);
    if (format == ImageFormat::Unknown) return;
    std::string error;
    // Tables and image are joined only when both are complete streams; otherwise the image is
    // decoded by itself.
    if (format == ImageFormat::Jpeg && IsJpegStream(jpegTables) && IsJpegStream(image)) {
        error = Image_Decode(WithSharedTables(jpegTables, image), item.image);
    } else {
        error = Image_Decode(image, item.image);
    }
    // Unlike an unknown format, an image of a known format that fails to decode refuses the whole
    // block.
    if (!error.empty()) r.Fail("bitmap data", error.c_str());
}

void ReadFrames(BlockReader& r, size_t itemCount, VectorData& out) {
    out.keptWord = r.I32("frame list");
    // Five words is the least a frame takes: its object count and four bounds.
    const size_t frames = r.Count("frame count", 5);
    out.bounds = ReadBounds(r);
    const size_t masks = r.Count("mask count", 1);
    out.maskWidth = r.I32("mask width");
    out.maskHeight = r.I32("mask height");
    out.frames.resize(frames);
    for (VectorFrame& frame : out.frames) {
        // An object is exactly 25 words: 4 for its numbers, 8 for colours, 4 for bounds and 9 for
        // the matrix.
        frame.objects.resize(r.Count("object count", 25));
        frame.bounds = ReadBounds(r);
        for (PlacedObject& object : frame.objects) {
            object.kept = r.I32("placed object");
            object.item = r.I32("placed object item");
            // Differs from the script: an item index naming nothing refuses the block.
            if (object.item < 0 || static_cast<size_t>(object.item) >= itemCount)
                r.Fail("placed object item", "names no item");
            object.depth = r.I32("placed object depth");
            object.clipDepth = r.I32("placed object clip depth");
            // Stored blue, green, red, alpha; kept red, green, blue, alpha.
            for (int i : {2, 1, 0, 3})
                object.multiplier[i] = r.I32("colour multiplier");
            for (int i : {2, 1, 0, 3})
                object.addend[i] = r.I32("colour addend");
            object.fringeAddend = {0, object.addend[1], object.addend[2], object.addend[3]};
            object.bounds = ReadBounds(r);
            object.transform = ReadMatrix(r);
        }
    }
    if (masks > 0 &&
        (out.maskWidth <= 0 || out.maskHeight <= 0 ||
         !Image_SizeAllowed(static_cast<uint64_t>(out.maskWidth), static_cast<uint64_t>(out.maskHeight))))
        r.Fail("mask size", "is not a size a mask can have");
    // Formed only after the size check, which applies when there are masks; without any, the
    // stored width and height are kept as read.
    const size_t maskBytes =
        masks > 0 ? static_cast<size_t>(out.maskWidth) * static_cast<size_t>(out.maskHeight) : 0;
    out.masks.resize(masks);
    for (std::vector<uint8_t>& mask : out.masks) {
        const uint32_t size = r.U32("mask byte count");
        const std::span<const uint8_t> bytes = r.Bytes(size, "mask");
        // Differs from the script: a mask smaller than width x height refuses the block.
        if (bytes.size() < maskBytes) r.Fail("mask", "is smaller than its width and height");
        // One byte per pixel is kept: a 3 x 5 mask keeps 15 bytes, and whatever is stored beyond
        // them is dropped.
        mask.assign(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(maskBytes));
    }
}

} // namespace

std::string VectorData_Read(std::span<const uint8_t> block, VectorData* out) {
    *out = VectorData{};
    BlockReader r(block);
    try {
        const uint32_t header = r.U32("header");
        uint32_t tables = header;
        // The top bit tells the two layouts apart. A header of 0x80000010 means a version word
        // follows and the tables take 16 bytes; a header of 16 means the same tables with no
        // version word, and the version keeps its default.
        if ((header & 0x80000000u) != 0) {
            tables = header & 0x7FFFFFFFu;
            out->version = r.I32("version");
        }
        const std::span<const uint8_t> jpegTables = r.Bytes(tables, "JPEG tables");
        const size_t items = r.Count("item count", 2);
        out->items.reserve(items);
        for (size_t i = 0; i < items; ++i) {
            VectorItem item;
            item.storedKind = r.I32("item kind");
            item.id = r.I32("item id");
            if (item.storedKind == 1) {
                item.kind = VectorItemKind::Shape;
                ReadShape(r, out->version, out->items, item);
            } else if (item.storedKind == 2) {
                item.kind = VectorItemKind::Bitmap;
                ReadBitmapItem(r, out->version, jpegTables, item);
            }
            // Items of unknown kind are added as well, since placed objects refer to items by
            // position. Adding each one only after it is read means a shape can find just the
            // items before it.
            out->items.push_back(std::move(item));
        }
        ReadFrames(r, out->items.size(), *out);
    } catch (const BlockError& error) {
        // The output may be partly filled at this point, so the caller must discard it when a text
        // is returned. Only BlockError is caught; a failed allocation passes through.
        return error.what();
    }
    return {};
}

} // namespace vornak
