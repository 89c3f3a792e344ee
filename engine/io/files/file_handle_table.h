#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "engine/io/files/load_save_file.h"

namespace vornak {

/// One table of open files as game code numbers them: 32 entries, entry 0 never handed out, so
/// handles are 1 to 31. Game thread only.
class FileHandleTable {
  public:
    static constexpr int32_t kEntries = 32;

    struct Entry {
        std::string path;
        std::unique_ptr<LoadSaveFile> file;
        int32_t mode = 0;  ///< binary files: 0 read, 1 write, other read and write
        uint8_t state = 0; ///< 0 closed; otherwise the kind of open the owner records
    };

    /// The lowest closed entry from 1, with anything left from an earlier use released (its file
    /// written back when it writes). -1 after the fatal error when all 31 are open.
    int32_t Acquire();
    /// The entry of `handle` when it lies in 1..31, else null (whatever its state).
    Entry* InRange(int32_t handle);
    /// The entry of `handle` when it is open, else null.
    Entry* Open(int32_t handle);
    /// Writes the entry's file back when it writes, releases it and marks the entry closed.
    static void Close(Entry& entry);
    /// Closes every open entry (written back when it writes) and clears the table.
    void CloseAll();

  private:
    std::array<Entry, kEntries> m_entries;
};

} // namespace vornak
