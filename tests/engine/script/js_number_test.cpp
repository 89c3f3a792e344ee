/*
 * Checks the script's Number constructor, its constants and the methods of its prototype. The
 * methods are called through the global number prototype on number objects made natively, and most
 * results are compared as text. A digit count out of range or a receiver of the wrong type must
 * throw and leave the result undefined. The constructor is also entered directly through its
 * native function pointers, both as a plain call and as a construct.
 */
#include "engine/script/standard/js_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

#include "engine/script/objects/js_wrappers.h"
#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

class JsNumber : public test::JsStandardFixture {
  protected:
    // Boxes the value, since the prototype methods expect a number object as their receiver.
    static WZObjectBase* Number(double value) { return JS_NewNumberObject(value); }
    static WZObjectBase* Prototype() { return JS_Globals().numberPrototype; }
};

TEST_F(JsNumber, TextMethods) {
    const double kInf = std::numeric_limits<double>::infinity();
    // Fractions are written in the asked radix too: 0.5 in base 2 is 0.1, and -1.5 is -1.1. A
    // radix of 10.9 is cut to 10, and an undefined one means 10. Infinity keeps its name in every
    // radix tried.
    const struct {
        double value;
        const char* method;
        // Without digits toFixed uses 0, so 1.25 gives 1, and toExponential writes as many as the
        // value needs. toPrecision counts all digits: 123 with 5 has three before the point and so
        // gets two after it, 123.00.
        std::vector<RValue> args;
        const char* text;
    } cases[] = {
        {255, "toString", {RValue_MakeReal(16)}, "ff"},
        {-255, "toString", {RValue_MakeReal(16)}, "-ff"},
        {0.5, "toString", {RValue_MakeReal(2)}, "0.1"},
        {-1.5, "toString", {RValue_MakeReal(2)}, "-1.1"},
        {255, "toString", {RValue_MakeReal(16), RValue_MakeReal(0)}, "255"},
        {255, "toString", {RValue_MakeReal(10.9)}, "255"},
        {255, "toString", {RValue_MakeEmpty(KIND_UNDEFINED)}, "255"},
        {-kInf, "toString", {RValue_MakeReal(2)}, "-Infinity"},
        {12.5, "toLocaleString", {}, "12.5"},
        {1.005, "toFixed", {RValue_MakeReal(0)}, "1"},
        {1.25, "toFixed", {}, "1"},
        {1e21, "toFixed", {RValue_MakeReal(2)}, "1e+21"},
        {-1e21, "toFixed", {RValue_MakeReal(2)}, "-1000000000000000000000.00"},
        {123.456, "toExponential", {}, "1.23456e+02"},
        {123.456, "toExponential", {RValue_MakeReal(1)}, "1.2e+02"},
        {123, "toPrecision", {RValue_MakeReal(5)}, "123.00"},
        {0.5, "toPrecision", {RValue_MakeReal(3)}, "0.5"},
        {7, "toPrecision", {RValue_MakeReal(1)}, "7"},
        {7.25, "toPrecision", {}, "7.25"},
    };
    for (const auto& c : cases) {
        const RValue text = Call(Prototype(), c.method, Number(c.value), c.args);
        EXPECT_EQ(Text(text), c.text) << c.method << " " << c.value;
    }
}

TEST_F(JsNumber, RangesAndReceivers) {
    // Limits are tried just outside: radix 1 and 37 around 2 to 36, digits 21 above the top, -1
    // below the range of toFixed and 0 below that of toPrecision.
    const struct {
        // The last rows use a plain object as the receiver and pass no arguments, so the receiver
        // is the only thing that can be refused.
        WZObjectBase* self;
        const char* method;
        std::vector<RValue> args;
        const char* thrown;
    } cases[] = {
        {Number(1),
         "toString",
         {RValue_MakeReal(1)},
         "RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
        {Number(1),
         "toString",
         {RValue_MakeReal(37)},
         "RangeError: Number.prototype.toString radix must be between 2 and 36 inclusive."},
        {Number(1),
         "toFixed",
         {RValue_MakeReal(21)},
         "RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20"},
        {Number(1),
         "toFixed",
         {RValue_MakeReal(-1)},
         "RangeError: Number.prototype.toFixed fraction digits should be >= 1 and <= 20"},
        {Number(1),
         "toExponential",
         {RValue_MakeReal(21)},
         "RangeError: Number.prototype.toExponential fraction digits should be >= 1 and <= 20"},
        {Number(1),
         "toPrecision",
         {RValue_MakeReal(0)},
         "RangeError: Number.prototype.toPrecision fraction digits should be > 1 and <= 20"},
        {JS_NewPlainObject(),
         "toString",
         {},
         "TypeError: Cannot use Number.prototype.toString on an object which is not of type Number."},
        {JS_NewPlainObject(), "valueOf", {}, "TypeError: NoMessage"},
        {JS_NewPlainObject(), "toFixed", {}, "TypeError: NoMessage"},
    };
    for (const auto& c : cases) {
        // Each row starts without a pending exception, so an error left by the row before cannot
        // pass for this one.
        JS_ResetExceptionState();
        const RValue result = Call(Prototype(), c.method, c.self, c.args);
        EXPECT_EQ(ThrownText(), c.thrown) << c.method;
        EXPECT_EQ(RValue_Kind(&result), KIND_UNDEFINED) << c.method;
    }
}

TEST_F(JsNumber, ConstructorAndConstants) {
    WZObjectBase* constructor = Global("Number");
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(constructor->prototype, JS_Globals().functionPrototype);
    // The bit pattern 1 is the smallest positive denormal double, about 4.94e-324; comparing bits
    // shows that it has not become zero.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Own(constructor, "MIN_VALUE").real), 1u);
    EXPECT_EQ(Own(constructor, "MAX_VALUE").real, std::numeric_limits<double>::max());
    // NaN is not equal to itself, so the bits are compared instead of the values.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(Own(constructor, "NaN").real), 0x7FFFFFFFFFFFFFFFull);
    for (const char* name : {"MAX_VALUE", "MIN_VALUE", "NaN", "NEGATIVE_INFINITY", "POSITIVE_INFINITY"})
        EXPECT_EQ(Own(constructor, name).flags, 0u) << name;
    EXPECT_EQ(Own(Prototype(), "constructor").obj, constructor);
    EXPECT_EQ(Own(Prototype(), "constructor").flags, 0u);

    auto* function = static_cast<CScriptRef*>(constructor);
    RValue zero = RValue_MakeEmpty(KIND_UNDEFINED);
    // A plain call returns a bare number, 0 when there are no arguments. It is made without a
    // self, so the function must not need one.
    function->nativeFunction(zero, nullptr, nullptr, 0, nullptr);
    EXPECT_EQ(Text(zero), "0");
    RValue fromText = String(" 12 ");
    RValue twelve = RValue_MakeEmpty(KIND_UNDEFINED);
    function->nativeFunction(twelve, nullptr, nullptr, 1, &fromText);
    EXPECT_EQ(RValue_Kind(&twelve), KIND_NUMBER);
    // The blanks around the digits are ignored in the conversion.
    EXPECT_EQ(twelve.real, 12);
    RValue made = RValue_MakeEmpty(KIND_UNDEFINED);
    // Entered through construct, the same function makes an object linked to the number prototype;
    // valueOf then reads back the 0 it holds by default.
    function->construct(made, function, nullptr, 0, nullptr);
    ASSERT_EQ(RValue_Kind(&made), KIND_OBJECT);
    EXPECT_EQ(made.obj->prototype, Prototype());
    EXPECT_EQ(Call(Prototype(), "valueOf", made.obj).real, 0);
    // ToObject of a number is such an object.
    RValue wrapped = RValue_MakeEmpty(KIND_UNDEFINED);
    const RValue five = RValue_MakeReal(5);
    ASSERT_EQ(F_JS_ToObject(&wrapped, &five), 0);
    // 5 is 4 + 1, so the base 2 text 101 shows that the wrapper kept the value.
    EXPECT_EQ(Text(Call(Prototype(), "toString", wrapped.obj, {RValue_MakeReal(2)})), "101");
}

} // namespace
} // namespace vornak
