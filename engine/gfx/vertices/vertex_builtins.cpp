/*
 * Offers vertex formats and vertex buffers to game code as built-in functions. Game code builds a
 * format between vertex_format_begin and vertex_format_end, passes its id to vertex_begin, writes
 * the elements in the format's order, and calls vertex_end before vertex_submit. The functions
 * here read and convert arguments and leave the work to the VertexFormat and VertexBuffer calls.
 * An error from those goes to Check, which shows a message and ends the process, so the code after
 * a check runs only on success. Two tables pair the names with the functions, and the register
 * functions at the end install them.
 */
#include "engine/gfx/vertices/vertex_builtins.h"

#include "engine/core/builtins/builtin.h"
#include "engine/core/builtins/function_table.h"
#include "engine/core/report/error_report.h"
#include "engine/core/report/process_exit.h"
#include "engine/gfx/device/colour.h"
#include "engine/gfx/textures/texture_builtins.h"
#include "engine/gfx/vertices/vertex_buffer.h"
#include "engine/io/buffers/buffer.h"
#include "engine/io/buffers/buffer_table.h"

#include <array>
#include <string>
#include <type_traits>

namespace vornak {
namespace {

// Must never return: callers go on to use pointers they have just tested for null, with no other
// way out of the failed case.
[[noreturn]] void VertexFatal(const char* builtin, const char* text) {
    Error_ShowFatal((std::string(builtin) + ": " + text).c_str(), true);
    Process_Exit(1);
}

// With no default case, a compiler can warn when a new error has no text. None gives an empty
// string, which Check never shows.
const char* FormatErrorText(VertexFormatError error) {
    switch (error) {
    case VertexFormatError::AlreadyBegun:
        return "A vertex format is already being built.";
    case VertexFormatError::NotBegun:
        return "vertex_format_begin must be called first.";
    case VertexFormatError::Empty:
        return "A vertex format needs at least one element.";
    case VertexFormatError::SecondPosition:
        return "A vertex format holds one position only.";
    case VertexFormatError::None:
        break;
    }
    return "";
}

// Also called directly by built-ins that find a bad id themselves, so the same mistake reads the
// same wherever it is noticed.
const char* BufferErrorText(VertexBufferError error) {
    switch (error) {
    case VertexBufferError::NoBuffer:
        return "Illegal vertex buffer specified.";
    case VertexBufferError::NoFormat:
        return "Illegal vertex format specified.";
    case VertexBufferError::Frozen:
        return "Can't write to a frozen vertex buffer.";
    case VertexBufferError::NotWriting:
        return "vertex_begin must be called first.";
    case VertexBufferError::StillWriting:
        return "vertex_end must be called first.";
    case VertexBufferError::WrongElement:
        return "Vertex data written out of the vertex format's order.";
    case VertexBufferError::Empty:
        return "Vertex buffer has never been written.";
    case VertexBufferError::BadPrimitive:
        return "Illegal primitive type.";
    case VertexBufferError::TooLong:
        return "Too many vertices for one strip or fan.";
    case VertexBufferError::BadTexture:
        return "Illegal texture supplied.";
    case VertexBufferError::None:
        break;
    }
    return "";
}

// Overloaded on the error type, so a built-in can wrap either kind of call in the same way; None
// passes straight through.
void Check(const char* builtin, VertexFormatError error) {
    if (error != VertexFormatError::None) VertexFatal(builtin, FormatErrorText(error));
}

void Check(const char* builtin, VertexBufferError error) {
    if (error != VertexBufferError::None) VertexFatal(builtin, BufferErrorText(error));
}

// Type and usage are fixed at compile time, so unlike vertex_format_add_custom these need no range
// checks.
template <VertexElementType Type, VertexUsage Usage> void AddElement(const char* builtin) {
    Check(builtin, VertexFormat_Add(Type, Usage));
}

// No id is passed while a format is being built, so there is one under construction at a time and
// a second begin before vertex_format_end is an error.
VORNAK_BUILTIN(vertex_format_begin) {
    Check("vertex_format_begin", VertexFormat_Begin());
}
// Stores x and y only; on submit such vertices take the current depth as their z.
VORNAK_BUILTIN(vertex_format_add_position) {
    AddElement<VertexElementType::Float2, VertexUsage::Position>("vertex_format_add_position");
}
VORNAK_BUILTIN(vertex_format_add_position_3d) {
    AddElement<VertexElementType::Float3, VertexUsage::Position>("vertex_format_add_position_3d");
}
VORNAK_BUILTIN(vertex_format_add_colour) {
    AddElement<VertexElementType::Colour, VertexUsage::Colour>("vertex_format_add_colour");
}
// Three floats is the one normal type that lighting and the "a_normal" input of game shaders take
// up on submit.
VORNAK_BUILTIN(vertex_format_add_normal) {
    AddElement<VertexElementType::Float3, VertexUsage::Normal>("vertex_format_add_normal");
}
VORNAK_BUILTIN(vertex_format_add_texcoord) {
    AddElement<VertexElementType::Float2, VertexUsage::TexCoord>("vertex_format_add_texcoord");
}
VORNAK_BUILTIN(vertex_format_add_custom) {
    const BuiltinArgs args(argc, argv);
    const auto [type, usage] = args.Read<int32_t, int32_t>();
    // Both numbers come from game code and must be checked before the casts below turn them into
    // enum values.
    if (!VertexElement_IsType(type)) VertexFatal("vertex_format_add_custom", "Illegal vertex element type.");
    if (!VertexElement_IsUsage(usage))
        VertexFatal("vertex_format_add_custom", "Illegal vertex element usage.");
    Check("vertex_format_add_custom",
          VertexFormat_Add(static_cast<VertexElementType>(type), static_cast<VertexUsage>(usage)));
}
VORNAK_BUILTIN(vertex_format_end) {
    int32_t id = -1;
    // A failed end stops in Check, so the starting -1 isn't returned as if it were a format.
    Check("vertex_format_end", VertexFormat_End(&id));
    result = RValue_MakeReal(id);
}
VORNAK_BUILTIN(vertex_format_delete) {
    // Buffers keep only the format's id and look it up again on each write and submit, so a format
    // has to outlive the use of the buffers made with it.
    const BuiltinArgs args(argc, argv);
    if (!VertexFormat_Delete(args.Int32(0)))
        VertexFatal("vertex_format_delete", BufferErrorText(VertexBufferError::NoFormat));
}

// Each entry holds a name, its function and the number of arguments, such as 2 for the type and
// usage of vertex_format_add_custom. Two spellings can share one function, and its error messages
// then use the spelling written in the function.
constexpr BuiltinEntry kVertexFormatBuiltins[] = {
    {"vertex_format_begin", vertex_format_begin, 0},
    {"vertex_format_add_position", vertex_format_add_position, 0},
    {"vertex_format_add_position_3d", vertex_format_add_position_3d, 0},
    {"vertex_format_add_colour", vertex_format_add_colour, 0},
    {"vertex_format_add_color", vertex_format_add_colour, 0},
    {"vertex_format_add_normal", vertex_format_add_normal, 0},
    {"vertex_format_add_textcoord", vertex_format_add_texcoord, 0},
    {"vertex_format_add_texcoord", vertex_format_add_texcoord, 0},
    {"vertex_format_add_custom", vertex_format_add_custom, 2},
    {"vertex_format_end", vertex_format_end, 0},
    {"vertex_format_delete", vertex_format_delete, 1},
};

/// The vertex buffer of argument 0, for the built-ins that read it.
const VertexBufferRecord& BufferArg(const BuiltinArgs& args, const char* builtin) {
    const VertexBufferRecord* record = VertexBuffer_Get(args.Int32(0));
    // VertexFatal doesn't return, which is what makes the dereference below valid.
    if (record == nullptr) VertexFatal(builtin, BufferErrorText(VertexBufferError::NoBuffer));
    return *record;
}

/// Writes one element of `N` values of `T` read from argument 1 on.
template <VertexElementType Type, typename T, size_t N>
void WriteElement(const BuiltinArgs& args, const char* builtin, const VertexUsage* usage) {
    const int32_t id = args.Int32(0);
    // `N` and `T` must match `Type`: VertexBuffer_Write takes the number of bytes to copy from the
    // type and can't see the array's length. Float3 therefore goes with three floats.
    std::array<T, N> values{};
    for (size_t i = 0; i < N; ++i) {
        // Argument 0 is the buffer id, so value 0 is argument 1.
        const auto position = static_cast<int32_t>(i + 1);
        // Bytes keep the low 8 bits of the integer rather than being clamped: 256 is stored as 0,
        // 300 as 44 and -1 as 255.
        if constexpr (std::is_same_v<T, float>)
            values[i] = args.Float(position);
        else
            values[i] = static_cast<T>(args.Int32(position) & 0xFF);
    }
    Check(builtin, VertexBuffer_Write(id, Type, usage, values.data()));
}

// VertexBuffer_Write takes the usage by pointer so that null can mean any usage; these constants
// give the built-ins something to point at.
constexpr VertexUsage kPosition = VertexUsage::Position;
constexpr VertexUsage kNormal = VertexUsage::Normal;
constexpr VertexUsage kTexCoord = VertexUsage::TexCoord;
constexpr VertexUsage kColour = VertexUsage::Colour;

// The bytes of `packed` are copied as they lie in memory, so the caller must already have them in
// vertex colour order.
void WriteColour(const char* builtin, int32_t id, uint32_t packed) {
    Check(builtin, VertexBuffer_Write(id, VertexElementType::Colour, &kColour, &packed));
}

VORNAK_BUILTIN(vertex_create_buffer) {
    result = RValue_MakeReal(VertexBuffer_Create(0));
}
// The size only reserves memory; a buffer that outgrows it still grows as elements are written.
VORNAK_BUILTIN(vertex_create_buffer_ext) {
    const BuiltinArgs args(argc, argv);
    result = RValue_MakeReal(VertexBuffer_Create(args.Int32(0)));
}
VORNAK_BUILTIN(vertex_delete_buffer) {
    const BuiltinArgs args(argc, argv);
    if (!VertexBuffer_Delete(args.Int32(0)))
        VertexFatal("vertex_delete_buffer", BufferErrorText(VertexBufferError::NoBuffer));
}
// Also starts a buffer over that already has contents, which is how one id can be refilled with
// new vertices. A frozen buffer is refused.
VORNAK_BUILTIN(vertex_begin) {
    const BuiltinArgs args(argc, argv);
    const auto [id, format] = args.Read<int32_t, int32_t>();
    Check("vertex_begin", VertexBuffer_Begin(id, format));
}
// Needed before vertex_submit and vertex_freeze, which both refuse a buffer still being written.
VORNAK_BUILTIN(vertex_end) {
    const BuiltinArgs args(argc, argv);
    Check("vertex_end", VertexBuffer_End(args.Int32(0)));
}
VORNAK_BUILTIN(vertex_position) {
    WriteElement<VertexElementType::Float2, float, 2>(BuiltinArgs(argc, argv), "vertex_position", &kPosition);
}
VORNAK_BUILTIN(vertex_position_3d) {
    WriteElement<VertexElementType::Float3, float, 3>(BuiltinArgs(argc, argv), "vertex_position_3d",
                                                      &kPosition);
}
VORNAK_BUILTIN(vertex_normal) {
    WriteElement<VertexElementType::Float3, float, 3>(BuiltinArgs(argc, argv), "vertex_normal", &kNormal);
}
VORNAK_BUILTIN(vertex_texcoord) {
    WriteElement<VertexElementType::Float2, float, 2>(BuiltinArgs(argc, argv), "vertex_texcoord", &kTexCoord);
}
// The plain float and byte writers pass no usage, so they fill any element of their type:
// vertex_float2 can write a Float2 position as well as a Float2 texcoord.
VORNAK_BUILTIN(vertex_float1) {
    WriteElement<VertexElementType::Float1, float, 1>(BuiltinArgs(argc, argv), "vertex_float1", nullptr);
}
VORNAK_BUILTIN(vertex_float2) {
    WriteElement<VertexElementType::Float2, float, 2>(BuiltinArgs(argc, argv), "vertex_float2", nullptr);
}
VORNAK_BUILTIN(vertex_float3) {
    WriteElement<VertexElementType::Float3, float, 3>(BuiltinArgs(argc, argv), "vertex_float3", nullptr);
}
VORNAK_BUILTIN(vertex_float4) {
    WriteElement<VertexElementType::Float4, float, 4>(BuiltinArgs(argc, argv), "vertex_float4", nullptr);
}
VORNAK_BUILTIN(vertex_ubyte4) {
    WriteElement<VertexElementType::UByte4, uint8_t, 4>(BuiltinArgs(argc, argv), "vertex_ubyte4", nullptr);
}
VORNAK_BUILTIN(vertex_colour) {
    const BuiltinArgs args(argc, argv);
    // The colour and the alpha arrive apart; the alpha is made into a byte and joined to the
    // colour before the single element is written.
    const auto [id, colour, alpha] = args.Read<int32_t, arg::Int32Bits, float>();
    WriteColour("vertex_colour", id, Colour_WithAlpha(colour, Colour_AlphaByte(alpha)));
}
VORNAK_BUILTIN(vertex_argb) {
    const BuiltinArgs args(argc, argv);
    // Red and blue change places while green and alpha stay: 0x80112233 becomes 0x80332211, whose
    // lowest byte is the red 0x11.
    const auto [id, argb] = args.Read<int32_t, arg::Int32Bits>();
    // 0xAARRGGBB to the red-first bytes of a vertex colour.
    const uint32_t packed =
        ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16) | (argb & 0xFF000000u);
    WriteColour("vertex_argb", id, packed);
}
VORNAK_BUILTIN(vertex_freeze) {
    const BuiltinArgs args(argc, argv);
    Check("vertex_freeze", VertexBuffer_Freeze(args.Int32(0)));
    result = RValue_MakeReal(0);
}
VORNAK_BUILTIN(vertex_submit) {
    const BuiltinArgs args(argc, argv);
    const auto [id, kind] = args.Read<int32_t, int32_t>();
    int32_t texture = -1;
    // The texture may come as a pointer to a texture page entry or as a plain texture id, where -1
    // means no texture.
    if (args.Kind(2) == KIND_PTR) {
        const TexturePageEntry* entry = Entry_FromPointer(args.Value(2).ptr);
        if (entry == nullptr) VertexFatal("vertex_submit", BufferErrorText(VertexBufferError::BadTexture));
        // Only the texture id is taken from the entry. The vertices' texcoords go through as
        // written, so they apply to the whole texture and not to the entry's part of it.
        texture = entry->texture;
    } else {
        texture = args.Int32(2);
    }
    Check("vertex_submit", VertexBuffer_Submit(id, kind, texture));
}
VORNAK_BUILTIN(vertex_get_number) {
    const BuiltinArgs args(argc, argv);
    // While the buffer is being written this counts finished vertices only.
    result = RValue_MakeReal(BufferArg(args, "vertex_get_number").vertexCount);
}
VORNAK_BUILTIN(vertex_get_buffer_size) {
    const BuiltinArgs args(argc, argv);
    // Counts bytes, and during writing includes those of a part-written vertex: after one 20-byte
    // vertex and an 8-byte position it gives 28 while vertex_get_number gives 1.
    result = RValue_MakeReal(static_cast<double>(BufferArg(args, "vertex_get_buffer_size").bytes.size()));
}

/// A new vertex buffer of `count` vertices of `format` from `offset` in a buffer; the count is
/// clipped to the whole vertices the buffer holds there.
int32_t CreateFromBuffer(const char* builtin, int32_t buffer, int32_t format, int32_t offset, int32_t count) {
    const IBuffer* source = Buffer_Get(buffer);
    if (source == nullptr) VertexFatal(builtin, "Illegal buffer specified.");
    const VertexFormatRecord* record = VertexFormat_Lookup(format);
    if (record == nullptr) VertexFatal(builtin, BufferErrorText(VertexBufferError::NoFormat));
    // An offset equal to the size is allowed and gives a buffer with no vertices. This check also
    // keeps the subtraction below from going negative.
    if (offset < 0 || offset > source->Size()) VertexFatal(builtin, "Specified offset out of range.");
    // With 100 bytes, an offset of 10 and 20-byte vertices, 90 / 20 gives 4 whole vertices and the
    // last 10 bytes are left out.
    const int32_t whole = (source->Size() - offset) / record->size;
    // A negative count asks for all there are. In the example above, -1 and 10 both become 4,
    // while 3 stays 3.
    if (count < 0 || count > whole) count = whole;
    const uint8_t* first = source->Data() + offset;
    // VertexBuffer_CreateFrom copies the bytes, so later changes to the source buffer don't reach
    // the new one. It is ready to submit without vertex_begin or vertex_end.
    return VertexBuffer_CreateFrom({first, static_cast<size_t>(count) * static_cast<size_t>(record->size)},
                                   format, count);
}

VORNAK_BUILTIN(vertex_create_buffer_from_buffer) {
    const BuiltinArgs args(argc, argv);
    const auto [buffer, format] = args.Read<int32_t, int32_t>();
    // Offset 0 and count -1 take every whole vertex from the start of the buffer.
    result = RValue_MakeReal(CreateFromBuffer("vertex_create_buffer_from_buffer", buffer, format, 0, -1));
}
VORNAK_BUILTIN(vertex_create_buffer_from_buffer_ext) {
    const BuiltinArgs args(argc, argv);
    const auto [buffer, format, offset, count] = args.Read<int32_t, int32_t, int32_t, int32_t>();
    result = RValue_MakeReal(
        CreateFromBuffer("vertex_create_buffer_from_buffer_ext", buffer, format, offset, count));
}

// The argument counts include the buffer id, so vertex_position has 3 for the id, x and y.
constexpr BuiltinEntry kVertexBufferBuiltins[] = {
    {"vertex_create_buffer", vertex_create_buffer, 0},
    {"vertex_create_buffer_ext", vertex_create_buffer_ext, 1},
    {"vertex_delete_buffer", vertex_delete_buffer, 1},
    {"vertex_begin", vertex_begin, 2},
    {"vertex_end", vertex_end, 1},
    {"vertex_position", vertex_position, 3},
    {"vertex_position_3d", vertex_position_3d, 4},
    {"vertex_colour", vertex_colour, 3},
    {"vertex_color", vertex_colour, 3},
    {"vertex_argb", vertex_argb, 2},
    {"vertex_texcoord", vertex_texcoord, 3},
    {"vertex_normal", vertex_normal, 4},
    {"vertex_float1", vertex_float1, 2},
    {"vertex_float2", vertex_float2, 3},
    {"vertex_float3", vertex_float3, 4},
    {"vertex_float4", vertex_float4, 5},
    {"vertex_ubyte4", vertex_ubyte4, 5},
    {"vertex_submit", vertex_submit, 3},
    {"vertex_freeze", vertex_freeze, 1},
    {"vertex_get_number", vertex_get_number, 1},
    {"vertex_get_buffer_size", vertex_get_buffer_size, 1},
    {"vertex_create_buffer_from_buffer", vertex_create_buffer_from_buffer, 2},
    {"vertex_create_buffer_from_buffer_ext", vertex_create_buffer_from_buffer_ext, 4},
};

} // namespace

void Builtins_RegisterVertexFormats() {
    Builtins_AddAll(kVertexFormatBuiltins);
}

void Builtins_RegisterVertexBuffers() {
    Builtins_AddAll(kVertexBufferBuiltins);
    // Installed along with the built-ins so that buffer functions can read vertex bytes as soon as
    // game code is able to make vertex buffers.
    VertexBuffer_InstallBufferAccess();
}

} // namespace vornak
