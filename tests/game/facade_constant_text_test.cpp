#include <gtest/gtest.h>

#include <string>

#include "engine/core/strings/shared_string.h"
#include "game/facade/constant_text.h"
#include "game/facade/game_code.h"

// Text literals made values once: each literal its own text, the same one at every use, and
// handed to a built-in without a reference taken for the call.
namespace vornak::game {
namespace {

int32_t TextReferencesOf(const Value& text) {
    return text.raw()->str->refcount.load();
}

TEST(FacadeConstantText, EachLiteralIsItsOwnTextMadeOnce) {
    const Value& layer = ConstantText<"Instances">();
    const Value& other = ConstantText<"Instancez">(); // the same length, another text
    EXPECT_EQ(layer.kind(), KIND_STRING);
    EXPECT_EQ(layer.text(), "Instances");
    EXPECT_EQ(other.text(), "Instancez");
    EXPECT_EQ(ConstantText<"">().text(), "");
    EXPECT_EQ(&ConstantText<"Instances">(), &layer);
    EXPECT_EQ(ConstantText<"Instances">().raw()->str, layer.raw()->str);
    EXPECT_EQ(TextReferencesOf(layer), 1);
}

TEST(FacadeConstantText, ABuiltinArgumentReadsTheTextInPlace) {
    const Value& layer = ConstantText<"Effects">();
    {
        BuiltinArguments<2> packed{layer, 3};
        EXPECT_EQ(packed.Pointers()[0]->str, layer.raw()->str);
        EXPECT_EQ(TextReferencesOf(layer), 1);
    }
    EXPECT_EQ(TextReferencesOf(layer), 1);
    EXPECT_EQ(layer.text(), "Effects");
}

} // namespace
} // namespace vornak::game
