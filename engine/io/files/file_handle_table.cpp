#include "engine/io/files/file_handle_table.h"

#include "engine/core/report/error_report.h"

namespace vornak {

int32_t FileHandleTable::Acquire() {
    for (int32_t handle = 1; handle < kEntries; ++handle) {
        Entry& entry = m_entries[handle];
        if (entry.state != 0) continue;
        Close(entry);
        return handle;
    }
    Error_ShowFatal("Cannot open another file (maximum exceeded).", true);
    return -1;
}

FileHandleTable::Entry* FileHandleTable::InRange(int32_t handle) {
    return handle >= 1 && handle < kEntries ? &m_entries[handle] : nullptr;
}

FileHandleTable::Entry* FileHandleTable::Open(int32_t handle) {
    Entry* entry = InRange(handle);
    return entry && entry->state != 0 && entry->file ? entry : nullptr;
}

void FileHandleTable::Close(Entry& entry) {
    if (entry.file) entry.file->Close();
    entry.file.reset();
    entry.path.clear();
    entry.state = 0;
    entry.mode = 0;
}

void FileHandleTable::CloseAll() {
    for (Entry& entry : m_entries)
        Close(entry);
}

} // namespace vornak
