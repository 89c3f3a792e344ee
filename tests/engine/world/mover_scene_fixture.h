#pragma once

#include "tests/engine/world/collision_fixture.h"

namespace vornak::test {

/// A room for motion tests: a 10 x 10 box sprite, a mover object, solid walls and non-solid
/// crates.
class MoverSceneFixture : public CollisionFixture {
  protected:
    static constexpr std::int32_t kBox = 1;
    static constexpr std::int32_t kMover = 0;
    static constexpr std::int32_t kWall = 1;
    static constexpr std::int32_t kCrate = 2;

    MoverSceneFixture() {
        m_sprites.Add(kBox, 10, 10);
        AddObject(kMover);
        AddObject(kWall, kObjectSolid);
        AddObject(kCrate);
    }
};

} // namespace vornak::test
