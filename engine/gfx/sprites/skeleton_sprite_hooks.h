#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

/// What sprites ask of skeleton sprites, which live in an area above the graphics area and
/// install themselves here. Without an installation a skeleton sprite loads empty, draws
/// nothing and gives its instances no skeleton. Main thread only.
namespace vornak {

class CSprite;
class CSkeletonInstance;
struct SpriteRecord;

/// The skeleton of a skeleton sprite, owned by the sprite.
class SkeletonSpriteData {
  public:
    virtual ~SkeletonSpriteData() = default;
};

class SkeletonSpriteHooks {
  public:
    virtual ~SkeletonSpriteHooks() = default;
    /// The skeleton of a game-data skeleton sprite; null, with the reason, when it cannot be read.
    virtual std::unique_ptr<SkeletonSpriteData> Load(const SpriteRecord& record, std::string& error) = 0;
    /// The skeleton named by the path of its ".json" or ".atlas" file (the other beside it); null
    /// when the two files are not both found or the skeleton cannot be read.
    virtual std::unique_ptr<SkeletonSpriteData> LoadFile(std::string_view path) = 0;
    /// Draws the sprite at a frame: the running instance's own skeleton when it has one.
    virtual void DrawFrame(const CSprite& sprite, float subimage, float x, float y, float xscale,
                           float yscale, float angle, uint32_t colour, float alpha) = 0;
    /// A new skeleton state for an instance of the sprite; null when it has no skeleton.
    virtual std::unique_ptr<CSkeletonInstance> CreateInstance(const CSprite& sprite) = 0;
};

/// The installed hooks, or null. Null uninstalls.
SkeletonSpriteHooks* SkeletonSprite_Hooks();
void SkeletonSprite_SetHooks(SkeletonSpriteHooks* hooks);

} // namespace vornak
