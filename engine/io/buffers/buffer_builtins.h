#pragma once

// The buffer_* built-in functions of game code. Each reads its arguments, finds its buffer and
// calls the buffer's own operations; an invalid buffer index is reported as "Illegal Buffer
// Index %d" and leaves the built-in's preset result.
namespace vornak {

/// Adds every buffer built-in to the built-in function table (start-up, main thread).
void Builtins_RegisterBuffers();

namespace detail {
// The groups of buffer built-ins, each registered from its own file.
void Builtins_RegisterBufferValues();
void Builtins_RegisterBufferRanges();
void Builtins_RegisterBufferGraphics();
void Builtins_RegisterBufferAsync();
} // namespace detail

} // namespace vornak
