/*
 * Checks the builtins that test, name or convert the kind of a script value. The kind tests run as
 * a full cross product of test names and kinds; the conversions are checked by both the kind of
 * the result and its payload. Reading a value must also leave the error flag and the soft-error
 * mode unchanged.
 */
#include "engine/builtins/type_builtins.h"

#include <cmath>
#include <limits>
#include <string>

#include "tests/engine/builtins/builtin_test_support.h"

namespace vornak {
namespace {

class TypeBuiltins : public test::BuiltinTest {
  protected:
    TypeBuiltins() : BuiltinTest(Builtins_RegisterType) {}
};

TEST_F(TypeBuiltins, EachTestMatchesOneWholeKindWord) {
    // The two arrays run in parallel: tests[t] belongs to kinds[t]. A new pair must go in at the
    // same index in both, because the expected answer is just t == k.
    const char* tests[] = {"is_real",      "is_bool",  "is_string", "is_array",  "is_ptr",  "is_vec3",
                           "is_undefined", "is_int32", "is_vec4",   "is_matrix", "is_int64"};
    const RValueKind kinds[] = {KIND_NUMBER,    KIND_BOOL,  KIND_STRING, KIND_ARRAY, KIND_PTR,  KIND_VEC3,
                                KIND_UNDEFINED, KIND_INT32, KIND_VEC4,   KIND_VEC44, KIND_INT64};
    for (std::size_t t = 0; t < std::size(tests); ++t) {
        for (std::size_t k = 0; k < std::size(kinds); ++k) {
            // Values of the payload-free kinds: a bitwise record is enough for a kind test.
            RValue raw = RValue_MakeEmpty(kinds[k]);
            if (kinds[k] == KIND_STRING || kinds[k] == KIND_ARRAY || kinds[k] == KIND_VEC3) {
                raw = RValue_MakeEmpty(KIND_UNDEFINED);
                raw.kind = kinds[k];
            }
            const Value value = Value::CopyOf(raw);
            EXPECT_EQ(Real(tests[t], {value}), t == k ? 1.0 : 0.0) << tests[t] << " of kind " << kinds[k];
        }
    }
    RValue marked = RValue_MakeReal(1.0);
    // The payload is still 1.0, so the test must compare the whole kind word without masking it.
    marked.kind |= 0x80000000u;
    EXPECT_EQ(Real("is_real", {Value::CopyOf(marked)}), 0.0) << "a mark in the top bits matches nothing";
    EXPECT_EQ(Real("is_real", {Value::Bool(true)}), 0.0);
    EXPECT_EQ(Real("is_bool", {Value::Bool(true)}), 1.0);
}

TEST_F(TypeBuiltins, NanAndInfinityReadQuietly) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Real("is_nan", {nan}), 1.0);
    EXPECT_EQ(Real("is_nan", {inf}), 0.0);
    EXPECT_EQ(Real("is_infinity", {-inf}), 1.0);
    EXPECT_EQ(Real("is_infinity", {nan}), 0.0);
    // A text that is no number is simply not NaN, and asking must not raise an error.
    EXPECT_EQ(Real("is_nan", {"letters"}), 0.0);
    EXPECT_FALSE(Error_Occurred());
    EXPECT_FALSE(Code_ErrorFlag()) << "the flag is as it was";
    // A mode left on would make later wrong arguments yield default values instead of messages.
    EXPECT_FALSE(Code_SoftErrorMode()) << "the mode is as it was";
    EXPECT_EQ(Real("is_infinity", {Value::Of(KIND_UNDEFINED)}), 0.0);
}

TEST_F(TypeBuiltins, Conversions) {
    Value result = Call("real", {"2.5"});
    EXPECT_EQ(result.kind(), KIND_NUMBER);
    EXPECT_EQ(result.raw()->real, 2.5);
    EXPECT_EQ(Call("real", {Value::Int64(-4)}).raw()->real, -4.0);
    // Only values above 0.5 are true, and the answer is stored as a double in real.
    result = Call("bool", {0.7});
    EXPECT_EQ(result.kind(), KIND_BOOL);
    EXPECT_EQ(result.raw()->real, 1.0);
    EXPECT_EQ(Call("bool", {0.5}).raw()->real, 0.0);
    result = Call("int64", {-3.9});
    EXPECT_EQ(result.kind(), KIND_INT64);
    // Truncation is toward zero; rounding down would give -4.
    EXPECT_EQ(result.raw()->v64, -3);
    result = Call("ptr", {Value::Int64(0x1234)});
    EXPECT_EQ(result.kind(), KIND_PTR);
    EXPECT_EQ(result.raw()->ptr, reinterpret_cast<void*>(0x1234));
    EXPECT_EQ(Text(Call("string", {12.0})), "12");
    // Compared with the value's own text, so the test does not fix how true is spelled.
    EXPECT_EQ(Text(Call("string", {Value::Bool(true)})), Value::Bool(true).text());
    EXPECT_EQ(Text(Call("typeof", {Value::Int32(1)})), "int32");
    EXPECT_EQ(Text(Call("typeof", {"s"})), "string");

    const std::string longText(1000, 'x');
    EXPECT_EQ(Text(Call("string", {longText.c_str()})), longText) << "past the first 256 bytes";
}

TEST_F(TypeBuiltins, AnsiCharIsOneUnencodedByte) {
    // Only the low byte counts: 321 - 256 = 65, the letter A.
    EXPECT_EQ(Text(Call("ansi_char", {321.0})), "A");
    EXPECT_EQ(Text(Call("ansi_char", {233.0})), "\xE9") << "not the two-byte UTF-8 form";
    EXPECT_EQ(Text(Call("ansi_char", {0.0})), "");
    // The low byte of 256 is 0, which ends the text at once.
    EXPECT_EQ(Text(Call("ansi_char", {256.0})), "");
}

} // namespace
} // namespace vornak
