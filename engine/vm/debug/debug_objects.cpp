/*
 * Answers the debugger's requests for the contents of script objects and images, reading a count
 * and then that many items from the request. Objects are looked up by the identities that earlier
 * value writes handed out. The engine side is reached through one shared set of hooks; a missing
 * hook gives an empty property list or an unreadable image, not a failed reply.
 */
#include "engine/vm/debug/debug_objects.h"

#include "engine/vm/debug/debug_hooks.h"
#include "engine/vm/debug/debug_values.h"
#include "engine/vm/debug/debug_wire.h"

namespace vornak {
namespace {

DebugHooks& Hooks() {
    static DebugHooks hooks;
    return hooks;
}

/// Writes each property as its name and value, and the count in front once all are written.
class PropertyWriter final : public DebugPropertySink {
  public:
    // The count's place is taken before any property is written, and the destructor fills it in,
    // so the object must go out of scope before anything reads the finished reply.
    explicit PropertyWriter(DebugWriter& writer) : m_writer(writer), m_countAt(writer.Placeholder()) {}
    ~PropertyWriter() { m_writer.Patch(m_countAt, m_count); }
    PropertyWriter(const PropertyWriter&) = delete;
    PropertyWriter& operator=(const PropertyWriter&) = delete;

    void Property(const char* name, const RValue* value) override {
        m_writer.Text(name);
        Debug_WriteValue(m_writer, value);
        ++m_count;
    }

  private:
    DebugWriter& m_writer;
    int32_t m_countAt;
    uint32_t m_count = 0;
};

void WriteObjectProperties(DebugWriter& writer, WZObjectBase* object) {
    PropertyWriter properties(writer);
    if (Hooks().objectProperties != nullptr) Hooks().objectProperties(object, properties);
}

} // namespace

void Debugger_SetHooks(const DebugHooks& hooks) {
    Hooks() = hooks;
}

const DebugHooks& Debugger_Hooks() {
    return Hooks();
}

bool Debug_ReplyStructs(DebugWriter& reply, DebugReader& request) {
    const uint32_t count = request.U32();
    if (!request.Ok() || count > kDebugItemLimit) return false;
    reply.U32(count);
    for (uint32_t i = 0; i < count; ++i) {
        const uint64_t identity = request.U64();
        // A request that ends early fails here, when the reply may already hold the items before
        // it.
        if (!request.Ok()) return false;
        reply.U64(identity);
        const RValue* value = Debug_ValueOfIdentity(identity, KIND_OBJECT);
        if (value == nullptr || value->obj == nullptr) {
            reply.U32(0);
            continue;
        }
        reply.U32(1);
        WriteObjectProperties(reply, value->obj);
    }
    return true;
}

bool Debug_ReplySurfaces(DebugWriter& reply, DebugReader& request) {
    const int32_t count = request.S32();
    if (!request.Ok() || count < 0 || count > kDebugItemLimit) return false;
    reply.S32(count);
    DebugImage image;
    for (int32_t i = 0; i < count; ++i) {
        const int32_t id = request.S32();
        const bool isTexture = request.U32() != 0;
        if (!request.Ok()) return false;
        image.pixels.clear();
        // The pixel data must be exactly four bytes per pixel: a 2 by 3 image needs 24 bytes, and
        // any other size is answered with -1.
        if (Hooks().readImage == nullptr || !Hooks().readImage(id, isTexture, &image) ||
            image.pixels.size() != static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4) {
            reply.S32(-1);
            continue;
        }
        reply.S32(image.texture);
        reply.S32(image.surface);
        reply.U32(static_cast<uint32_t>(image.width));
        reply.U32(static_cast<uint32_t>(image.height));
        reply.U32(static_cast<uint32_t>(image.pixels.size()));
        reply.Raw(image.pixels);
    }
    return true;
}

} // namespace vornak
