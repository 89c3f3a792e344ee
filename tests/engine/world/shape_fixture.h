#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/world/instances/instance.h"
#include "tests/engine/world/world_fakes.h"

namespace vornak::test {

/// A room and sprites for shape tests: 16 x 16 plain (3 frames) and precise sprites, a 10 x 10
/// rotated-rectangle sprite and a 32 x 32 skeleton sprite, each with its box the whole image
/// and its origin at the top-left.
class ShapeFixture : public ::testing::Test {
  protected:
    static constexpr std::int32_t kPlainSprite = 1;
    static constexpr std::int32_t kPreciseSprite = 2;
    static constexpr std::int32_t kRotatedSprite = 3;
    static constexpr std::int32_t kSkeletonSprite = 7;

    ShapeFixture() {
        m_sprites.Add(kPlainSprite, 16, 16).frameCount = 3;
        m_sprites.Add(kPreciseSprite, 16, 16, kCollisionKindPrecise);
        m_sprites.Add(kRotatedSprite, 10, 10, kCollisionKindRotatedRectangle);
        m_sprites.Add(kSkeletonSprite, 32, 32).kind = kSpriteKindSkeleton;
    }

    /// An instance of no object showing `sprite` at (x, y).
    std::unique_ptr<CInstance> Make(std::int32_t sprite, float x, float y) {
        auto instance = std::make_unique<CInstance>(x, y, 100001, -1, false);
        instance->SetSpriteIndex(sprite);
        return instance;
    }

    FakeRoom m_room;
    FakeSprites m_sprites;
};

} // namespace vornak::test
