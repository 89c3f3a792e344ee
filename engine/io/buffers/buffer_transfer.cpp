// Buffers to and from files, digests and Base64 text.
#include "engine/io/buffers/buffer.h"

#include "engine/io/encoding/base64.h"
#include "engine/io/encoding/hex_text.h"
#include "engine/io/encoding/md5.h"
#include "engine/io/encoding/sha1.h"
#include "engine/io/files/load_save.h"

#include <algorithm>

namespace vornak {

bool IBuffer::Save(std::string_view name, int32_t offset, int32_t size) const {
    std::vector<uint8_t> bytes = CopyRangeOut(offset, size, false);
    return LoadSave_WriteFile(name, bytes.data(), bytes.size());
}

bool IBuffer::Load(std::string_view name, int32_t sourceOffset, int32_t count, int32_t destinationOffset) {
    if (name.starts_with("http://") || name.starts_with("https://")) return false;
    std::optional<std::vector<uint8_t>> bytes;
    if (LoadSave_SaveFileExists(name)) {
        bytes = LoadSave_ReadSaveFile(name);
    } else if (LoadSave_BundleFileExists(name)) {
        bytes = LoadSave_ReadBundleFile(name);
    }
    if (!bytes || bytes->size() > static_cast<size_t>(kMaxSize)) return false;
    static const uint8_t kNothing = 0;
    CopyIn(bytes->empty() ? &kNothing : bytes->data(), static_cast<int32_t>(bytes->size()), sourceOffset,
           count, destinationOffset);
    return true;
}

template <typename Visit> void IBuffer::ForEachHashPiece(int32_t offset, int32_t size, Visit visit) const {
    int64_t length = size == -1 ? m_size : std::max(size, 0);
    int64_t at = offset;
    if (m_kind == buffer_wrap) {
        // A range longer than the buffer hashes its bytes again, from byte 0.
        at = (at % m_size + m_size) % m_size;
        while (length > 0) {
            int64_t piece = std::min<int64_t>(length, m_size - at);
            visit(m_data + at, static_cast<size_t>(piece));
            length -= piece;
            at = 0;
        }
        return;
    }
    at = std::clamp<int64_t>(at, 0, m_size - 1);
    visit(m_data + at, static_cast<size_t>(std::min<int64_t>(length, m_size - at)));
}

std::optional<std::string> IBuffer::MD5(int32_t offset, int32_t size) const {
    if (m_size == 0) return std::nullopt;
    MD5Context context;
    MD5_Init(context);
    ForEachHashPiece(offset, size,
                     [&](const uint8_t* bytes, size_t count) { MD5_Update(context, bytes, count); });
    MD5_Final(context);
    return Hex_FromBytes(context.digest, sizeof context.digest);
}

std::optional<std::string> IBuffer::SHA1(int32_t offset, int32_t size) const {
    if (m_size == 0) return std::nullopt;
    Sha1Context context;
    Sha1_Init(context);
    ForEachHashPiece(offset, size,
                     [&](const uint8_t* bytes, size_t count) { Sha1_Update(context, bytes, count); });
    if (!Sha1_Final(context)) return std::nullopt;
    uint8_t digest[20];
    Sha1_Digest(context, digest);
    return Hex_FromBytes(digest, sizeof digest);
}

std::string IBuffer::Base64Encode(int32_t offset, int32_t size) const {
    std::vector<uint8_t> bytes = CopyRangeOut(offset, size, false);
    return Base64_Encode(bytes.data(), bytes.size());
}

bool IBuffer::Base64Decode(std::string_view text, int32_t destinationOffset, int32_t count) {
    size_t length = Base64_DecodedLength(text);
    if (length == 0 || length > static_cast<size_t>(kMaxSize)) return false;
    // Bytes after an early stop in the text stay zero.
    std::vector<uint8_t> block(length, 0);
    Base64_Decode(text, length, block.data(), false);
    return CopyIn(block.data(), static_cast<int32_t>(length), 0, count, destinationOffset);
}

} // namespace vornak
