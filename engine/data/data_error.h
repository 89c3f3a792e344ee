#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace vornak {

/// A game-data file that cannot be read as it stands. The message names the chunk and the
/// file offset of the fault. Thrown inside the reader only; the load functions turn it
/// into a `LoadStatus`.
class DataError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The four letters of a chunk tag as stored in the file; bytes outside printable ASCII
/// show as '?', so that a message about a damaged tag stays readable.
std::string ChunkTagText(uint32_t tag);

/// Throws the DataError "<TAG> chunk, offset <offset>: <what>" (tag 0: "game-data file, ...").
[[noreturn]] void ThrowDataError(uint32_t tag, size_t offset, std::string_view what);

/// The result of a load step: empty on success, otherwise the reason.
struct LoadStatus {
    std::string error;
    bool ok() const { return error.empty(); }
};

} // namespace vornak
