/*
 * Carries out the buffer functions that need checks or messages of their own, or that make a new
 * buffer. Those that make one fill it completely first and enter it in the buffer table last, so a
 * failure returns -1 without using up an index. Code_RuntimeError may return, which is why each
 * report is followed by a way out or a repaired result.
 */
#include "engine/io/buffers/buffer_operations.h"

#include "engine/core/report/console.h"
#include "engine/core/report/runtime_error.h"
#include "engine/io/buffers/buffer_table.h"

#include <string>

namespace vornak {
namespace {

// Moves the bytes into the new buffer, so large output is not copied.
int32_t AddIfMade(std::optional<std::vector<uint8_t>> bytes) {
    return bytes ? Buffer_CreateFromData(std::move(*bytes)) : -1;
}

} // namespace

int32_t BufferOp_Create(int32_t size, int32_t kind, int32_t alignment) {
    if (size < 0) {
        Code_RuntimeError("buffer_create: Illegal size %d", size);
        return -1;
    }
    if (alignment <= 0 || alignment > 1024) {
        Code_RuntimeError("buffer_create: Illegal alignment size %d", alignment);
        return -1;
    }
    return Buffer_Create(size, kind, alignment);
}

void BufferOp_Delete(int32_t index) {
    IBuffer* buffer = Buffer_Get(index);
    if (buffer == nullptr) return;
    // A buffer in use is kept, because its pending users still expect it to exist.
    if (buffer->InUseCount() > 0) {
        Code_RuntimeError("Cannot delete buffer, it's in use by %d others", buffer->InUseCount());
        return;
    }
    Buffer_Free(index);
}

void BufferOp_Read(IBuffer& buffer, int32_t type, BufferValue& result) {
    // Both the error code and the value are needed: a stored -3.0 read successfully returns code 0
    // and is kept, while a failed read with -3.0 is the out-of-range mark. Other failures keep the
    // result that Read left.
    if (buffer.Read(type, result) != 0 && result.kind == BufferValueKind::Real && result.real == -3.0) {
        Code_RuntimeError("Attempting to read from outside the buffer, returning 0");
        result = BufferValue::FromReal(0.0);
    }
}

void BufferOp_Copy(int32_t source, int32_t sourceOffset, int32_t size, int32_t destination,
                   int32_t destinationOffset) {
    IBuffer* from = Buffer_Get(source);
    if (from == nullptr) {
        Code_RuntimeError("Illegal Source Buffer Index %d", source);
        return;
    }
    IBuffer* to = Buffer_Get(destination);
    if (to == nullptr) {
        Code_RuntimeError("Illegal Destination Buffer Index %d", destination);
        return;
    }
    // Compared after both lookups, so an invalid index used twice is reported as a bad source and
    // not as equal buffers.
    if (from == to) {
        Code_RuntimeError("Source and Destination buffers can't be the same");
        return;
    }
    from->CopyTo(sourceOffset, size, *to, destinationOffset);
}

int32_t BufferOp_LoadNew(std::string_view fileName) {
    std::unique_ptr<IBuffer> buffer = IBuffer::Empty();
    if (!buffer->Load(fileName, 0, -1, 0)) {
        // Copied to a string because a string_view need not end in a terminator, which %s
        // requires.
        DebugConsole().Output("ERROR!!! :: Failed to open file: %s for buffer_load()\n",
                              std::string(fileName).c_str());
        return -1;
    }
    return Buffer_Add(std::move(buffer));
}

int32_t BufferOp_Base64DecodeNew(std::string_view text) {
    std::unique_ptr<IBuffer> buffer = IBuffer::Empty();
    // On failure the unique_ptr frees the unfinished buffer.
    if (!buffer->Base64Decode(text, 0, -1)) return -1;
    return Buffer_Add(std::move(buffer));
}

int32_t BufferOp_Compress(const IBuffer& buffer, int32_t offset, int32_t size) {
    return AddIfMade(buffer.Compress(offset, size));
}

int32_t BufferOp_Decompress(const IBuffer& buffer) {
    return AddIfMade(buffer.Decompress());
}

} // namespace vornak
