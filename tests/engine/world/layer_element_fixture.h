#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/world/layers/background_table.h"
#include "engine/world/layers/layer.h"
#include "engine/world/rooms/room.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/core/call_path_fixture.h"

namespace vornak::test {

/// The sprite, tilemap, tile-data and legacy tile built-ins registered, and one stored room
/// (the layer target room) with a layer "Ground" (id kGround) at depth 100. Tile set 0 is
/// 16 x 16 tiles with 10 tiles; slot 1 is empty.
class LayerElementTest : public CallPathTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    /// What `call` wrote to the debug console.
    static std::string ConsoleOf(const std::function<void()>& call);
    /// The message of the runtime error `call` raises (empty, and a failure, when none).
    std::string ErrorOf(const std::function<void()>& call);

    /// Calls a built-in with `args`.
    static Value Call(const char* name, std::initializer_list<Value> args = {}) {
        return CallBuiltin(name, args);
    }

    CRoom* room = nullptr;
    CLayer* ground = nullptr;
    int32_t groundId = -1;
};

} // namespace vornak::test
