/*
 * Runs regular expressions through the script runtime: construction, the three prototype methods
 * and the lastIndex state they share. Make goes through JS_NewRegExp, and Method then calls a
 * prototype function on the result. A successful exec moves lastIndex and a failed global one sets
 * it back to 0, so the order of calls on one object matters, while test leaves it alone. Results
 * are mostly compared as text.
 */
#include "engine/script/strings/js_regexp.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/objects/js_elements.h"
#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

class JsRegExp : public test::JsStandardFixture {
  protected:
    /// `new RegExp(pattern, flags)`; null when it threw.
    static WZObjectBase* Make(const char* pattern, const char* flags = nullptr) {
        std::vector<RValue> args{String(pattern)};
        // A missing flags argument is left out instead of passed as undefined, so the constructor
        // sees a count of 1.
        if (flags != nullptr) args.push_back(String(flags));
        RValue made = RValue_MakeEmpty(KIND_UNDEFINED);
        if (!JS_NewRegExp(made, static_cast<std::int32_t>(args.size()), args.data())) return nullptr;
        return made.obj;
    }
    static RValue Method(WZObjectBase* regexp, const char* name, const char* subject) {
        // The function is looked up on the RegExp prototype and not on the receiver, which lets a
        // test call it on an object that is no regular expression.
        return Call(JS_Globals().regExpPrototype, name, regexp, {String(subject)});
    }
    static std::string Element(const RValue& array, double index) {
        const RValue key = RValue_MakeReal(index);
        RValue element = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Array_GetElement(&array, &key, &element);
        // The parentheses keep a group that took no part apart from one that matched the text
        // "undefined".
        std::string text = RValue_Kind(&element) == KIND_UNDEFINED ? "(undefined)" : Text(element);
        // The text has been copied into a std::string by now, so the element can be released.
        RValue_Free(&element);
        return text;
    }
};

TEST_F(JsRegExp, FlagsAndToString) {
    WZObjectBase* all = Make("a+", "mgi");
    ASSERT_NE(all, nullptr);
    EXPECT_EQ(GetText(all, "global"), "true");
    EXPECT_EQ(GetText(all, "ignoreCase"), "true");
    EXPECT_EQ(GetText(all, "multiline"), "true");
    // The flags print in the fixed order g, i, m, whatever order they were given in: "mgi" comes
    // back as "gim".
    EXPECT_EQ(Text(Method(all, "toString", "")), "/a+/gim");
    EXPECT_EQ(Text(Method(Make("a+", "mg"), "toString", "")), "/a+/gm");
    // A doubled flag, an unknown one, and a doubled one with another flag in between.
    for (const char* bad : {"gg", "x", "gmg"}) {
        EXPECT_EQ(Make("a", bad), nullptr) << bad;
        EXPECT_EQ(ThrownText(), "SyntaxError: malformed flags in RegExp") << bad;
    }
}

TEST_F(JsRegExp, CopiesAnotherRegExpButRefusesNewFlags) {
    WZObjectBase* original = Make("b+", "gi");
    std::vector<RValue> copyArgs{Object(original)};
    RValue copy = RValue_MakeEmpty(KIND_UNDEFINED);
    ASSERT_TRUE(JS_NewRegExp(copy, 1, copyArgs.data()));
    EXPECT_EQ(Text(Method(copy.obj, "toString", "")), "/b+/gi");
    // "m" is a valid flag; it is refused because the pattern is already a RegExp.
    std::vector<RValue> withFlags{Object(original), String("m")};
    EXPECT_FALSE(JS_NewRegExp(copy, 2, withFlags.data()));
    EXPECT_EQ(ThrownText(), "TypeError: flags is not undefined at RegExp construction");
}

TEST_F(JsRegExp, CompileErrorIsASyntaxErrorWithPcresText) {
    EXPECT_EQ(Make("(a"), nullptr);
    EXPECT_EQ(ThrownText(), "SyntaxError: missing )");
}

TEST_F(JsRegExp, ExecGroupsIndexAndLastIndex) {
    WZObjectBase* regexp = Make("(a)(b)?");
    const RValue match = Method(regexp, "exec", "xa");
    ASSERT_EQ(RValue_Kind(&match), KIND_OBJECT);
    EXPECT_EQ(GetText(match.obj, "length"), "3");
    EXPECT_EQ(Element(match, 0), "a");
    EXPECT_EQ(Element(match, 1), "a");
    // The optional group did not take part, yet it keeps its place, so the length is 3: the whole
    // match and two groups.
    EXPECT_EQ(Element(match, 2), "(undefined)");
    EXPECT_EQ(GetText(match.obj, "index"), "1");
    EXPECT_EQ(GetText(match.obj, "input"), "xa");
    // The match starts at 1 and is one byte long, so lastIndex becomes 2 even without the g flag.
    EXPECT_EQ(GetText(regexp, "lastIndex"), "2");
}

TEST_F(JsRegExp, OffsetsCountBytes) {
    WZObjectBase* regexp = Make("\xC3\xA9"); // U+00E9
    const RValue match = Method(regexp, "exec", "a\xC3\xA9");
    EXPECT_EQ(GetText(match.obj, "index"), "1");
    // The letter takes two bytes, so the match at 1 ends at 3; counting characters would give 2.
    EXPECT_EQ(GetText(regexp, "lastIndex"), "3");
}

TEST_F(JsRegExp, GlobalExecWalksAndResetsAtTheEnd) {
    WZObjectBase* regexp = Make("a", "g");
    EXPECT_EQ(Element(Method(regexp, "exec", "aba"), 0), "a");
    EXPECT_EQ(GetText(regexp, "lastIndex"), "1");
    EXPECT_EQ(GetText(Method(regexp, "exec", "aba").obj, "index"), "2");
    // The third call starts at 3, the end of "aba", finds nothing and resets lastIndex.
    const RValue none = Method(regexp, "exec", "aba");
    EXPECT_EQ(RValue_Kind(&none), KIND_NULL);
    EXPECT_EQ(GetText(regexp, "lastIndex"), "0");
    // A start beyond the three-byte subject must also end as no match with a reset, not as a read
    // past the text.
    const RValue far = RValue_MakeReal(10);
    WZObjectBase_AddValueProperty(regexp, "lastIndex", &far, kPropWritable);
    const RValue beyond = Method(regexp, "exec", "aba");
    EXPECT_EQ(RValue_Kind(&beyond), KIND_NULL);
    EXPECT_EQ(GetText(regexp, "lastIndex"), "0");
}

TEST_F(JsRegExp, TestNeverMovesLastIndex) {
    WZObjectBase* regexp = Make("b", "g");
    EXPECT_EQ(Text(Method(regexp, "test", "abc")), "true");
    // With exec, the first call would have left lastIndex at 2 and this one would miss the "b" at
    // 1.
    EXPECT_EQ(Text(Method(regexp, "test", "abc")), "true");
    EXPECT_EQ(GetText(regexp, "lastIndex"), "0");
    EXPECT_EQ(Text(Method(regexp, "test", "xyz")), "false");
}

TEST_F(JsRegExp, TooManyGroupsForTheVectorStillMatch) {
    std::string pattern;
    for (int i = 0; i < 34; ++i)
        pattern += "(a)";
    const RValue match = Method(Make(pattern.c_str()), "exec", std::string(34, 'a').c_str());
    ASSERT_EQ(RValue_Kind(&match), KIND_OBJECT);
    // Thirty-four groups and the whole match make 35 entries. The match is still reported with its
    // full length, but its entry 0 reads as undefined.
    EXPECT_EQ(GetText(match.obj, "length"), "35");
    EXPECT_EQ(Element(match, 0), "(undefined)");
}

TEST_F(JsRegExp, MethodsNeedARegExpReceiver) {
    for (const char* method : {"exec", "test", "toString"}) {
        Method(JS_NewPlainObject(), method, "a");
        EXPECT_EQ(ThrownText(), "TypeError: NoMessage") << method;
    }
}

TEST_F(JsRegExp, CatastrophicPatternEndsAsNoMatch) {
    // Forty letters can be split among the nested repeats in a number of ways that grows
    // exponentially, and the final "!" makes both patterns fail. The calls have to come back in
    // spite of that, with null and false.
    const std::string subject = std::string(40, 'a') + "!";
    const RValue match = Method(Make("(a+)+b"), "exec", subject.c_str());
    EXPECT_EQ(RValue_Kind(&match), KIND_NULL);
    EXPECT_EQ(Text(Method(Make("(a|aa)+$"), "test", subject.c_str())), "false");
}

TEST_F(JsRegExp, ConstructorShape) {
    WZObjectBase* constructor = Global("RegExp");
    ASSERT_NE(constructor, nullptr);
    EXPECT_EQ(GetText(constructor, "length"), "2");
    EXPECT_EQ(GetText(JS_Globals().regExpPrototype, "constructor"), Text(Object(constructor)));
    // Called as a plain function without a receiver, RegExp still builds a new object.
    const RValue called = Call(JS_Globals().globalScope, "RegExp", nullptr, {String("x"), String("g")});
    ASSERT_TRUE(JS_IsRegExp(called));
    EXPECT_EQ(GetText(called.obj, "source"), "x");
}

} // namespace
} // namespace vornak
