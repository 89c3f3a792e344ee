/*
 * Gives the debugger its view of the running game through one set of callbacks: object properties,
 * image pixels, render state words, surface ids and the mouse position. Each callback reads engine
 * state at the moment it is called and passes it to the caller's sink or storage. Installing the
 * set only hands over the function pointers.
 */
#include "engine/app/startup/debug_link_hooks.h"

#include <span>

#include "engine/gfx/device/draw_state.h"
#include "engine/gfx/device/render_state.h"
#include "engine/gfx/device/texture_table.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/input/device_mouse.h"
#include "engine/script/objects/js_for_in.h"
#include "engine/script/objects/js_object.h"
#include "engine/vm/debug/debug_hooks.h"

namespace vornak {
namespace {

/// The names a for-in loop over the object visits (its prototypes' included), each with the
/// value the name reads (a plain copy: no getter runs).
void ObjectProperties(WZObjectBase* object, DebugPropertySink& sink) {
    ForInIterator names(object);
    names.SetWalkPrototypes(true);
    for (RValue name; names.Next(&name);) {
        RValue value;
        JS_GetProperty(object, &value, RValue_GetCString(&name));
        sink.Property(RValue_GetCString(&name), &value);
        // Freed only after the sink has used the text, and before the iterator writes the next
        // name.
        RValue_Free(&name);
    }
}

/// A surface's or any texture's pixels, read straight from the texture.
bool ReadImage(int32_t id, bool isTexture, DebugImage* image) {
    const CSurface* surface = isTexture ? nullptr : Surface_GetRecord(id);
    // A surface id with no record becomes texture -1. The image's ids and size are filled in only
    // after its pixels were read.
    const int32_t texture = isTexture ? id : (surface != nullptr ? surface->texture : -1);
    const TextureRecord* record = Texture_Get(texture);
    if (record == nullptr || !Texture_ReadPixels(texture, &image->pixels)) return false;
    image->texture = texture;
    image->surface = isTexture ? -1 : id;
    image->width = record->width;
    image->height = record->height;
    return true;
}

static_assert(kRenderStateCount - 1 + 3 == kDebugRenderStateWords,
              "the render states, two colour words and a flag");

void RendererWords(uint32_t* words) {
    // The dump's return value is the index of the first extra word, so the three that follow sit
    // directly behind the states; the caller's buffer must hold kDebugRenderStateWords words.
    const int states =
        RenderState_Dump(std::span<uint32_t, kRenderStateCount - 1>(words, kRenderStateCount - 1));
    words[states] = Draw_GetColour();
    words[states + 1] = g_drawState.alpha;
    words[states + 2] = Surface_DepthDisabled() ? 1 : 0;
}

void Surfaces(int32_t* applicationSurface, std::vector<int32_t>* ids) {
    *applicationSurface = Surface_ApplicationId();
    *ids = Surface_Ids();
}

void MouseInRoom(float* x, float* y) {
    *x = static_cast<float>(Window_GetDeviceMouseX(0));
    *y = static_cast<float>(Window_GetDeviceMouseY(0));
}

} // namespace

void DebugLinkHooks_Install() {
    DebugHooks hooks;
    hooks.objectProperties = ObjectProperties;
    hooks.readImage = ReadImage;
    hooks.renderState = RendererWords;
    hooks.surfaces = Surfaces;
    hooks.mouseInRoom = MouseInRoom;
    Debugger_SetHooks(hooks);
}

} // namespace vornak
