/*
 * Drives the string methods that take a pattern (match, search, replace and split) through the
 * String prototype and compares what they return as text. Each case wraps its subject in a string
 * object, calls the method with that object as this, and flattens the answer with Text or Pieces.
 * Patterns are built by the RegExp constructor, while plain text arguments go in as string values
 * that the fixture keeps until the test ends. Offsets and pieces here count bytes of the UTF-8
 * text, which the cases with "\xC3\xA9" pin down.
 */
#include "engine/script/strings/js_string_pattern.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/script/objects/js_elements.h"
#include "engine/script/objects/js_wrappers.h"
#include "engine/script/strings/js_regexp.h"
#include "tests/engine/script/js_standard_fixture.h"

namespace vornak {
namespace {

class JsStringPattern : public test::JsStandardFixture {
  protected:
    // Flags are passed even when empty, so the constructor gets two arguments each time. A failed
    // construction is reported with the source text, but the test goes on.
    static RValue Pattern(const char* source, const char* flags = "") {
        std::vector<RValue> args{String(source), String(flags)};
        RValue made = RValue_MakeEmpty(KIND_UNDEFINED);
        EXPECT_TRUE(JS_NewRegExp(made, 2, args.data())) << source;
        return made;
    }
    static RValue Method(const char* self, const char* name, std::vector<RValue> args) {
        const RValue text = String(self);
        return Call(JS_Globals().stringPrototype, name, JS_NewStringObject(&text), std::move(args));
    }
    /// The elements of an Array joined with "|", "(null)" for null.
    static std::string Pieces(const RValue& array) {
        // match answers null when nothing is found, so this must come before array.obj is read.
        if (RValue_Kind(&array) == KIND_NULL) return "(null)";
        RValue length = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Get(array.obj, &length, "length");
        std::string joined;
        for (int i = 0; i < static_cast<int>(length.real); ++i) {
            const RValue key = RValue_MakeReal(i);
            RValue element = RValue_MakeEmpty(KIND_UNDEFINED);
            JS_Array_GetElement(&array, &key, &element);
            joined += (i > 0 ? "|" : "") + Text(element);
            RValue_Free(&element);
        }
        // An empty array and an array holding one empty string both come out as "", so tests that
        // must tell them apart also compare the length.
        return joined;
    }
    static RValue N(double number) { return RValue_MakeReal(number); }
};

TEST_F(JsStringPattern, Match) {
    EXPECT_EQ(Pieces(Method("banana", "match", {Pattern("a", "g")})), "a|a|a");
    EXPECT_EQ(Pieces(Method("abc", "match", {Pattern("x", "g")})), "(null)");
    // The pattern matches empty at 0, "aa" at 1 and empty again at 3. After an empty match the
    // search has to step forward, or it would find the same place forever.
    EXPECT_EQ(Pieces(Method("baa", "match", {Pattern("a*", "g")})), "|aa|");
    // Without the g flag the answer holds the whole match and then its captures, with the match
    // position in "index".
    const RValue single = Method("xab", "match", {Pattern("a(b)")});
    EXPECT_EQ(Pieces(single), "ab|b");
    RValue index = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Get(single.obj, &index, "index");
    EXPECT_EQ(Text(index), "1");
    // A string argument is turned into a pattern, so "." matches the "a"; a literal search would
    // have given ".".
    EXPECT_EQ(Pieces(Method("a.c", "match", {String(".")})), "a");
}

TEST_F(JsStringPattern, Search) {
    EXPECT_EQ(Text(Method("abc", "search", {Pattern("c")})), "2");
    // The accented letter takes two bytes, so "c" is found at 2. The literal is split because a
    // "c" right after \xA9 would be read as another hex digit.
    EXPECT_EQ(Text(Method("\xC3\xA9"
                          "c",
                          "search", {Pattern("c")})),
              "2");
    EXPECT_EQ(Text(Method("abc", "search", {String("z")})), "-1");
    // Called with no argument, search matches at the very start and does not report -1.
    EXPECT_EQ(Text(Method("abc", "search", {})), "0");
}

TEST_F(JsStringPattern, ReplaceWithSearchText) {
    // A text search replaces the first hit only. In "abc" the parts around "b" expand to "a", "b"
    // and "c", giving "a[abc]c". With no captures "$1" stays as written, as does a "$" at the end.
    const struct {
        const char* subject;
        const char* search;
        const char* replacement;
        const char* result;
    } cases[] = {
        {"abc", "b", "[$`$&$']", "a[abc]c"}, {"abc", "b", "$1", "a$1c"}, {"abc", "b", "x$", "ax$c"},
        {"abc", "b", "$$", "a$c"},           {"abc", "z", "x", "abc"},   {"abab", "b", "x", "axab"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Method(c.subject, "replace", {String(c.search), String(c.replacement)})), c.result)
            << c.subject << " " << c.replacement;
}

TEST_F(JsStringPattern, ReplaceWithPatternTemplates) {
    // A group that took no part expands to nothing, and "$0" stands for the whole match. Two
    // digits are read as one group number only if that group exists: with eleven groups "$11" is
    // "k", but with one group "$12" is "$1" followed by "2".
    const struct {
        const char* subject;
        const char* source;
        const char* flags;
        const char* replacement;
        const char* result;
    } cases[] = {
        {"ac", "(a)(b)?", "", "[$1$2]", "[a]c"},
        {"abcabc", "b", "g", "<$&>", "a<b>ca<b>c"},
        {"abc", "b", "", "$0", "abc"},
        {"abc", "b", "", "$`|$'", "aa|cc"},
        {"abc", "x", "g", "y", "abc"},
        {"aaa", "", "g", "-", "-a-a-a-"},
        {"abcdefghijk", "(a)(b)(c)(d)(e)(f)(g)(h)(i)(j)(k)", "", "$11$10$1", "kja"},
        {"ab", "(a)", "", "$12", "a2b"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Text(Method(c.subject, "replace", {Pattern(c.source, c.flags), String(c.replacement)})),
                  c.result)
            << c.subject << " " << c.source << " " << c.replacement;
}

TEST_F(JsStringPattern, GlobalReplaceReplacesEveryMatch) {
    const std::string subject(150, 'a');
    const RValue replaced = Method(subject.c_str(), "replace", {Pattern("a", "g"), String("b")});
    EXPECT_EQ(Text(replaced), std::string(150, 'b'));
}

// Returns a number, so replace has to convert the function's result to text.
VORNAK_BUILTIN(Seven) {
    result = RValue_MakeReal(7);
}

// Writes its arguments into the result to show what replace passes. Arguments other than strings
// are read as numbers.
VORNAK_BUILTIN(DescribeMatch) {
    std::string text;
    for (std::int32_t i = 0; i < argc; ++i)
        text += (i > 0 ? "," : "") + std::string(RValue_Kind(&argv[i]) == KIND_STRING
                                                     ? RValue_GetCString(&argv[i])
                                                     : std::to_string(static_cast<int>(argv[i].real)));
    RValue_SetString(&result, ("<" + text + ">").c_str());
}

TEST_F(JsStringPattern, ReplaceWithFunctions) {
    const RValue seven = Object(JS_NewNativeFunction(Seven, 0));
    const RValue describe = Object(JS_NewNativeFunction(DescribeMatch, 0));
    EXPECT_EQ(Text(Method("abc", "replace", {Pattern("b", "g"), seven})), "a7c");
    // The function receives the match, its captures, the position and the whole subject; a text
    // search has no captures to pass.
    EXPECT_EQ(Text(Method("xaby", "replace", {Pattern("a(b)"), describe})), "x<ab,b,1,xaby>y");
    EXPECT_EQ(Text(Method("abc", "replace", {String("c"), describe})), "ab<c,2,abc>");
}

TEST_F(JsStringPattern, SplitByText) {
    const struct {
        const char* subject;
        const char* separator;
        double limit;
        const char* pieces;
        double length;
    } cases[] = {
        {"a,b,,c", ",", -1, "a|b||c", 4},     {"a,b,,c", ",", 2, "a|b", 2}, {"ab", "", -1, "a|b", 2},
        {"\xC3\xA9", "", -1, "\xC3|\xA9", 2}, {"", ",", -1, "", 1},         {"", "", -1, "", 0},
        {"a,b", ",", 4294967295.0, "a|b", 2}, {"a,b", ",", 0, "", 0},
    };
    for (const auto& c : cases) {
        std::vector<RValue> args{String(c.separator)};
        // A negative limit in the table means that the argument is left out, which differs from
        // passing 0.
        if (c.limit >= 0) args.push_back(N(c.limit));
        const RValue split = Method(c.subject, "split", args);
        EXPECT_EQ(Pieces(split), c.pieces) << c.subject << " " << c.separator;
        // The length separates "" split by ",", which gives one empty piece, from "" split by "",
        // which gives none.
        RValue length = RValue_MakeEmpty(KIND_UNDEFINED);
        JS_Get(split.obj, &length, "length");
        EXPECT_EQ(length.real, c.length) << c.subject << " " << c.separator;
    }
    EXPECT_EQ(Pieces(Method("a,b", "split", {})), "a,b");
}

TEST_F(JsStringPattern, SplitByPattern) {
    // Captured text is put between the pieces it separated.
    EXPECT_EQ(Pieces(Method("a1b2c", "split", {Pattern("(\\d)")})), "a|1|b|2|c");
    EXPECT_EQ(Pieces(Method("a1b2c", "split", {Pattern("\\d"), N(2)})), "a|b");
    EXPECT_EQ(Pieces(Method("ab", "split", {Pattern("x*")})), "a|b");
    EXPECT_EQ(Pieces(Method("a,", "split", {Pattern(",")})), "a|");
    RValue length = RValue_MakeEmpty(KIND_UNDEFINED);
    JS_Get(Method("", "split", {Pattern("x")}).obj, &length, "length");
    // An empty subject stays as one piece unless the pattern can match empty text, in which case
    // the array is empty.
    EXPECT_EQ(length.real, 1);
    JS_Get(Method("", "split", {Pattern("x*")}).obj, &length, "length");
    EXPECT_EQ(length.real, 0);
}

TEST_F(JsStringPattern, SplitMatchString) {
    // The answer is the index just past the separator: two characters from 1 end at 3.
    EXPECT_EQ(JS_SplitMatchString("abc", 1, "bc"), 3u);
    EXPECT_FALSE(JS_SplitMatchString("abc", 2, "cd"));
    EXPECT_EQ(JS_SplitMatchString("", 0, ""), 0u);
}

} // namespace
} // namespace vornak
