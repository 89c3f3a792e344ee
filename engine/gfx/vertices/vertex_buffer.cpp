/*
 * Keeps a table of vertex buffers made by game code and turns their packed bytes into draws. A
 * buffer is filled through Begin, Write and End, or whole by CreateFrom, and can then be submitted
 * repeatedly. Submit checks the request, works out where the format keeps its position, colour,
 * texcoord and normal, and sends the vertices to the shared vertex batch in pieces. SubmitRun
 * converts them for the batch and applies built-in lighting, while SubmitRunWithNormals also hands
 * the normals to the device for a game shader. Failures come back as VertexBufferError values for
 * the caller to report.
 */
#include "engine/gfx/vertices/vertex_buffer.h"

#include "engine/gfx/device/graphics_device.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/device/vertex_batch.h"
#include "engine/gfx/device/view_projection.h"
#include "engine/gfx/lighting/vertex_shading.h"
#include "engine/gfx/shaders/shader_programs.h"
#include "engine/io/buffers/buffer_graphics.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

namespace vornak {
namespace {

constexpr uint32_t kOpaqueWhite = 0xFFFFFFFFu;

// An id is a position in this table, so entries must never be moved or erased singly. Holding the
// records by pointer keeps a record's address steady when the table grows.
std::vector<std::unique_ptr<VertexBufferRecord>>& Buffers() {
    static std::vector<std::unique_ptr<VertexBufferRecord>> table;
    return table;
}

int32_t AddBuffer(std::unique_ptr<VertexBufferRecord> record) {
    auto& table = Buffers();
    table.push_back(std::move(record));
    return static_cast<int32_t>(table.size() - 1);
}

/// Vertices of one primitive of a list kind, 0 for strips and fans, -1 for no kind at all.
int32_t ListGroup(int32_t kind) {
    // A number that matches no case leaves the switch and gives -1, which Submit turns into
    // BadPrimitive.
    switch (static_cast<gpu::PrimitiveKind>(kind)) {
    case gpu::PrimitiveKind::PointList:
        return 1;
    case gpu::PrimitiveKind::LineList:
        return 2;
    case gpu::PrimitiveKind::TriangleList:
        return 3;
    case gpu::PrimitiveKind::LineStrip:
    case gpu::PrimitiveKind::TriangleStrip:
    case gpu::PrimitiveKind::TriangleFan:
        return 0;
    }
    return -1;
}

float FloatAt(const uint8_t* at) {
    // Elements are packed at byte offsets, so the address may not be aligned for a float; copying
    // the bytes avoids reading through a float pointer.
    float value;
    std::memcpy(&value, at, sizeof value);
    return value;
}

/// Where the built-in shaders' inputs sit in a vertex of the format.
struct SpriteLayout {
    int32_t size;
    // An offset of -1 means the format has no such element, and Convert then keeps its default for
    // it.
    int32_t position = -1;
    int32_t positionFloats = 0;
    int32_t colour = -1;
    int32_t texcoord = -1;
    int32_t normal = -1; ///< the first three-float normal, which lighting reads

    explicit SpriteLayout(const VertexFormatRecord& f) : size(f.size) {
        if (f.position >= 0) {
            const VertexElement& e = f.elements[static_cast<size_t>(f.position)];
            position = e.offset;
            // The float count is read off the enumerator itself, so Float1 to Float4 must keep the
            // values 1 to 4 and come before the other types. A position of any later type counts
            // as 0 floats and leaves the coordinates at their defaults.
            positionFloats = e.type <= VertexElementType::Float4 ? static_cast<int32_t>(e.type) : 0;
        }
        if (f.colour >= 0) colour = f.elements[static_cast<size_t>(f.colour)].offset;
        if (f.texcoord >= 0) texcoord = f.elements[static_cast<size_t>(f.texcoord)].offset;
        // A normal of another type is passed over, because Vec3At and the normals copy both read
        // exactly 12 bytes.
        const auto found = std::find_if(f.elements.begin(), f.elements.end(), [](const VertexElement& e) {
            return e.usage == VertexUsage::Normal && e.type == VertexElementType::Float3;
        });
        if (found != f.elements.end()) normal = found->offset;
    }

    /// A vertex as the primitive builder makes one: 2-D positions at the current depth, white
    /// where the format has no colour.
    gpu::SpriteVertex Convert(const uint8_t* v) const {
        // Defaults come first and the format's elements overwrite them, so a Float2 position keeps
        // GR_Depth as its z.
        gpu::SpriteVertex out{0.0f, 0.0f, kOpaqueWhite, 0.0f, 0.0f, GR_Depth};
        if (positionFloats >= 1) out.x = FloatAt(v + position);
        if (positionFloats >= 2) out.y = FloatAt(v + position + 4);
        if (positionFloats >= 3) out.z = FloatAt(v + position + 8);
        if (colour >= 0) std::memcpy(&out.colour, v + colour, sizeof out.colour);
        if (texcoord >= 0) {
            out.u = FloatAt(v + texcoord);
            out.v = FloatAt(v + texcoord + 4);
        }
        return out;
    }
};

Vec3 Vec3At(const uint8_t* at) {
    return {FloatAt(at), FloatAt(at + 4), FloatAt(at + 8)};
}

/// `shading`: the lights of the built-in shaders, for a format with normals while lighting is on.
void SubmitRun(const SpriteLayout& layout, const uint8_t* first, int32_t count, gpu::PrimitiveKind kind,
               int32_t texture, const VertexShading* shading) {
    gpu::SpriteVertex* out = VertexBatch_AllocSprite(kind, texture, count);
    for (int32_t i = 0; i < count; ++i) {
        const uint8_t* vertex = first + static_cast<size_t>(i) * static_cast<size_t>(layout.size);
        // Conversion must come before shading, which takes both the vertex's own colour and its
        // position from the converted result.
        out[i] = layout.Convert(vertex);
        if (shading != nullptr)
            out[i].colour = VertexShading_Shade(*shading, out[i].colour, {out[i].x, out[i].y, out[i].z},
                                                Vec3At(vertex + layout.normal));
    }
}

/// A piece drawn on its own with its vertices' normals, which a game shader reads as "a_normal".
void SubmitRunWithNormals(gpu::GpuDevice& device, const SpriteLayout& layout, const uint8_t* first,
                          int32_t count, gpu::PrimitiveKind kind, int32_t texture) {
    // Kept from piece to piece, so only a longer piece than any before allocates.
    static std::vector<float> normals;
    // Three tightly packed floats per vertex, in the same order as the vertices SubmitRun puts in
    // the batch.
    normals.resize(static_cast<size_t>(count) * 3);
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(&normals[static_cast<size_t>(i) * 3],
                    first + static_cast<size_t>(i) * static_cast<size_t>(layout.size) + layout.normal,
                    3 * sizeof(float));
    // Earlier vertices of the open batch have no normals to go with these.
    VertexBatch_Flush();
    // No shading is passed, since this path is taken only with a game shader set.
    SubmitRun(layout, first, count, kind, texture, nullptr);
    // The normals must be in place before the flush that draws this piece, and are cleared after
    // it so that they don't carry over to later draws.
    device.SetVertexNormals(normals);
    VertexBatch_Flush();
    device.SetVertexNormals({});
}

/// Whether the built-in shaders light vertices of `layout` now; a game shader lights for itself.
bool BuiltinLighting(const SpriteLayout& layout) {
    return layout.normal >= 0 && RenderState_Get(kRsLighting) != 0 && Shader_Current() < 0;
}

bool SourceOf(int32_t id, BufferVertexSource* out) {
    const VertexBufferRecord* record = VertexBuffer_Get(id);
    if (record == nullptr) return false;
    out->bytes = record->bytes.data();
    out->vertexCount = record->vertexCount;
    out->frozen = record->frozen;
    out->format = record->format;
    const VertexFormatRecord* format = VertexFormat_Lookup(record->format);
    // A size of 0 tells the reader that the buffer's format can't be found, as for a buffer never
    // begun.
    out->vertexSize = format != nullptr ? format->size : 0;
    return true;
}

} // namespace

int32_t VertexBuffer_Create(int32_t reserve) {
    auto record = std::make_unique<VertexBufferRecord>();
    // A negative reserve counts as 0; cast directly, -1 would become the largest size_t and the
    // reserve would throw.
    record->bytes.reserve(static_cast<size_t>(std::max(reserve, 0)));
    return AddBuffer(std::move(record));
}

// The count isn't checked against the bytes here: the caller must pass exactly `count` times the
// format's size, because Submit relies on it when it reads.
int32_t VertexBuffer_CreateFrom(std::span<const uint8_t> bytes, int32_t format, int32_t count) {
    auto record = std::make_unique<VertexBufferRecord>();
    record->bytes.assign(bytes.begin(), bytes.end());
    record->format = format;
    record->vertexCount = count;
    return AddBuffer(std::move(record));
}

// The pointer holds until the buffer is deleted or all are freed. Negative, too large and deleted
// ids all give null.
VertexBufferRecord* VertexBuffer_Get(int32_t id) {
    auto& table = Buffers();
    if (id < 0 || static_cast<size_t>(id) >= table.size()) return nullptr;
    return table[static_cast<size_t>(id)].get();
}

bool VertexBuffer_Delete(int32_t id) {
    if (VertexBuffer_Get(id) == nullptr) return false;
    // The slot stays behind, empty, so the other ids keep their meaning and this one isn't handed
    // out again while the table lives.
    Buffers()[static_cast<size_t>(id)].reset();
    return true;
}

void VertexBuffer_FreeAll() {
    // Ids start again from 0 after this, so an id kept from before may come to name a new buffer.
    Buffers().clear();
}

VertexBufferError VertexBuffer_Begin(int32_t id, int32_t format) {
    VertexBufferRecord* record = VertexBuffer_Get(id);
    if (record == nullptr) return VertexBufferError::NoBuffer;
    if (VertexFormat_Lookup(format) == nullptr) return VertexBufferError::NoFormat;
    if (record->frozen) return VertexBufferError::Frozen;
    // All checks are done by now, so a refused Begin leaves the old contents whole. Clearing keeps
    // the vector's capacity, which lets a buffer rewritten often reuse its memory.
    record->bytes.clear();
    record->format = format;
    record->vertexCount = 0;
    record->nextElement = 0;
    record->writing = true;
    return VertexBufferError::None;
}

VertexBufferError VertexBuffer_Write(int32_t id, VertexElementType type, const VertexUsage* usage,
                                     const void* data) {
    VertexBufferRecord* record = VertexBuffer_Get(id);
    if (record == nullptr) return VertexBufferError::NoBuffer;
    // Begin refuses a frozen buffer and Freeze refuses one being written, so both flags are never
    // set together; `frozen` only picks the error here.
    if (!record->writing) return record->frozen ? VertexBufferError::Frozen : VertexBufferError::NotWriting;
    const VertexFormatRecord* format = VertexFormat_Lookup(record->format);
    if (format == nullptr) return VertexBufferError::NoFormat;
    const VertexElement& element = format->elements[record->nextElement];
    // A null usage matches on type alone. A mismatch adds nothing and leaves nextElement where it
    // was.
    if (element.type != type || (usage != nullptr && element.usage != *usage))
        return VertexBufferError::WrongElement;
    const auto* bytes = static_cast<const uint8_t*>(data);
    record->bytes.insert(record->bytes.end(), bytes, bytes + VertexElement_Bytes(type));
    // With a position and a colour in the format, the first write moves nextElement to 1 and the
    // second wraps it to 0 and counts a vertex.
    if (++record->nextElement == format->elements.size()) {
        record->nextElement = 0;
        ++record->vertexCount;
    }
    return VertexBufferError::None;
}

VertexBufferError VertexBuffer_End(int32_t id) {
    VertexBufferRecord* record = VertexBuffer_Get(id);
    if (record == nullptr) return VertexBufferError::NoBuffer;
    if (!record->writing) return VertexBufferError::NotWriting;
    const VertexFormatRecord* format = VertexFormat_Lookup(record->format);
    // Two whole 20-byte vertices and 12 bytes of a third make 52 bytes, which are cut back to 40.
    const size_t whole = format != nullptr ? static_cast<size_t>(record->vertexCount) * format->size : 0;
    record->bytes.resize(whole);
    record->nextElement = 0;
    record->writing = false;
    return VertexBufferError::None;
}

VertexBufferError VertexBuffer_Freeze(int32_t id) {
    VertexBufferRecord* record = VertexBuffer_Get(id);
    if (record == nullptr) return VertexBufferError::NoBuffer;
    if (record->writing) return VertexBufferError::StillWriting;
    // Nothing clears this flag, so the bytes won't grow again and their spare capacity can be
    // given up.
    record->frozen = true;
    record->bytes.shrink_to_fit();
    return VertexBufferError::None;
}

VertexBufferError VertexBuffer_Submit(int32_t id, int32_t kind, int32_t texture) {
    const VertexBufferRecord* record = VertexBuffer_Get(id);
    if (record == nullptr) return VertexBufferError::NoBuffer;
    if (record->writing) return VertexBufferError::StillWriting;
    const int32_t group = ListGroup(kind);
    if (group < 0) return VertexBufferError::BadPrimitive;
    if (texture != -1 && !Texture_Exists(texture)) return VertexBufferError::BadTexture;
    const VertexFormatRecord* format = VertexFormat_Lookup(record->format);
    // A format of -1 means the buffer was never begun; any other id that isn't found is reported
    // as a bad format.
    if (format == nullptr)
        return record->format == -1 ? VertexBufferError::Empty : VertexBufferError::NoFormat;
    // A list may be drawn in pieces of whole primitives; a strip or fan must fit one draw.
    if (group == 0 && record->vertexCount > kVertexBatchCapacity) return VertexBufferError::TooLong;
    const auto primitive = static_cast<gpu::PrimitiveKind>(kind);
    const SpriteLayout layout(*format);
    // Rounded down so that no primitive is split between pieces: a capacity of 100 would give 99
    // for triangles and 100 for lines.
    const int32_t piece = group == 0 ? kVertexBatchCapacity : kVertexBatchCapacity / group * group;
    // As the primitive builder, a strip or fan too short for one primitive draws nothing.
    const int32_t shortest = primitive == gpu::PrimitiveKind::LineStrip ? 2 : 3;
    // Drops the vertices of an unfinished last primitive: 8 vertices of a triangle list give 6.
    // For strips and fans the divisor is 1 and all 8 stay.
    int32_t usable = record->vertexCount / std::max(group, 1) * std::max(group, 1);
    if (group == 0 && usable < shortest) usable = 0;
    std::optional<VertexShading> shading;
    // The lights are gathered once and shared by all pieces of this submit.
    if (usable > 0 && BuiltinLighting(layout)) shading = VertexShading_Begin();
    // Null sends the pieces through SubmitRun, so normals reach the device only when the format
    // has them and a game shader is set.
    gpu::GpuDevice* normalsDevice = layout.normal >= 0 && Shader_Current() >= 0 ? GR_Device() : nullptr;
    for (int32_t first = 0; first < usable; first += piece) {
        const uint8_t* at =
            record->bytes.data() + static_cast<size_t>(first) * static_cast<size_t>(format->size);
        const int32_t count = std::min(piece, usable - first);
        if (normalsDevice != nullptr)
            SubmitRunWithNormals(*normalsDevice, layout, at, count, primitive, texture);
        else
            SubmitRun(layout, at, count, primitive, texture, shading ? &*shading : nullptr);
    }
    return VertexBufferError::None;
}

void VertexBuffer_InstallBufferAccess() {
    // Setting an empty access hands back the one in place, so the second call can put it back with
    // just vertexBuffer changed.
    BufferGraphicsAccess access = BufferGraphics_Set({});
    access.vertexBuffer = SourceOf;
    (void)BufferGraphics_Set(access);
}

} // namespace vornak
