#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/io/buffers/buffer.h"

namespace vornak {

/// A file held whole in memory while it is open: opening reads the file into a growable
/// buffer, reads, writes and seeks work on that buffer, and closing a writable file writes the
/// bytes back in one piece through LoadSave_WriteFile (so the save rule places them, and a
/// failed write leaves the old file intact). No operating-system file stays open.
/// Game thread only.
class LoadSaveFile {
  public:
    /// Opens the already resolved `path` with a C mode text: 't' text, 'r' read, 'w' write,
    /// 'a' append (read, write, start at the end), '+' update. Null when nothing could be read
    /// and the mode does not write. In text mode a leading UTF-8 byte-order mark is skipped.
    static std::unique_ptr<LoadSaveFile> Open(const std::string& path, std::string_view mode);
    /// A read-only file over `bytes`, never written back.
    static std::unique_ptr<LoadSaveFile> FromBytes(std::string_view bytes);

    /// Writes the bytes back when the file is writable; true when that write (if any) succeeded.
    /// Afterwards the file writes nothing more.
    bool Close();
    ~LoadSaveFile();

    /// The next byte; at the end 0xFF, the position then moving one past the end.
    uint8_t GetC();
    /// Skips white space and reads the longest number strtod accepts; answers the characters the
    /// number took (0 when there was none, `out` then 0).
    int32_t ReadReal(double* out);
    /// Writes `text`, storing each line feed not preceded by a carriage return as CR LF.
    void WriteText(std::string_view text);
    int32_t WriteRaw(const void* bytes, int32_t count) { return m_buffer->WriteRaw(bytes, 1, count); }

    /// origin 0 from the start, 1 from the position, 2 from the end; answers the position.
    int32_t Seek(int32_t offset, int32_t origin);
    int32_t Tell() const { return m_buffer->Position(); }
    int32_t Size() const { return m_buffer->UsedSize(); }
    bool Eof() const { return m_buffer->Position() >= m_buffer->UsedSize(); }
    /// True at the end or when the next byte is a carriage return or a line feed.
    bool Eoln() const;
    /// The byte at the position without moving; only valid when !Eof().
    uint8_t Peek() const { return m_buffer->Data()[m_buffer->Position()]; }
    bool Writable() const { return m_writeBack; }

  private:
    explicit LoadSaveFile(std::unique_ptr<IBuffer> buffer) : m_buffer(std::move(buffer)) {}

    std::unique_ptr<IBuffer> m_buffer;
    std::string m_path; ///< kept only when the file writes back
    bool m_writeBack = false;
};

} // namespace vornak
