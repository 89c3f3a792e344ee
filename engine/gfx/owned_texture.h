/*
 * Ties a texture id to one holder, which frees it when destroyed or when it takes over another id.
 * A move leaves -1 behind and copying is deleted, so an id passed between holders stays with one
 * of them.
 */
#pragma once

#include "engine/gfx/texture_table.h"

#include <cstdint>
#include <utility>

namespace vornak {

/// A texture id freed with its holder; move-only. -1 holds nothing.
class OwnedTexture {
  public:
    OwnedTexture() = default;
    explicit OwnedTexture(int32_t id) : id_(id) {}
    ~OwnedTexture() { Texture_Free(id_); }
    OwnedTexture(OwnedTexture&& other) noexcept : id_(std::exchange(other.id_, -1)) {}
    OwnedTexture& operator=(OwnedTexture&& other) noexcept {
        // A self-move would otherwise free the texture and go on holding its id.
        if (this != &other) {
            Texture_Free(id_);
            id_ = std::exchange(other.id_, -1);
        }
        return *this;
    }
    OwnedTexture(const OwnedTexture&) = delete;
    OwnedTexture& operator=(const OwnedTexture&) = delete;

    int32_t id() const { return id_; }

  private:
    int32_t id_ = -1;
};

} // namespace vornak
