#include "engine/net/platform/digest_builtins.h"

#include <string>

#include "tests/engine/builtins/builtin_test_support.h"
#include "tests/engine/core/builtin_caller.h"
#include "tests/engine/io/temp_save_root.h"

namespace vornak::test {
namespace {

class DigestBuiltins : public TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        ResetCallRuntime();
        Code_InstallErrorRoutes();
        Builtins_RegisterDigests();
    }
    void TearDown() override {
        ResetCallRuntime();
        TempSaveRoot::TearDown();
    }

    static std::string Text(const char* name, const std::string& argument) {
        const Value result = CallBuiltin(name, {Value(argument.c_str())});
        const char* text = RValue_GetCString(result.raw());
        return text != nullptr ? text : "<no text>";
    }
};

TEST_F(DigestBuiltins, KnownVectors) {
    struct Case {
        const char* name;
        std::string text;
        const char* digest;
    };
    const Case cases[] = {
        {"md5_string_utf8", "", "d41d8cd98f00b204e9800998ecf8427e"},
        {"md5_string_utf8", "abc", "900150983cd24fb0d6963f7d28e17f72"},
        {"sha1_string_utf8", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"sha1_string_utf8", "abc", "a9993e364706816aba3e25717850c26c9cd0d89d"},
        {"md5_string_unicode", "", "d41d8cd98f00b204e9800998ecf8427e"},
        // "abc" as UTF-16LE: 61 00 62 00 63 00.
        {"md5_string_unicode", "abc", "ce1473cf80c6b3fda8e3dfc006adc315"},
        {"sha1_string_unicode", "abc", "9f04f41a848514162050e3d68c1a7abb441dc2b5"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Text(c.name, c.text), c.digest) << c.name << " \"" << c.text << "\"";
}

TEST_F(DigestBuiltins, UnicodeUnitsAreLowHalfThenHighHalfAboveTheBasicPlane) {
    // U+1F600: its low 16 bits F600, then its high 16 bits 0001, each low byte first.
    EXPECT_EQ(Digest_Utf16Bytes("a\xF0\x9F\x98\x80"), std::string("a\0\x00\xF6\x01\x00", 6));
    // Below U+10000 the units are UTF-16LE: "é" is E9 00.
    EXPECT_EQ(Digest_Utf16Bytes("\xC3\xA9"), std::string("\xE9\x00", 2));
}

TEST_F(DigestBuiltins, FilesInBothRootsAndMissingOnes) {
    // Longer than one read piece, so the save-area file is hashed in several.
    std::string big(5000, 'x');
    WriteText(save + "/a.txt", big);
    WriteText(game + "/b.txt", "abc");
    EXPECT_EQ(Text("md5_file", "a.txt"), Text("md5_string_utf8", big));
    EXPECT_EQ(Text("sha1_file", "b.txt"), "a9993e364706816aba3e25717850c26c9cd0d89d");
    const Value missing = CallBuiltin("md5_file", {Value("none.txt")});
    ASSERT_EQ(missing.kind(), KIND_STRING);
    EXPECT_EQ(RValue_GetCString(missing.raw()), nullptr);
}

TEST_F(DigestBuiltins, Base64) {
    EXPECT_EQ(Text("base64_encode", "hello"), "aGVsbG8=");
    EXPECT_EQ(Text("base64_decode", "aGVsbG8="), "hello");
    EXPECT_EQ(Text("base64_decode", "aGVs*bG8="), "hel");
}

} // namespace
} // namespace vornak::test
