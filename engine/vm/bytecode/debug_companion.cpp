/*
 * Reads and writes the debug companion's chunked container. Loading first moves the bytes into the
 * result, then Index walks the chunks and follows file offsets through Reader, whose bounds checks
 * throw a Fault that DebugCompanion_Load turns into false and a message. Positions are copied out,
 * while sources stay pointers into the kept bytes. Writing goes the other way: it reserves zeroed
 * tables and size words, appends the records and patches the offsets in once they are known.
 */
#include "engine/vm/bytecode/debug_companion.h"

#include <cstring>
#include <stdexcept>

namespace vornak {
namespace {

// Packs the first character into the lowest byte, so "FORM" becomes 0x4D524F46, the value a
// little-endian read of those four bytes gives. The array bound of 5 admits only four-character
// literals.
constexpr uint32_t Tag(const char (&text)[5]) {
    return static_cast<uint32_t>(text[0]) | static_cast<uint32_t>(text[1]) << 8 |
           static_cast<uint32_t>(text[2]) << 16 | static_cast<uint32_t>(text[3]) << 24;
}
constexpr uint32_t kForm = Tag("FORM");
constexpr uint32_t kDebugInfo = Tag("DBGI");
constexpr uint32_t kSources = Tag("SCPT");
constexpr uint32_t kInstances = Tag("INST");

struct Fault : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// Bounds-checked reads of the whole file.
class Reader {
  public:
    explicit Reader(std::span<const uint8_t> bytes) : m_bytes(bytes) {}

    uint32_t U32(uint64_t at, const char* what) const {
        Require(at, 4, what);
        uint32_t value;
        std::memcpy(&value, m_bytes.data() + at, 4);
        return value;
    }
    void Require(uint64_t at, uint64_t length, const char* what) const {
        // The length is compared with the bytes left rather than added to the offset, so a large
        // offset cannot wrap around. With 12 bytes, offset 10 and length 4, 4 exceeds the 2 left
        // and the read throws.
        if (at > m_bytes.size() || length > m_bytes.size() - at)
            throw Fault(std::string(what) + " at offset " + std::to_string(at) +
                        " runs past the end of the file");
    }
    size_t Size() const { return m_bytes.size(); }
    const uint8_t* At(uint64_t at) const { return m_bytes.data() + at; }

  private:
    std::span<const uint8_t> m_bytes;
};

/// A chunk's table: its count and the offsets after it, each checked to lie in the body.
std::vector<uint32_t> TableOf(const Reader& file, uint64_t body, uint32_t bodySize, const char* what) {
    const uint32_t count = file.U32(body, what);
    // Computed in 64 bits and before the allocation, so a huge count neither wraps nor reserves
    // memory; 3 offsets need 16 bytes with the count word.
    if (uint64_t{count} * 4 + 4 > bodySize)
        throw Fault(std::string(what) + " count at offset " + std::to_string(body) + " exceeds its chunk");
    std::vector<uint32_t> offsets(count);
    for (uint32_t i = 0; i < count; ++i)
        offsets[i] = file.U32(body + 4 + uint64_t{i} * 4, what);
    return offsets;
}

std::vector<CodePosition> PositionsAt(const Reader& file, uint32_t at) {
    if (at == 0) return {};
    const uint32_t words = file.U32(at, "debug-info record");
    file.Require(uint64_t{at} + 4, uint64_t{words} * 4, "debug-info record");
    if (words % 2 != 0)
        throw Fault("debug-info record at offset " + std::to_string(at) + " has an odd word count");
    std::vector<CodePosition> positions(words / 2);
    // Copies the pairs as raw bytes, so CodePosition has to stay two 32-bit words with the code
    // offset first, the order DebugCompanion_Write uses.
    if (!positions.empty()) std::memcpy(positions.data(), file.At(uint64_t{at} + 4), uint64_t{words} * 4);
    return positions;
}

const char* SourceAt(const Reader& file, uint32_t at) {
    if (at == 0) return nullptr;
    const uint32_t text = file.U32(at, "source reference");
    if (text < 4) throw Fault("source reference at offset " + std::to_string(at) + " points before the file");
    const uint32_t length = file.U32(uint64_t{text} - 4, "source text");
    file.Require(text, uint64_t{length} + 1, "source text");
    const char* chars = reinterpret_cast<const char*>(file.At(text));
    // The result carries no length, so the text's first NUL must sit exactly where the length word
    // says it ends.
    if (chars[length] != '\0' || std::memchr(chars, '\0', length) != nullptr)
        throw Fault("source text at offset " + std::to_string(text) + " does not end at its length");
    return chars;
}

void Index(const Reader& file, DebugCompanion* out) {
    if (file.U32(0, "container") != kForm) throw Fault("container at offset 0 does not start with FORM");
    if (uint64_t{file.U32(4, "container length")} + 8 != file.Size())
        throw Fault("container length at offset 4 does not match the file size");
    // Each round moves on by at least the 8 header bytes, so the walk ends even on empty chunks. A
    // chunk of size 0 has no count word and is passed over.
    for (uint64_t at = 8; at < file.Size();) {
        const uint32_t tag = file.U32(at, "chunk");
        const uint32_t size = file.U32(at + 4, "chunk");
        file.Require(at + 8, size, "chunk");
        const uint64_t body = at + 8;
        if (tag == kDebugInfo && size != 0) {
            for (const uint32_t record : TableOf(file, body, size, "DBGI table"))
                out->positions.push_back(PositionsAt(file, record));
        } else if (tag == kSources && size != 0) {
            for (const uint32_t reference : TableOf(file, body, size, "SCPT table"))
                out->sources.push_back(SourceAt(file, reference));
        } else if (tag != kInstances && tag != kDebugInfo && tag != kSources) {
            throw Fault("chunk at offset " + std::to_string(at) + " has an unknown tag");
        }
        at = body + size;
    }
}

void Put32(std::vector<uint8_t>& bytes, uint32_t value) {
    const size_t at = bytes.size();
    bytes.resize(at + 4);
    std::memcpy(bytes.data() + at, &value, 4);
}

void Set32(std::vector<uint8_t>& bytes, size_t at, uint32_t value) {
    std::memcpy(bytes.data() + at, &value, 4);
}

/// Starts a chunk; answers where its size word lies.
size_t BeginChunk(std::vector<uint8_t>& bytes, uint32_t tag) {
    Put32(bytes, tag);
    Put32(bytes, 0);
    return bytes.size() - 4;
}

void EndChunk(std::vector<uint8_t>& bytes, size_t sizeAt) {
    Set32(bytes, sizeAt, static_cast<uint32_t>(bytes.size() - sizeAt - 4));
}

} // namespace

std::string DebugCompanion_PathFor(const std::string& gameFile) {
    const size_t dot = gameFile.find_last_of('.');
    const size_t slash = gameFile.find_last_of('/');
    // A dot counts only after the last slash: "a.b/game" becomes "a.b/game.wzdebug", while
    // "dir/data.win" becomes "dir/data.wzdebug".
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    return (hasExtension ? gameFile.substr(0, dot) : gameFile) + ".wzdebug";
}

bool DebugCompanion_Load(std::vector<uint8_t> bytes, DebugCompanion* out, std::string* error) {
    *out = DebugCompanion{};
    // The bytes move in before Index runs because the source pointers are taken from this vector's
    // storage. They survive a move of the companion, but the pointers in a copy would still lead
    // into the original's bytes.
    out->bytes = std::move(bytes);
    try {
        Index(Reader(out->bytes), out);
    } catch (const Fault& fault) {
        *error = fault.what();
        *out = DebugCompanion{};
        return false;
    }
    return true;
}

std::vector<uint8_t> DebugCompanion_Write(std::span<const DebugCompanionCode> codes) {
    const auto count = static_cast<uint32_t>(codes.size());
    std::vector<uint8_t> bytes;
    Put32(bytes, kForm);
    Put32(bytes, 0);

    size_t sizeAt = BeginChunk(bytes, kDebugInfo);
    Put32(bytes, count);
    size_t table = bytes.size();
    bytes.resize(table + size_t{count} * 4, 0);
    for (uint32_t i = 0; i < count; ++i) {
        if (codes[i].positions.empty()) continue;
        // With one code entry of two positions the table lies at 20 and the record at 24: the word
        // count 4, then four words, which ends the chunk at 44 with size 28. Skipped entries keep
        // the table's zero, read back as none.
        Set32(bytes, table + size_t{i} * 4, static_cast<uint32_t>(bytes.size()));
        Put32(bytes, static_cast<uint32_t>(codes[i].positions.size() * 2));
        for (const CodePosition& position : codes[i].positions) {
            Put32(bytes, static_cast<uint32_t>(position.codeOffset));
            Put32(bytes, static_cast<uint32_t>(position.sourcePosition));
        }
    }
    EndChunk(bytes, sizeAt);

    sizeAt = BeginChunk(bytes, kSources);
    Put32(bytes, count);
    table = bytes.size();
    bytes.resize(table + size_t{count} * 8, 0); // the offsets, then the words they point at
    for (uint32_t i = 0; i < count; ++i) {
        if (codes[i].source.empty()) continue;
        // For a single entry with its table at 56, the offset slot holds 60 and the word at 60
        // holds 68, just past the length word at 64.
        const size_t word = table + size_t{count} * 4 + size_t{i} * 4;
        Set32(bytes, table + size_t{i} * 4, static_cast<uint32_t>(word));
        Put32(bytes, static_cast<uint32_t>(codes[i].source.size()));
        Set32(bytes, word, static_cast<uint32_t>(bytes.size()));
        bytes.insert(bytes.end(), codes[i].source.begin(), codes[i].source.end());
        // A text ending at 71 grows to 72, one NUL; a text ending at 72 grows to 76, so at least
        // one NUL always follows.
        bytes.resize((bytes.size() + 1 + 3) / 4 * 4, 0); // the NUL, then padding to a word
    }
    EndChunk(bytes, sizeAt);

    sizeAt = BeginChunk(bytes, kInstances);
    Put32(bytes, 0);
    EndChunk(bytes, sizeAt);
    Set32(bytes, 4, static_cast<uint32_t>(bytes.size() - 8));
    return bytes;
}

} // namespace vornak
