/*
 * Saves and restores the whole virtual key table as one fixed-size section of a saved game.
 * Reading fills a private copy, and a separate apply step puts that copy into the live input
 * state, so a refused section leaves the live keys as they were. Apply is meant to follow a read
 * that returned true.
 */
#include "engine/input/virtual_keys_stream.h"

#include <string>

namespace vornak {

// Each record takes 2 * 2 + 10 * 4 = 44 bytes, so the section is 8 + 128 * 44 = 5640 bytes. The
// field order must match Read. After the first failed write, ok stays false and the rest is
// skipped.
bool VirtualKeysSection::Write(BufferValueWriter& out) {
    bool ok = out.WriteS32(kSavedGameMarker) && out.WriteS32(kVirtualKeyCount);
    for (const VirtualKey& key : IO_State().virtualKeys) {
        ok = ok && out.WriteS16(static_cast<std::int16_t>(key.flags)) &&
             out.WriteS16(static_cast<std::int16_t>(key.index)) && out.WriteS32(key.x1) &&
             out.WriteS32(key.y1) && out.WriteS32(key.x2) && out.WriteS32(key.y2) &&
             out.WriteS32(key.width) && out.WriteS32(key.height) && out.WriteS32(key.u) &&
             out.WriteS32(key.v) && out.WriteS32(key.key) && out.WriteS32(key.button);
    }
    return ok;
}

bool VirtualKeysSection::Read(BufferValueReader& in, std::string* error) {
    std::int32_t marker = 0;
    std::int32_t count = 0;
    if (!in.ReadS32(&marker) || marker != kSavedGameMarker) {
        *error = "the section marker is missing";
        return false;
    }
    if (!in.ReadS32(&count) || count != kVirtualKeyCount) {
        *error = "the record count is not " + std::to_string(kVirtualKeyCount);
        return false;
    }
    // A failure part way leaves the earlier records in m_read. Key and button codes are taken as
    // stored; IO_UpdateVirtualKeys skips those out of range.
    for (VirtualKey& key : m_read) {
        std::int16_t flags = 0, index = 0;
        if (!(in.ReadS16(&flags) && in.ReadS16(&index) && in.ReadS32(&key.x1) && in.ReadS32(&key.y1) &&
              in.ReadS32(&key.x2) && in.ReadS32(&key.y2) && in.ReadS32(&key.width) &&
              in.ReadS32(&key.height) && in.ReadS32(&key.u) && in.ReadS32(&key.v) && in.ReadS32(&key.key) &&
              in.ReadS32(&key.button))) {
            *error = "a record is short";
            return false;
        }
        // The index picks the key's bit in the touch set: one outside the table is refused.
        if (index < 0 || index >= kVirtualKeyCount) {
            *error = "a record's index is outside the table";
            return false;
        }
        // Undoes the signed cast made when writing: flags 0x8000 are stored as -32768 and come
        // back as 0x8000.
        key.flags = static_cast<std::uint16_t>(flags);
        key.index = static_cast<std::uint16_t>(index);
    }
    return true;
}

void VirtualKeysSection::Apply() {
    IO_State().virtualKeys = m_read;
}

} // namespace vornak
