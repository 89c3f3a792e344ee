#pragma once

#include "engine/io/buffers/buffer.h"

#include <cstdint>
#include <string_view>

// What the buffer built-ins do beyond finding their buffer: the checks and messages of their own,
// and the ones that make a new buffer. The built-ins read their arguments, look the buffer up
// (reporting "Illegal Buffer Index %d") and call these. Errors are runtime errors; when the
// error mode lets game code go on, each returns the built-in's preset result.
namespace vornak {

/// buffer_create: "buffer_create: Illegal size %d" for a negative size, "buffer_create: Illegal
/// alignment size %d" outside 1-1024; else the new index (or -1).
int32_t BufferOp_Create(int32_t size, int32_t kind, int32_t alignment);
/// buffer_delete: silent for an invalid index; "Cannot delete buffer, it's in use by %d others"
/// while asynchronous loads into it are pending.
void BufferOp_Delete(int32_t index);
/// buffer_read: a read that fails with the out-of-range mark reports "Attempting to read from
/// outside the buffer, returning 0"; the result is then the number 0.
void BufferOp_Read(IBuffer& buffer, int32_t type, BufferValue& result);
/// buffer_copy between two indices, with its own messages for bad or equal indices.
void BufferOp_Copy(int32_t source, int32_t sourceOffset, int32_t size, int32_t destination,
                   int32_t destinationOffset);
/// buffer_load: a new grow buffer holding the file, or -1 with a debug line when it cannot be read.
int32_t BufferOp_LoadNew(std::string_view fileName);
/// buffer_base64_decode: a new grow buffer holding the decoded bytes, or -1.
int32_t BufferOp_Base64DecodeNew(std::string_view text);
/// buffer_compress and buffer_decompress: a new fixed buffer owning the output, or -1.
int32_t BufferOp_Compress(const IBuffer& buffer, int32_t offset, int32_t size);
int32_t BufferOp_Decompress(const IBuffer& buffer);

} // namespace vornak
