#pragma once

#include "engine/io/buffers/buffer.h"

#include <cstdint>
#include <memory>
#include <vector>

// The process-wide table of buffers: game code holds a buffer as the number of its slot, and
// every subsystem creates, finds and frees buffers only here. A freed slot is handed out again
// by the next create (the lowest free slot first).
//
// Threads: creating takes the table's lock, so buffers may be made on any thread. Lookups take
// no lock: slots live in blocks that never move once made. Freeing a buffer that another thread
// is using is the caller's fault, as with any handle.
namespace vornak {

/// A new buffer of `kind` (0-4); -1 and the runtime error "Unknown buffer type, ..." otherwise.
int32_t Buffer_Create(int32_t size, int32_t kind, int32_t alignment);
/// A buffer_fixed buffer of alignment 1 over `bytes`, all of them used.
int32_t Buffer_CreateFromData(std::vector<uint8_t>&& bytes);
/// Puts a made buffer into the lowest free slot and returns its index.
int32_t Buffer_Add(std::unique_ptr<IBuffer> buffer);
/// The buffer of a slot, or null for an index outside the table or a free slot.
IBuffer* Buffer_Get(int32_t index);
/// Destroys the buffer of a valid slot and frees the slot; other indices do nothing.
void Buffer_Free(int32_t index);
/// Destroys every buffer (at shutdown).
void Buffer_FreeAll();
int32_t Buffer_CountLive();
/// Slots the table has made so far (32, then doubling).
int32_t Buffer_Capacity();

/// WriteBytes (as buffer_u8) or Write on the buffer of an index; an invalid index reports the
/// runtime error "Illegal Buffer Index %d" and yields -1.
int Buffer_WriteBytes(int32_t index, const uint8_t* bytes, int32_t count);
int Buffer_WriteValue(int32_t index, int32_t type, const BufferValue& value);

} // namespace vornak
