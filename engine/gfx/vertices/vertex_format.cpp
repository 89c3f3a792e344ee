/*
 * Builds vertex formats one at a time and keeps the finished ones in a table shared by all the
 * functions here. Begin opens a record in the table's single building slot, Add appends elements
 * to it and grows its size, and End moves it to the back of the list, where its index becomes the
 * id. Lookup and Delete see finished formats only.
 */
#include "engine/gfx/vertices/vertex_format.h"

#include <memory>
#include <optional>

namespace vornak {
namespace {

struct FormatTable {
    // A deleted format leaves a null entry, so later ids stay valid; each record also keeps its
    // address while the vector grows.
    std::vector<std::unique_ptr<VertexFormatRecord>> formats;
    std::optional<VertexFormatRecord> building;
};

FormatTable& Formats() {
    static FormatTable table;
    return table;
}

} // namespace

int32_t VertexElement_Bytes(VertexElementType type) {
    switch (type) {
    case VertexElementType::Float1:
        return 4;
    case VertexElementType::Float2:
        return 8;
    case VertexElementType::Float3:
        return 12;
    case VertexElementType::Float4:
        return 16;
    case VertexElementType::Colour:
    case VertexElementType::UByte4:
        return 4;
    }
    return 0;
}

bool VertexElement_IsType(int32_t type) {
    return type >= static_cast<int32_t>(VertexElementType::Float1) &&
           type <= static_cast<int32_t>(VertexElementType::UByte4);
}

bool VertexElement_IsUsage(int32_t usage) {
    return usage >= static_cast<int32_t>(VertexUsage::Position) &&
           usage <= static_cast<int32_t>(VertexUsage::Sample);
}

VertexFormatError VertexFormat_Begin() {
    FormatTable& t = Formats();
    if (t.building) return VertexFormatError::AlreadyBegun;
    t.building.emplace();
    return VertexFormatError::None;
}

VertexFormatError VertexFormat_Add(VertexElementType type, VertexUsage usage) {
    FormatTable& t = Formats();
    if (!t.building) return VertexFormatError::NotBegun;
    VertexFormatRecord& f = *t.building;
    const auto index = static_cast<int32_t>(f.elements.size());
    // The built-in shaders read the first colour and texture coordinate; a second position
    // would leave it unclear where the vertex is.
    if (usage == VertexUsage::Position) {
        // Returning before the append leaves the format unchanged and still open for more
        // elements.
        if (f.position >= 0) return VertexFormatError::SecondPosition;
        f.position = index;
    } else if (usage == VertexUsage::Colour && type == VertexElementType::Colour && f.colour < 0) {
        // A Colour usage stored as another type, or a second one, is still appended below but not
        // indexed.
        f.colour = index;
    } else if (usage == VertexUsage::TexCoord && type == VertexElementType::Float2 && f.texcoord < 0) {
        f.texcoord = index;
    }
    // The offset is the size so far: Float3, Colour, Float2 land at 0, 12 and 16, giving 24 bytes.
    f.elements.push_back({type, usage, f.size});
    f.size += VertexElement_Bytes(type);
    return VertexFormatError::None;
}

VertexFormatError VertexFormat_End(int32_t* id) {
    FormatTable& t = Formats();
    if (!t.building) return VertexFormatError::NotBegun;
    if (t.building->elements.empty()) {
        // Ending an empty format discards it, so Begin must come again; `id` is not written.
        t.building.reset();
        return VertexFormatError::Empty;
    }
    *id = static_cast<int32_t>(t.formats.size());
    t.formats.push_back(std::make_unique<VertexFormatRecord>(std::move(*t.building)));
    // A moved-from optional still holds a value, so without this reset the next Begin would return
    // AlreadyBegun.
    t.building.reset();
    return VertexFormatError::None;
}

// The pointer holds until the format is deleted or all are freed; a deleted id gives null.
const VertexFormatRecord* VertexFormat_Lookup(int32_t id) {
    const FormatTable& t = Formats();
    if (id < 0 || static_cast<size_t>(id) >= t.formats.size()) return nullptr;
    return t.formats[static_cast<size_t>(id)].get();
}

bool VertexFormat_Delete(int32_t id) {
    if (VertexFormat_Lookup(id) == nullptr) return false;
    Formats().formats[static_cast<size_t>(id)].reset();
    return true;
}

void VertexFormat_FreeAll() {
    FormatTable& t = Formats();
    t.formats.clear();
    t.building.reset();
}

} // namespace vornak
