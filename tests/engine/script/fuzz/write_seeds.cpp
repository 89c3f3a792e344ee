// Writes the script text fuzz target's seed corpus: patterns with flags and subjects, and JSON
// texts of every shape JSON.parse turns into script values.
#include <string>
#include <string_view>

#include "tests/engine/script/fuzz/script_text_modes.h"
#include "tests/fuzz_support/seed_writer.h"

namespace {

std::string Pattern(char flags, std::string_view pattern, std::string_view subject) {
    // The braces list two single characters, the mode byte and the flag bits, so flags of 0 still
    // take up one byte.
    std::string input{static_cast<char>(vornak::test::kScriptTextRegExp), flags};
    input += pattern;
    // Appended as a character, because a "\0" literal would add nothing and the subject would run
    // into the pattern.
    input += '\0';
    input += subject;
    return input;
}

std::string Json(std::string_view text) {
    return static_cast<char>(vornak::test::kScriptTextJson) + std::string(text);
}

} // namespace

int main(int argc, char** argv) {
    const vornak::test::SeedWriter seeds(argc, argv);
    seeds.Write("groups", Pattern(0, "(a)(b)?c*", "xxabccc"));
    seeds.Write("global", Pattern(1, "a*", "baaab"));
    // 6 is bits 2 and 4, "i" and "m": the pattern can match "bc" on the second line.
    seeds.Write("caseless_multiline", Pattern(6, "^B.$", "a\nbc\nBz"));
    seeds.Write("classes", Pattern(0, "[\\d\\s]+\\w{2,}(?=x)|(?!y)z", "12 abx z"));
    // The subject has no "b", so the nested repeats can split the run of "a" in very many ways
    // before failing.
    seeds.Write("backtracking", Pattern(0, "(a+)+b", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa!"));
    seeds.Write("utf8", Pattern(0, "\xC3\xA9.", "a\xC3\xA9\xF0\x9F\x98\x80"));
    seeds.Write("bad_pattern", Pattern(0, "(a", "a"));
    // 9 sets "g" and the unknown flag.
    seeds.Write("bad_flags", Pattern(9, "a", "a"));
    seeds.Write("object", Json(R"({"name": "Vornak", "level": 3, "alive": true, "none": null})"));
    seeds.Write("nested", Json(R"([1, 2.5, -3e4, {"id": "a", "list": [[], {}]}])"));
    seeds.Write("int64", Json(R"({"big": "@i64@7fffffffffffffff$i64$"})"));
    seeds.Write("trailing", Json("{\"a\": 1} x"));
    seeds.Write("scalar", Json("  42.5  "));
    return 0;
}
