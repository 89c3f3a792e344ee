#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/builtins/function_table.h"
#include "engine/gfx/sprites/sprite.h"
#include "engine/gfx/sprites/sprite_builtins.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "game/facade/game_code.h"
#include "tests/game/facade_direct_path_fixture.h"

// sprite_get_number from game code, which answers through the built-in's direct form when it can:
// what it answers, the errors it reports, the profiler's counts and a replacement of the built-in
// must be those of the engine's built-in called by index.
namespace vornak::game {
namespace {

class FacadeSpriteReads : public vornak::test::FacadeDirectPathTest {
  protected:
    FacadeSpriteReads() : FacadeDirectPathTest(kReferences) {
        Builtins_RegisterSprites();
        Resolve();
        auto sprite = std::make_unique<CSprite>();
        sprite->frameCount = 7;
        m_sprite = Sprite_Add(std::move(sprite));
        Sprite_AddEmptySlot();
        m_empty = Sprite_Count() - 1;
    }
    ~FacadeSpriteReads() override { Sprite_FreeAll(); }

    static inline NameIdRecord* const kReferences[] = {&builtin::sprite_get_number, nullptr};
    int32_t m_sprite = -1;
    int32_t m_empty = -1;
};

TEST_F(FacadeSpriteReads, FrameCountsAnswerAsTheBuiltinByIndex) {
    const GameCode code("wzl_Script_scr_frames", nullptr, nullptr);
    // A sprite, an empty slot, indices outside the table, a fraction (truncated), and kinds the
    // built-in converts.
    const Value indices[] = {Value(m_sprite),
                             Value(m_empty),
                             Value(-1),
                             Value(Sprite_Count()),
                             Value(m_sprite + 0.75),
                             Value(1e12),
                             Value::Int64(m_sprite),
                             Value::Bool(m_sprite == 1)};
    for (const Value& index : indices) {
        Error_ResetState();
        const Value byIndex = ByIndex("sprite_get_number", {index});
        const std::string expected = LastErrorMessage();
        Error_ResetState();
        EXPECT_EQ(Show(code.Call(builtin::sprite_get_number, index)), Show(byIndex)) << index.text();
        EXPECT_EQ(LastErrorMessage(), expected) << index.text();
    }
    EXPECT_EQ(code.Call(builtin::sprite_get_number, m_sprite).real(), 7);
    EXPECT_EQ(code.Call(builtin::sprite_get_number, m_empty).real(), -1);
    // An index given as text, or undefined, is the built-in's argument error.
    for (const Value& index : {Value("0"), Value()}) {
        const std::string byIndex = MessageOf([&] { ByIndex("sprite_get_number", {index}); });
        EXPECT_NE(byIndex, "") << index.text();
        EXPECT_EQ(MessageOf([&] { code.Call(builtin::sprite_get_number, index); }), byIndex) << index.text();
    }
}

TEST_F(FacadeSpriteReads, AReplacedBuiltinIsCalled) {
    int calls = 0;
    ReplaceByCounter({"sprite_get_number"}, &calls);
    const GameCode code("wzl_Script_scr_frames", nullptr, nullptr);
    EXPECT_EQ(code.Call(builtin::sprite_get_number, m_sprite).real(), 42.0);
    EXPECT_EQ(calls, 1);
}

TEST_F(FacadeSpriteReads, TheProfilerCountsEachReadWhileItRuns) {
    const GameCode code("wzl_Script_scr_frames", nullptr, nullptr);
    EXPECT_EQ(ProfiledCallsOf(
                  "sprite_get_number", [&] { code.Call(builtin::sprite_get_number, m_sprite); },
                  [&] {
                      code.Call(builtin::sprite_get_number, m_sprite);
                      code.Call(builtin::sprite_get_number, m_empty);
                  }),
              2u);
}

} // namespace
} // namespace vornak::game
