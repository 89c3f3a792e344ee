#include "engine/core/rvalue.h"

#include <gtest/gtest.h>

#include <cstring>

#include "engine/core/value.h"

namespace vornak {
namespace {

TEST(RValueRecord, AllZeroIsTheNumberZero)
{
    RValue value;
    std::memset(&value, 0, sizeof value);
    EXPECT_EQ(RValue_Kind(&value), KIND_NUMBER);
    EXPECT_EQ(value.real, 0.0);
    EXPECT_FALSE(RValue_NeedsFree(&value));
}

TEST(RValueRecord, OnlyStringArrayPointerAndVec3NeedFreeing)
{
    for (std::uint32_t kind = 0; kind <= KIND_ITERATOR; ++kind) {
        RValue value = RValue_MakeEmpty(static_cast<RValueKind>(kind));
        EXPECT_EQ(RValue_NeedsFree(&value), kind >= KIND_STRING && kind <= KIND_VEC3) << kind;
    }
    RValue unset = RValue_MakeEmpty(KIND_UNSET);
    EXPECT_FALSE(RValue_NeedsFree(&unset));
}

TEST(RValueRecord, TypeNames)
{
    const struct {
        std::uint32_t kind;
        const char* name;
    } cases[] = {{KIND_NUMBER, "number"},  {KIND_STRING, "string"}, {KIND_ARRAY, "array"},
                 {KIND_PTR, "ptr"},        {KIND_VEC3, "vec3"},     {KIND_UNDEFINED, "undefined"},
                 {KIND_OBJECT, "object"},  {KIND_INT32, "int32"},   {KIND_VEC4, "vec4"},
                 {KIND_VEC44, "vec44"},    {KIND_INT64, "int64"},   {KIND_ACCESSOR, "accessor"},
                 {KIND_NULL, "null"},      {KIND_BOOL, "bool"},     {KIND_ITERATOR, "iterator"},
                 {KIND_UNSET, "unknown"},  {15, "unknown"},         {0x01000000 | KIND_BOOL, "bool"}};
    for (const auto& c : cases) {
        RValue value = RValue_MakeEmpty(KIND_NULL);
        value.kind = c.kind;
        EXPECT_STREQ(RValue_TypeName(&value), c.name) << c.kind;
    }
}

} // namespace
} // namespace vornak
