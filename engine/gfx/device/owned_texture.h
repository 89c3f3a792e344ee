/*
 * Ties a texture's lifetime to a C++ object, with moves handing the id over and leaving -1 behind.
 */
#pragma once

#include "engine/gfx/device/texture_table.h"

#include <cstdint>
#include <utility>

namespace vornak {

/// A texture id freed with its holder; move-only. -1 holds nothing.
class OwnedTexture {
  public:
    OwnedTexture() = default;
    explicit OwnedTexture(int32_t id) : m_id(id) {}
    // Also runs for empty and moved-from holders, so Texture_Free has to accept -1.
    ~OwnedTexture() { Texture_Free(m_id); }
    OwnedTexture(OwnedTexture&& other) noexcept : m_id(std::exchange(other.m_id, -1)) {}
    OwnedTexture& operator=(OwnedTexture&& other) noexcept {
        // Without this check a self-move would free the texture and keep its id.
        if (this != &other) {
            Texture_Free(m_id);
            m_id = std::exchange(other.m_id, -1);
        }
        return *this;
    }
    OwnedTexture(const OwnedTexture&) = delete;
    OwnedTexture& operator=(const OwnedTexture&) = delete;

    int32_t id() const { return m_id; }

  private:
    int32_t m_id = -1;
};

} // namespace vornak
