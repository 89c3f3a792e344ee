/*
 * Calls the string builtins by their script names and compares the number or text that comes back.
 * The fixture gives its base class the registration function; Real and Str then hand script values
 * to the named builtin, and the failure checks read the error state left behind. Positions count
 * from 1, in code points except in the functions with byte in their name. Positions outside the
 * text are treated differently from function to function: some clamp, some return the text
 * unchanged, and string_set_byte_at also records an error.
 */
#include "engine/builtins/string_builtins.h"

#include <string>

#include "engine/builtins/string_functions.h"
#include "tests/engine/builtins/builtin_test_support.h"

namespace vornak {
namespace {

class StringBuiltins : public test::BuiltinTest {
  protected:
    StringBuiltins() : BuiltinTest(Builtins_RegisterString) {}
    // Returning std::string makes EXPECT_EQ compare contents, not addresses.
    static std::string Str(const char* name, std::initializer_list<Value> args) {
        return Text(Call(name, args));
    }
};

// a, e-acute (two bytes), space, b.
constexpr const char* kAccented = "a\xC3\xA9 b";
// U+20AC, three bytes; ChrAndOrd writes the same code point as decimal 8364.
constexpr const char* kEuro = "\xE2\x82\xAC";
constexpr const char* kGrin = "\xF0\x9F\x98\x80"; // U+1F600, four bytes

TEST_F(StringBuiltins, PositionsCountCodePointsAndBytes) {
    EXPECT_EQ(Real("string_length", {kAccented}), 4.0);
    EXPECT_EQ(Real("string_byte_length", {kAccented}), 5.0);
    // The bytes are 61 C3 A9 20 62. Code point 2 is the pair C3 A9, which decodes to 3 * 64 + 41 =
    // 233, while byte 3 is A9 alone, 169.
    EXPECT_EQ(Str("string_char_at", {kAccented, 2.0}), "\xC3\xA9");
    EXPECT_EQ(Real("string_ord_at", {kAccented, 2.0}), 233.0);
    EXPECT_EQ(Real("string_byte_at", {kAccented, 3.0}), 169.0);
    EXPECT_EQ(Str("string_char_at", {"abc", 0.0}), "a");
    EXPECT_EQ(Str("string_char_at", {"abc", 4.0}), "");
    // Past the end the answer is -1, but a position below 1 is read as 1, so -5 gives a, 97.
    EXPECT_EQ(Real("string_ord_at", {"abc", 4.0}), -1.0);
    EXPECT_EQ(Real("string_ord_at", {"abc", -5.0}), 97.0);
    // Byte reads clamp at both ends; an empty text has no byte to clamp to and gives 0.
    EXPECT_EQ(Real("string_byte_at", {"abc", 0.0}), 97.0);
    EXPECT_EQ(Real("string_byte_at", {"abc", 99.0}), 99.0) << "beyond the end: the last byte, c";
    EXPECT_EQ(Real("string_byte_at", {"", 1.0}), 0.0);
    const std::string mixed = std::string("x") + kGrin + kEuro;
    EXPECT_EQ(Real("string_length", {mixed.c_str()}), 3.0);
    EXPECT_EQ(Real("string_ord_at", {mixed.c_str(), 2.0}), 0x1F600);
    EXPECT_EQ(Str("string_char_at", {mixed.c_str(), 3.0}), kEuro);
    // The text is 12.50, since a fraction is written with two decimals.
    EXPECT_EQ(Real("string_length", {12.5}), 5.0) << "a number is read as its text";
}

TEST_F(StringBuiltins, SetByteAt) {
    // 0x158 & 0xFF is 0x58, the letter X.
    EXPECT_EQ(Str("string_set_byte_at", {"abc", 2.0, 0x158}), "aXc") << "the low 8 bits";
    EXPECT_EQ(Str("string_set_byte_at", {"abc", 4.0, 65.0}), "abc");
    EXPECT_EQ(LastErrorMessage(), "string_set_byte_at : index beyond end of string");
    // Both failures give the same message, so without this reset the second check could pass on
    // the first error.
    Error_ResetState();
    EXPECT_EQ(Str("string_set_byte_at", {"abc", 0.0, 65.0}), "abc");
    EXPECT_EQ(LastErrorMessage(), "string_set_byte_at : index beyond end of string");
}

TEST_F(StringBuiltins, CopyDeleteInsert) {
    struct Case {
        const char* name;
        // The array behind an initializer_list member lives as long as the case only because the
        // case is brace-initialized in place; a copy that outlives the table would refer to a dead
        // array.
        std::initializer_list<Value> args;
        std::string expected;
    };
    // Three code points but four bytes: a copy that counted bytes would lose the b.
    const std::string accentedTail = std::string("\xC3\xA9") + " b";
    // A start of 0 is read as 1 by string_copy and string_insert, but string_delete then removes
    // nothing. Counts that are too large stop at the end: deleting 100 from position 5 of abcdef
    // leaves abcd.
    const Case cases[] = {
        {"string_copy", {"abcdef", 2.0, 3.0}, "bcd"},
        {"string_copy", {"abc", 0.0, 10.0}, "abc"},
        {"string_copy", {"abc", 10.0, 1.0}, ""},
        {"string_copy", {"abc", 2.0, -1.0}, ""},
        {"string_copy", {kAccented, 2.0, 3.0}, accentedTail},
        {"string_delete", {"abcdef", 2.0, 3.0}, "aef"},
        {"string_delete", {"abcdef", 0.0, 3.0}, "abcdef"},
        {"string_delete", {"abcdef", 7.0, 1.0}, "abcdef"},
        {"string_delete", {"abcdef", 5.0, 100.0}, "abcd"},
        {"string_delete", {"abcdef", 2.0, 0.0}, "abcdef"},
        {"string_delete", {kAccented, 2.0, 1.0}, "a b"},
        {"string_insert", {"XY", "abc", 2.0}, "aXYbc"},
        {"string_insert", {"XY", "abc", 0.0}, "XYabc"},
        {"string_insert", {"XY", "abc", 1.0}, "XYabc"},
        {"string_insert", {"XY", "abc", 99.0}, "abcXY"},
        {"string_insert", {"-", kAccented, 3.0}, "a\xC3\xA9- b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Str(c.name, c.args), c.expected) << c.name;
}

TEST_F(StringBuiltins, SearchCountAndReplace) {
    // 0 means not found, which is unambiguous because positions start at 1; an empty search text
    // is never found.
    EXPECT_EQ(Real("string_pos", {"", "abc"}), 0.0);
    EXPECT_EQ(Real("string_pos", {"c", "abc"}), 3.0);
    EXPECT_EQ(Real("string_pos", {"x", "abc"}), 0.0);
    EXPECT_EQ(Real("string_pos", {"b", kAccented}), 4.0) << "counted in code points";
    // Overlapping matches count: aa starts at positions 1, 2 and 3.
    EXPECT_EQ(Real("string_count", {"aa", "aaaa"}), 3.0);
    EXPECT_EQ(Real("string_count", {"", "aaaa"}), 0.0);
    // After the first match the search goes on at A9. Decoded as a lead, A9 would take three
    // bytes, A9 78 C3, and so hide the second match.
    EXPECT_EQ(Real("string_count", {"\xC3\xA9", "\xC3\xA9x\xC3\xA9"}), 2.0)
        << "resuming inside a character must not swallow the next one";

    // Inserted text is not searched again; otherwise replacing a with aa would never end.
    EXPECT_EQ(Str("string_replace_all", {"aaa", "a", "aa"}), "aaaaaa");
    EXPECT_EQ(Str("string_replace", {"aaa", "a", "b"}), "baa");
    EXPECT_EQ(Str("string_replace", {"abc", "", "x"}), "abc");
    EXPECT_EQ(Str("string_replace_all", {"abc", "", "x"}), "abc");
    EXPECT_EQ(Str("string_replace_all", {"", "a", "x"}), "");
    EXPECT_EQ(Str("string_replace_all", {kAccented, "\xC3\xA9", "e"}), "ae b");
    EXPECT_EQ(Str("string_replace_all", {"one two one", "one", "1"}), "1 two 1");
}

TEST_F(StringBuiltins, RepeatAndFilters) {
    EXPECT_EQ(Str("string_repeat", {"ab", 3.0}), "ababab");
    EXPECT_EQ(Str("string_repeat", {"ab", 0.0}), "");
    EXPECT_EQ(Str("string_repeat", {"ab", -2.0}), "");
    // The size has to be worked out in more than 32 bits: wrapped, 6000000000 would become
    // 1705032704 and look like a possible request.
    EXPECT_THROW(Call("string_repeat", {"abc", 2000000000.0}), test::ProcessExited)
        << "six billion bytes: out of memory before anything is built";
    // The filters keep ASCII only, so e-acute is dropped although it is a letter.
    const std::string mixed = std::string("A1 b2\xC3\xA9-") + kGrin + "Z9";
    EXPECT_EQ(Str("string_letters", {mixed.c_str()}), "AbZ");
    EXPECT_EQ(Str("string_digits", {mixed.c_str()}), "129");
    EXPECT_EQ(Str("string_lettersdigits", {mixed.c_str()}), "A1b2Z9");
}

TEST_F(StringBuiltins, CaseMappingCoversEveryPlane) {
    EXPECT_EQ(Str("string_upper", {"abc xyz"}), "ABC XYZ");
    EXPECT_EQ(Str("string_lower", {"ABC XYZ"}), "abc xyz");
    EXPECT_EQ(Str("string_upper", {"\xC3\xA9"}), "\xC3\x89") << "e-acute";
    // The result is U+03C3, not the word-final form U+03C2.
    EXPECT_EQ(Str("string_lower", {"\xCE\xA3"}), "\xCF\x83") << "Greek capital sigma";
    // Deseret: U+10400 and U+10428, above 0xFFFF.
    EXPECT_EQ(Str("string_lower", {"\xF0\x90\x90\x80"}), "\xF0\x90\x90\xA8");
    EXPECT_EQ(Str("string_upper", {"\xF0\x90\x90\xA8"}), "\xF0\x90\x90\x80");
    EXPECT_EQ(Str("string_upper", {kGrin}), kGrin) << "no case: unchanged";
    EXPECT_EQ(Str("string_lower", {"123 ."}), "123 .");
}

TEST_F(StringBuiltins, FormatNumbers) {
    // The width covers the part before the point: 5 + 1 + 2 makes eight characters.
    EXPECT_EQ(Str("string_format", {3.14159, 5.0, 2.0}), "    3.14");
    EXPECT_EQ(Str("string_format", {7.0, 3.0, 0.0}), "  7");
    EXPECT_EQ(Str("string_format", {-2.5, 0.0, 1.0}), "-2.5");
    EXPECT_EQ(Str("string_format", {1.0, -4.0, -2.0}), "1") << "negative sizes count as 0";
    EXPECT_EQ(Str("string_format", {"text", 10.0, 2.0}), "text") << "a string is kept as it is";
    EXPECT_EQ(Str("string_format", {Value::Int32(12), 4.0, 1.0}), "  12.0");
    // The full text would have 1002 characters with the digits at its right end, so the cut leaves
    // only padding.
    const std::string wide = Str("string_format", {1.5, 1000.0, 1.0});
    EXPECT_EQ(wide, std::string(255, ' ')) << "cut at 255 characters";
    const std::string precise = Str("string_format", {0.5, 0.0, 2000000000.0});
    ASSERT_EQ(precise.size(), 255u);
    EXPECT_EQ(precise, "0.5" + std::string(252, '0')) << "a huge precision only adds zeros";
    // A third has no exact double; the digits after the sixteenth 3 show that the stored value is
    // written out, not padded with zeros.
    EXPECT_EQ(String_FormatNumber(1.0 / 3.0, 0, 300).substr(0, 20), "0.333333333333333314");
}

TEST_F(StringBuiltins, HashToNewline) {
    EXPECT_EQ(Str("string_hash_to_newline", {"a#b"}), "a\r\nb");
    // A backslash keeps the # as it is, and the backslash itself stays in the text.
    EXPECT_EQ(Str("string_hash_to_newline", {"a\\#b"}), "a\\#b");
    EXPECT_EQ(Str("string_hash_to_newline", {"##"}), "\r\n\r\n");
    EXPECT_EQ(Str("string_hash_to_newline", {"\xC3\xA9#"}), "\xC3\xA9\r\n");
    EXPECT_EQ(Str("string_hash_to_newline", {12.0}), "12");
}

TEST_F(StringBuiltins, ChrAndOrd) {
    EXPECT_EQ(Str("chr", {8364.0}), kEuro);
    // Code point 0 is the terminator, so the text is empty.
    EXPECT_EQ(Str("chr", {0.0}), "");
    EXPECT_EQ(Str("chr", {0x1F600}), kGrin);
    // The low seven bits of -191 are 65, as -191 + 256 = 65.
    EXPECT_EQ(Str("chr", {-191.0}), "A") << "a negative number: its low seven bits";
    EXPECT_EQ(Real("ord", {kEuro}), 8364.0);
    EXPECT_EQ(Real("ord", {""}), 0.0);
    EXPECT_EQ(Math_Ord(nullptr), 0);
    EXPECT_EQ(Math_Ord(kGrin), 0x1F600);
}

TEST_F(StringBuiltins, InvalidUtf8StaysInsideTheText) {
    // Cut sequences at the end and stray continuation bytes.
    const char* cut = "ab\xE2\x82";
    EXPECT_EQ(Real("string_length", {cut}), 3.0);
    EXPECT_EQ(Real("string_byte_length", {cut}), 4.0);
    EXPECT_EQ(Str("string_copy", {cut, 2.0, 5.0}), "b\xE2\x82");
    EXPECT_EQ(Str("string_delete", {cut, 3.0, 1.0}), "ab");
    // The search steps by whole characters, and here 82 belongs to the sequence begun by E2.
    EXPECT_EQ(Real("string_pos", {"\x82", cut}), 0.0);
    // The literal is split because b is a hex digit and would otherwise be read as part of the
    // escape.
    EXPECT_EQ(Real("string_pos", {"b", "\xF0"
                                       "b"}),
              0.0)
        << "the b belongs to the four-byte lead";
    EXPECT_EQ(Real("string_count", {"b", "\xF0"
                                         "b"}),
              1.0)
        << "counting matches bytes";
    EXPECT_EQ(Str("string_letters", {"\xC3"}), "");
    // The cut sequence counts as one code point, so position 2 is the end of the text.
    EXPECT_EQ(Str("string_insert", {"x", "\xF0\x9F", 2.0}), "\xF0\x9Fx");
    const char* stray = "\x80"
                        "a";
    EXPECT_EQ(Real("string_length", {stray}), 1.0) << "a stray continuation byte leads two bytes";
    EXPECT_EQ(Real("string_ord_at", {stray, 1.0}), 0x21) << "0x80's five low bits, then a's six";
}

} // namespace
} // namespace vornak
