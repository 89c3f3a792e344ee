#pragma once

#include <cstdint>
#include <string_view>

/// Sprites loaded from an http(s) address: the slot exists at once (empty), and the frames arrive
/// with the asynchronous image-loaded event once the transfer is done. The response is untrusted:
/// it is decoded by the capped image decoders, and a failure leaves the sprite empty. Main thread.
namespace vornak {

/// True for a name beginning with "http://" or "https://".
bool Sprite_IsUrl(std::string_view name);

/// Sprite_Add's address branch: appends an empty sprite, starts the request and answers the index.
int32_t Sprite_AddFromUrl(std::string_view url, int32_t frames, bool precise, bool transparent, bool smooth,
                          bool preload, int32_t originX, int32_t originY);
/// Sprite_Replace's address branch: an index in range (an empty slot gets an empty sprite) starts
/// the request. Always false: the result arrives later.
bool Sprite_ReplaceFromUrl(int32_t index, std::string_view url, int32_t frames, bool precise,
                           bool transparent, bool smooth, bool preload, int32_t originX, int32_t originY);

} // namespace vornak
