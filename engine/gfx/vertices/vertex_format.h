#pragma once

#include <cstdint>
#include <vector>

/// Vertex formats made by game code: an ordered list of typed elements, built between
/// VertexFormat_Begin and VertexFormat_End and then fixed. Ids are small integers handed out in
/// order. Main thread only.
namespace vornak {

/// How an element is stored; the numbers are the vertex_type_* values game code passes.
enum class VertexElementType : uint8_t {
    Float1 = 1,
    Float2 = 2,
    Float3 = 3,
    Float4 = 4,
    Colour = 5,
    UByte4 = 6
};
/// What an element means; the numbers are the vertex_usage_* values game code passes.
enum class VertexUsage : uint8_t {
    Position = 1,
    Colour = 2,
    Normal = 3,
    TexCoord = 4,
    BlendWeight = 5,
    BlendIndices = 6,
    PointSize = 7,
    Tangent = 8,
    Binormal = 9,
    Fog = 10,
    Depth = 11,
    Sample = 12,
};

struct VertexElement {
    VertexElementType type;
    VertexUsage usage;
    int32_t offset; ///< bytes from the start of the vertex
};

struct VertexFormatRecord {
    std::vector<VertexElement> elements;
    int32_t size = 0; ///< bytes per vertex
    /// Indices into `elements` of what the built-in shaders read (-1: the format has none).
    int32_t position = -1;
    int32_t colour = -1;
    int32_t texcoord = -1;
};

/// Bytes an element of the type takes.
int32_t VertexElement_Bytes(VertexElementType type);
/// Whether a number is a vertex_type_* / vertex_usage_* value.
bool VertexElement_IsType(int32_t type);
bool VertexElement_IsUsage(int32_t usage);

/// Failures name the rule broken, for the built-in's error text.
enum class VertexFormatError { None, AlreadyBegun, NotBegun, Empty, SecondPosition };

/// Starts a new format; fails while another is being built.
VertexFormatError VertexFormat_Begin();
/// Appends an element to the format being built.
VertexFormatError VertexFormat_Add(VertexElementType type, VertexUsage usage);
/// Fixes the format being built and gives its id through `id`.
VertexFormatError VertexFormat_End(int32_t* id);
/// The format of an id, or null.
const VertexFormatRecord* VertexFormat_Lookup(int32_t id);
/// Forgets a format; false when the id names none. Its id is not handed out again.
bool VertexFormat_Delete(int32_t id);
/// Forgets every format, the one being built included, and starts ids from 0 again.
void VertexFormat_FreeAll();

} // namespace vornak
