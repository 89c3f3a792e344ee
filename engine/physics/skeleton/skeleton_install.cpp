/*
 * Connects the sprite code to the skeleton code through one hooks object, handed over at start-up.
 * Loading turns a record or a file into skeleton data kept on the sprite; drawing and instance
 * creation later cast that data back to its concrete type and do nothing when it is of another
 * kind. Drawing prefers the skeleton that the drawing instance already owns and otherwise poses a
 * throwaway one.
 */
#include "engine/physics/skeleton/skeleton_install.h"

#include "engine/data/sprite_chunk.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_builtins.h"
#include "engine/physics/skeleton/skeleton_of_instance.h"
#include "engine/physics/skeleton/skeleton_sprite.h"

namespace vornak {

namespace {

class SkeletonHooks final : public SkeletonSpriteHooks {
  public:
    std::unique_ptr<SkeletonSpriteData> Load(const SpriteRecord& record, std::string& error) override {
        std::vector<SkeletonPageImage> pages;
        if (!SkeletonPayload_ReadPages(record, pages, error)) return nullptr;
        auto skeleton = std::make_unique<CSkeletonSprite>();
        if (!skeleton->LoadFromMemory(record.skeletonText, record.atlasText, std::move(pages))) {
            error = skeleton->Error();
            return nullptr;
        }
        return skeleton;
    }

    std::unique_ptr<SkeletonSpriteData> LoadFile(std::string_view path) override {
        auto skeleton = std::make_unique<CSkeletonSprite>();
        if (!skeleton->LoadFromFile(path)) return nullptr;
        return skeleton;
    }

    /// The drawing instance's own skeleton when it has one of this sprite; else a skeleton of
    /// the sprite's first animation and default skin made for this draw.
    void DrawFrame(const CSprite& sprite, float subimage, float x, float y, float xscale, float yscale,
                   float angle, uint32_t colour, float alpha) override {
        const auto* skeleton = dynamic_cast<const CSkeletonSprite*>(sprite.skeleton.get());
        if (skeleton == nullptr) return;
        CInstance* instance = Sprite_CurrentDrawingInstance();
        InstanceSkeleton* own = Skeleton_OfInstance(instance);
        // Compares sprites by address, so an instance that owns a skeleton of some other sprite
        // still draws this one through the temporary path below.
        if (own != nullptr && &own->Sprite() == &sprite) {
            own->Pose(instance, subimage, x, y, xscale, yscale, angle);
            own->Render(colour, alpha);
            return;
        }
        // Lives for this one draw, so nothing of its pose or animation state carries over to the
        // next.
        InstanceSkeleton temporary(sprite, *skeleton);
        temporary.Pose(nullptr, subimage, x, y, xscale, yscale, angle);
        temporary.Render(colour, alpha);
    }

    std::unique_ptr<CSkeletonInstance> CreateInstance(const CSprite& sprite) override {
        const auto* skeleton = dynamic_cast<const CSkeletonSprite*>(sprite.skeleton.get());
        if (skeleton == nullptr || !skeleton->IsLoaded()) return nullptr;
        return std::make_unique<InstanceSkeleton>(sprite, *skeleton);
    }
};

} // namespace

void Skeleton_InstallHooks() {
    // Built on the first call and kept until the program ends, so the pointer handed over stays
    // valid; a repeated call passes the same object again.
    static SkeletonHooks hooks;
    SkeletonSprite_SetHooks(&hooks);
}

} // namespace vornak
