#include "engine/io/files/highscore_file.h"

#include <cstring>
#include <optional>
#include <string>

#include "engine/io/files/highscore.h"
#include "engine/io/files/load_save.h"

namespace vornak {
namespace {

constexpr uint8_t kMagic[4] = {'H', 'I', 'S', 'C'};
constexpr size_t kHeaderSize = 8;
constexpr uint32_t kLongestName = 256;
constexpr uint8_t kPadding = 0xF0;

void PutWord(std::vector<uint8_t>& out, uint32_t word) {
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<uint8_t>(word >> shift));
}

/// Reads bytes in order and tells when a read would run past them.
class Reader {
  public:
    explicit Reader(const std::vector<uint8_t>& bytes) : m_bytes(bytes) {}
    bool Has(size_t count) const { return m_bytes.size() - m_at >= count; }
    uint32_t Word() {
        uint32_t word = 0;
        for (int i = 0; i < 4; ++i)
            word |= static_cast<uint32_t>(m_bytes[m_at + i]) << (8 * i);
        m_at += 4;
        return word;
    }
    std::string Text(size_t count) {
        std::string text(reinterpret_cast<const char*>(m_bytes.data() + m_at), count);
        m_at += count;
        return text;
    }
    void Skip(size_t count) { m_at += count; }

  private:
    const std::vector<uint8_t>& m_bytes;
    size_t m_at = 0;
};

size_t PaddingAfter(size_t length) {
    return (4 - length % 4) % 4;
}

void ReadPlaces(Reader& reader) {
    for (HighScoreEntry& entry : HighScore_Table().entries) {
        if (!reader.Has(4)) return;
        const uint32_t length = reader.Word();
        entry.name.clear();
        if (length > kLongestName || !reader.Has(length + PaddingAfter(length) + 4)) return;
        entry.name = reader.Text(length);
        reader.Skip(PaddingAfter(length));
        entry.score = static_cast<int32_t>(reader.Word());
    }
}

} // namespace

std::vector<uint8_t> HighScore_Encode() {
    std::vector<uint8_t> out(std::begin(kMagic), std::end(kMagic));
    PutWord(out, 0);
    for (const HighScoreEntry& entry : HighScore_Table().entries) {
        PutWord(out, static_cast<uint32_t>(entry.name.size()));
        out.insert(out.end(), entry.name.begin(), entry.name.end());
        out.insert(out.end(), PaddingAfter(entry.name.size()), kPadding);
        PutWord(out, static_cast<uint32_t>(entry.score));
    }
    const uint32_t total = static_cast<uint32_t>(out.size());
    for (int i = 0; i < 4; ++i)
        out[4 + i] = static_cast<uint8_t>(total >> (8 * i));
    return out;
}

void HighScore_Decode(const std::vector<uint8_t>& bytes) {
    HighScore_Table().modified = false;
    if (bytes.size() < kHeaderSize || std::memcmp(bytes.data(), kMagic, sizeof kMagic) != 0) return;
    Reader reader(bytes);
    reader.Skip(sizeof kMagic);
    if (reader.Word() > bytes.size()) return;
    ReadPlaces(reader);
}

void HighScore_Read(std::string_view name) {
    const std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadSaveFile(name);
    if (bytes) {
        HighScore_Decode(*bytes);
    } else {
        HighScore_Table().modified = false;
    }
}

void HighScore_Save(std::string_view name) {
    const std::vector<uint8_t> bytes = HighScore_Encode();
    (void)LoadSave_WriteFile(name, bytes.data(), bytes.size());
    HighScore_Table().modified = false;
}

void HighScore_Reset() {
    HighScore_Clear();
}

void HighScore_Load() {
    HighScore_Read(kHighScoreFile);
}

void HighScore_SaveIfChanged() {
    if (HighScore_Table().modified) HighScore_Save(kHighScoreFile);
}

} // namespace vornak
