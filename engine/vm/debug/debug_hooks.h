#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/objects/object_base.h"
#include "engine/core/values/rvalue.h"

/// What the debugger link reads from the parts of the engine built above the interpreter (the
/// script object runtime, the graphics and the room), through functions installed at start-up.
/// A function not installed reads as nothing there. Main thread only.
namespace vornak {

/// Receives an object's properties one by one.
class DebugPropertySink {
  public:
    virtual void Property(const char* name, const RValue* value) = 0;

  protected:
    ~DebugPropertySink() = default;
};

/// A surface's or texture's pixels as RGBA8 bytes, rows from the top.
struct DebugImage {
    int32_t texture = -1;
    int32_t surface = -1; ///< -1 for a texture
    int32_t width = 0;
    int32_t height = 0;
    std::vector<uint8_t> pixels;
};

constexpr int kDebugRenderStateWords = 38;

struct DebugHooks {
    /// Hands `sink` each enumerable property of `object` with its value, in for-in order.
    void (*objectProperties)(WZObjectBase* object, DebugPropertySink& sink) = nullptr;
    /// Fills `image` from surface `id` (texture `id` when `isTexture`); false when it does not
    /// exist or its pixels cannot be read.
    bool (*readImage)(int32_t id, bool isTexture, DebugImage* image) = nullptr;
    /// The renderer state's kDebugRenderStateWords words: the render states 1..35 as requested,
    /// the draw colour (alpha in the top byte), the draw alpha (0-255) and whether surfaces are
    /// made without depth.
    void (*renderState)(uint32_t* words) = nullptr;
    /// The application surface's id and every surface's id.
    void (*surfaces)(int32_t* applicationSurface, std::vector<int32_t>* ids) = nullptr;
    /// The mouse's position in room coordinates.
    void (*mouseInRoom)(float* x, float* y) = nullptr;
};

void Debugger_SetHooks(const DebugHooks& hooks);
const DebugHooks& Debugger_Hooks();

} // namespace vornak
