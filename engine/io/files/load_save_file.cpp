/*
 * Turns a C mode text into flags, loads the bytes when the mode reads, and lets reads, writes and
 * seeks share one buffer position. Changes stay in memory until Close hands the buffer to
 * LoadSave_WriteFile; the destructor writes nothing, so a writable file dropped without Close
 * loses them.
 */
#include "engine/io/files/load_save_file.h"

#include "engine/io/files/load_save.h"

#include <cctype>
#include <cstdlib>
#include <vector>

namespace vornak {
namespace {

constexpr uint8_t kByteOrderMark[3] = {0xEF, 0xBB, 0xBF};
// A stored 0xFF byte looks the same to the caller, so only Eof tells the end from data.
constexpr uint8_t kEndOfFileCharacter = 0xFF;

} // namespace

std::unique_ptr<LoadSaveFile> LoadSaveFile::Open(const std::string& path, std::string_view mode) {
    // The flags are letters found anywhere in the mode: "rt" gives text and read, "a+" gives read
    // and write, and "w" leaves read false, so the old content is not loaded.
    const bool text = mode.find('t') != std::string_view::npos;
    const bool append = mode.find('a') != std::string_view::npos;
    const bool write = append || mode.find('w') != std::string_view::npos;
    const bool read = append || mode.find('r') != std::string_view::npos;
    const bool writable = write || mode.find('+') != std::string_view::npos;

    std::unique_ptr<LoadSaveFile> file;
    if (read) {
        std::optional<std::vector<uint8_t>> bytes = LoadSave_ReadWholeFile(path);
        if (bytes && bytes->size() <= static_cast<size_t>(IBuffer::kMaxSize)) {
            // Checked before the move below empties `bytes`.
            const bool marked =
                text && bytes->size() > 2 && std::equal(kByteOrderMark, kByteOrderMark + 3, bytes->begin());
            file.reset(new LoadSaveFile(IBuffer::OnData(std::move(*bytes), buffer_grow, 1)));
            if (marked) file->m_buffer->Seek(buffer_seek_start, 3);
        }
    }
    if (!writable) return file;
    // Nothing was loaded: a "w" mode, or an append to a file that is not there yet, starts empty.
    if (!file) {
        file.reset(new LoadSaveFile(IBuffer::Empty()));
    } else if (append) {
        file->m_buffer->Seek(buffer_seek_start, file->m_buffer->UsedSize());
    }
    file->m_path = path;
    file->m_writeBack = true;
    return file;
}

std::unique_ptr<LoadSaveFile> LoadSaveFile::FromBytes(std::string_view bytes) {
    std::vector<uint8_t> copy(bytes.begin(), bytes.end());
    return std::unique_ptr<LoadSaveFile>(new LoadSaveFile(IBuffer::OnData(std::move(copy), buffer_grow, 1)));
}

bool LoadSaveFile::Close() {
    if (!m_writeBack) return true;
    // Cleared before the write, so a second Close answers true without writing again, even after a
    // failed first one.
    m_writeBack = false;
    return LoadSave_WriteFile(m_path, m_buffer->Data(), static_cast<size_t>(m_buffer->UsedSize()));
}

LoadSaveFile::~LoadSaveFile() = default;

uint8_t LoadSaveFile::GetC() {
    if (Eof()) {
        m_buffer->Seek(buffer_seek_relative, 1);
        return kEndOfFileCharacter;
    }
    uint8_t byte = Peek();
    m_buffer->Seek(buffer_seek_relative, 1);
    return byte;
}

int32_t LoadSaveFile::ReadReal(double* out) {
    while (!Eof() && std::isspace(Peek()))
        m_buffer->Seek(buffer_seek_relative, 1);
    *out = 0.0;
    if (Eof()) return 0;
    // strtod needs a terminated text: the run of bytes up to the next white space, control or
    // non-ASCII byte is copied (a number never holds one), so the parse stays inside the file.
    const uint8_t* start = m_buffer->Data() + Tell();
    size_t length = 0;
    const size_t remaining = static_cast<size_t>(Size() - Tell());
    while (length < remaining && start[length] > ' ' && start[length] < 0x7F)
        ++length;
    std::string rest(reinterpret_cast<const char*>(start), length);
    char* end = nullptr;
    double number = std::strtod(rest.c_str(), &end);
    // With "  12.5abc" the blanks are skipped, the run is "12.5abc", strtod stops at 'a', 4 is
    // returned and the next read starts at 'a'.
    int32_t consumed = static_cast<int32_t>(end - rest.c_str());
    if (consumed > 0) *out = number;
    m_buffer->Seek(buffer_seek_relative, consumed);
    return consumed;
}

void LoadSaveFile::WriteText(std::string_view text) {
    std::string stored;
    stored.reserve(text.size() + text.size() / 8);
    for (size_t i = 0; i < text.size(); ++i) {
        // "a\nb\r\n" is stored as "a\r\nb\r\n": the first line feed gains a carriage return, the
        // second already has one.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) stored += '\r';
        stored += text[i];
    }
    m_buffer->WriteRaw(stored.data(), 1, static_cast<int32_t>(stored.size()));
}

int32_t LoadSaveFile::Seek(int32_t offset, int32_t origin) {
    switch (origin) {
    case 0:
        return m_buffer->Seek(buffer_seek_start, offset);
    case 1:
        return m_buffer->Seek(buffer_seek_relative, offset);
    case 2:
        // `offset` is added to the size, so -3 in a file of 10 bytes asks for position 7.
        return m_buffer->Seek(buffer_seek_start, Size() + offset);
    default:
        return Tell();
    }
}

bool LoadSaveFile::Eoln() const {
    if (Eof()) return true;
    uint8_t next = Peek();
    return next == '\r' || next == '\n';
}

} // namespace vornak
