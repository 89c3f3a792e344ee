/*
 * Loads a sprite over HTTP in two phases. The first makes sure the slot holds a sprite, copies the
 * arguments into a request and returns without waiting. When the transfer ends, Complete fills the
 * event's map and, for a good response, decodes the image, puts it into the slot and refreshes the
 * instances showing it.
 */
#include "engine/gfx/sprites/sprite_url.h"

#include "engine/core/report/console.h"
#include "engine/ds/ds_map.h"
#include "engine/gfx/images/image_loader.h"
#include "engine/gfx/sprites/sprite_loading.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/net/async/async_request.h"
#include "engine/net/http/http_transfer.h"

#include <memory>
#include <string>

namespace vornak {

namespace {

/// What the completion needs to make the sprite.
struct SpriteLoadRequest {
    // An index rather than a pointer, because the sprite may be deleted or replaced while the
    // transfer runs.
    int32_t index;
    int32_t frames;
    bool precise, transparent, smooth, preload;
    int32_t originX, originY;
};

/// Decodes the response into the request's sprite; false when it is no image the decoders take.
bool Decode(const SpriteLoadRequest& request, const HttpResponse& response) {
    if (Image_DetectFormat(response.bytes) == ImageFormat::Unknown) return false;
    RgbaImage image;
    // A non-empty result from the decoder means failure.
    if (!Image_Decode(response.bytes, image).empty()) return false;
    auto sprite = std::make_unique<CSprite>();
    if (!sprite->SetFromStrip(image, request.frames, request.precise, request.transparent, request.smooth,
                              request.preload, request.originX, request.originY))
        return false;
    // The slot changes only here, once the new sprite is complete, so a failed decode keeps what
    // was there. Sprite_Put carries the slot's name over.
    return Sprite_Put(request.index, std::move(sprite));
}

int32_t Complete(const SpriteLoadRequest& request, const std::string& url, const HttpResponse& response,
                 int32_t* map) {
    // Differs from the script: an image cut short is a failed load, not a success to decode.
    const bool failed = response.failed || response.bytes.empty();
    // Filled before decoding, so "status" speaks of the transfer alone: a 404 page with a body
    // gives status 0 with http_status 404, and an undecodable image also reports 0.
    const DsMapPair pairs[] = {
        {"filename", 0, url.c_str()},
        {"id", static_cast<double>(request.index), nullptr},
        {"http_status", static_cast<double>(response.httpStatus), nullptr},
        {"status", failed ? -1.0 : 0.0, nullptr},
    };
    *map = DS_CreateMapFromPairs(pairs, static_cast<int32_t>(std::size(pairs)));
    // The event is answered on failure too, so the script hears of it. A sprite deleted meanwhile
    // is not brought back.
    if (failed || response.httpStatus != 200 || !Sprite_Exists(request.index)) return ev_image_loaded;
    if (!Decode(request, response)) {
        DebugConsole().Output("Failed to decode data in Sprite_Add %s\n", url.c_str());
        return ev_image_loaded;
    }
    Sprite_RefreshInstances(request.index);
    return ev_image_loaded;
}

void Start(std::string_view url, const SpriteLoadRequest& request) {
    // The request is captured by value and the address copied into a string, since the caller's
    // temporaries are gone when the response arrives.
    Http_GetThen(std::string(url),
                 [request](int32_t, const std::string& address, const HttpResponse& response, int32_t* map) {
                     return Complete(request, address, response, map);
                 });
}

} // namespace

bool Sprite_IsUrl(std::string_view name) {
    return name.starts_with("http://") || name.starts_with("https://");
}

int32_t Sprite_AddFromUrl(std::string_view url, int32_t frames, bool precise, bool transparent, bool smooth,
                          bool preload, int32_t originX, int32_t originY) {
    // The index can be used at once; until the frames arrive it names an empty sprite.
    const int32_t index = Sprite_CreateEmpty();
    Start(url, {index, frames, precise, transparent, smooth, preload, originX, originY});
    return index;
}

bool Sprite_ReplaceFromUrl(int32_t index, std::string_view url, int32_t frames, bool precise,
                           bool transparent, bool smooth, bool preload, int32_t originX, int32_t originY) {
    if (index < 0 || index >= Sprite_Count()) return false;
    // An empty slot must be filled now, because Complete drops the response when the slot has no
    // sprite. An existing sprite stays in place until the new one is ready.
    if (!Sprite_Exists(index)) Sprite_Put(index, std::make_unique<CSprite>());
    Start(url, {index, frames, precise, transparent, smooth, preload, originX, originY});
    return false;
}

} // namespace vornak
