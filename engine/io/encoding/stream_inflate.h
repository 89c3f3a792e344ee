#pragma once

#include <memory>

#include "engine/io/encoding/stream.h"

namespace vornak {

/// Inflates the zlib data in `input` from its position (advancing it) and appends the result
/// at `output`'s position. Returns 0 when the end of the compressed data was reached, else a
/// zlib error code: Z_DATA_ERROR for corrupt or truncated data (and for data that asks for a
/// preset dictionary), Z_MEM_ERROR, or -1 when the output could not grow. On failure the
/// output's position goes back to where it was, so no half result counts as data.
int ZInflateStream(CStream& input, CStream& output);

/// Reads a compressed block from `source` and returns a new stream holding the inflated
/// bytes, positioned at 0 with its capacity equal to the inflated size, or null when
/// inflation fails.
/// The block is a 32-bit length L followed by L bytes of zlib data; the source advances past
/// both. When there is no length word or L is 0, the whole source buffer from its first byte
/// is the zlib data and the source's position moves to its end. A negative L or one larger
/// than the bytes left fails without reading further.
std::unique_ptr<CStream> ZDecompressStream(CStream& source);

} // namespace vornak
