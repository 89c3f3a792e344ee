/*
 * Drives the buffer built-ins by name, from single values up to hashing, compression and files.
 * Most tests create a buffer, pass its number to further calls and compare both the returned value
 * and its kind, since a script can see the difference. Errors are checked in two modes: normally
 * they end the run with a text, while under SoftErrorScope many of them leave a preset result.
 * Because the fixture empties the buffer table, the first buffer made in a test is number 0.
 */
#include "engine/io/buffers/buffer_builtins.h"

#include "tests/engine/io/buffer_builtins_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace vornak {
namespace {

using BufferBuiltinsTest = test::BufferBuiltinsTest;

TEST_F(BufferBuiltinsTest, ValuesWrittenReadBackWithTheKindOfTheirType) {
    const int32_t buffer =
        static_cast<int32_t>(CallReal("buffer_create", {Num(4), Num(buffer_grow), Num(1)}));
    ASSERT_EQ(buffer, 0);
    // Written values are cut to their type: 300 becomes 300 - 256 = 44, -3.9 loses its fraction,
    // and the low 32 bits of 0x1FFFFFFFF are all ones, which is -1 when signed. Unsigned 32-bit
    // values come back as 64-bit ones, because 4294967295 does not fit a signed 32-bit integer.
    // The buffer_text case stands last because it has no closing zero, so a value after it would
    // be read as part of the text.
    const struct {
        int32_t type;
        RValue written;
        uint32_t kind;
        double real;      // numbers
        std::string text; // texts
    } cases[] = {
        {buffer_u8, Num(300), KIND_INT32, 44, ""},
        {buffer_s8, Num(-3.9), KIND_INT32, -3, ""},
        {buffer_u16, Num(65535), KIND_INT32, 65535, ""},
        {buffer_s16, RValue_MakeInt32(-2), KIND_INT32, -2, ""},
        {buffer_u32, Num(4294967295.0), KIND_INT64, 4294967295.0, ""},
        {buffer_s32, RValue_MakeInt64(0x1FFFFFFFFLL), KIND_INT32, -1, ""},
        {buffer_f16, Num(1.5), KIND_NUMBER, 1.5, ""},
        {buffer_f32, Num(0.25), KIND_NUMBER, 0.25, ""},
        {buffer_f64, Num(1e300), KIND_NUMBER, 1e300, ""},
        {buffer_bool, RValue_MakeBool(true), KIND_INT32, 1, ""},
        {buffer_u64, RValue_MakeInt64(1LL << 40), KIND_INT64, static_cast<double>(1LL << 40), ""},
        {buffer_string, Text("h\xC3\xA9llo"), KIND_STRING, 0, "h\xC3\xA9llo"},
        {buffer_string, Num(42), KIND_STRING, 0, "42"},
        {buffer_text, Text("tail"), KIND_STRING, 0, "tail"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CallReal("buffer_write", {Num(buffer), Num(c.type), c.written}), 0) << c.type;
    EXPECT_EQ(CallReal("buffer_write", {Num(buffer), Num(99), Num(1)}), -1) << "unknown types write nothing";
    const double end = CallReal("buffer_tell", {Num(buffer)});
    // The values need more than 32 bytes but no more than 64, so the size goes from 4 through 8,
    // 16 and 32 to 64.
    EXPECT_EQ(CallReal("buffer_get_size", {Num(buffer)}), 64) << "the grow buffer doubled until it fit";
    EXPECT_EQ(CallReal("buffer_seek", {Num(buffer), Num(buffer_seek_start), Num(0)}), 0);
    // Nothing in the buffer marks the types, so reading has to follow the order of writing
    // exactly.
    for (const auto& c : cases) {
        test::BuiltinResult read = Call("buffer_read", {Num(buffer), Num(c.type)});
        // The kind is asserted first because it decides whether the number or the text is
        // compared.
        ASSERT_EQ(read.Kind(), c.kind) << c.type;
        if (c.kind == KIND_STRING) {
            EXPECT_EQ(read.Text(), c.text);
        } else {
            EXPECT_EQ(read.Real(), c.real) << c.type;
        }
    }
    // The last text was written without a zero, but the unused byte behind it is zero. The read
    // stops there and steps over it, one past the end of the writing.
    EXPECT_EQ(CallReal("buffer_tell", {Num(buffer)}), end + 1) << "a text read also passes the zero after it";
}

TEST_F(BufferBuiltinsTest, QueriesPeekAndPoke) {
    const int32_t buffer =
        static_cast<int32_t>(CallReal("buffer_create", {Num(8), Num(buffer_wrap), Num(4)}));
    EXPECT_EQ(Call("buffer_exists", {Num(buffer)}).Kind(), KIND_BOOL);
    EXPECT_EQ(CallReal("buffer_exists", {Num(buffer)}), 1);
    // A value that is no number gives 0 here instead of an error, so scripts can test a variable
    // that was not set.
    EXPECT_EQ(CallReal("buffer_exists", {RValue_MakeEmpty(KIND_UNDEFINED)}), 0)
        << "only numbers name buffers";
    EXPECT_EQ(CallReal("buffer_get_type", {Num(buffer)}), buffer_wrap);
    EXPECT_EQ(CallReal("buffer_get_alignment", {RValue_MakeInt64(buffer)}), 4);
    EXPECT_EQ(Call("buffer_get_address", {Num(buffer)}).value.ptr, Buffer_Get(buffer)->Data());
    // Walks through the type numbers 0 to 14, so the built-in and the table function must agree on
    // each of them.
    for (int32_t type = 0; type <= 14; ++type)
        EXPECT_EQ(CallReal("buffer_sizeof", {Num(type)}), Buffer_SizeOfType(type)) << type;

    // Two bytes are written at offset 2, which is not a multiple of the alignment 4: peek and poke
    // take the offset as given.
    Call("buffer_poke", {Num(buffer), Num(2), Num(buffer_u16), Num(0xBEEF)});
    EXPECT_EQ(CallReal("buffer_peek", {Num(buffer), Num(2), Num(buffer_u16)}), 0xBEEF);
    EXPECT_EQ(CallReal("buffer_tell", {Num(buffer)}), 0) << "peek and poke leave the position";
    // A position outside the buffer gives undefined, not 0, so it cannot be mistaken for a stored
    // zero.
    EXPECT_EQ(Call("buffer_peek", {Num(buffer), Num(-1), Num(buffer_u8)}).Kind(), KIND_UNDEFINED);
    test::BuiltinResult text = Call("buffer_peek", {Num(buffer), Num(0), Num(buffer_string)});
    EXPECT_EQ(text.Kind(), KIND_NUMBER) << "texts cannot be peeked";
    EXPECT_EQ(text.Real(), 0);

    // With alignment 4, the 8 bytes take values at offsets 0 and 4. The three bytes after each
    // value are set to zero, which also wipes out the earlier poke.
    Call("buffer_fill", {Num(buffer), Num(0), Num(buffer_u8), Num(7), Num(8)});
    EXPECT_EQ(CallReal("buffer_peek", {Num(buffer), Num(4), Num(buffer_u8)}), 7);
    EXPECT_EQ(CallReal("buffer_peek", {Num(buffer), Num(5), Num(buffer_u8)}), 0) << "the gaps are zeroed";
    Call("buffer_resize", {Num(buffer), Num(3)});
    EXPECT_EQ(CallReal("buffer_get_size", {Num(buffer)}), 3);
    Call("buffer_delete", {Num(buffer)});
    EXPECT_EQ(CallReal("buffer_exists", {Num(buffer)}), 0);
    // A deleted number is handed out again, so a number kept past buffer_delete may later name a
    // different buffer.
    EXPECT_EQ(CallReal("buffer_create", {Num(1), Num(buffer_fixed), Num(1)}), buffer) << "the slot is reused";
}

/// Every built-in that names a buffer: its arguments, with the buffer index 7 first.
struct BadHandleCase {
    const char* name;
    // How many arguments the call gets, the index included; the test fills the rest with 1.
    int arity;
    double preset; ///< the soft-mode result; NaN: undefined
};

TEST_F(BufferBuiltinsTest, BadHandlesAreReportedAndLeaveThePresetResult) {
    // NaN marks results that are undefined. It is not equal even to itself, so the loop below
    // tests for it with isnan.
    const double undefined = std::nan("");
    const BadHandleCase cases[] = {
        {"buffer_get_size", 1, -1},
        {"buffer_tell", 1, -1},
        {"buffer_get_address", 1, undefined},
        {"buffer_write", 3, -1},
        {"buffer_read", 2, 0},
        {"buffer_peek", 3, undefined},
        {"buffer_poke", 4, undefined},
        {"buffer_seek", 3, -1},
        {"buffer_fill", 5, undefined},
        {"buffer_resize", 2, undefined},
        {"buffer_save", 2, 0},
        {"buffer_save_ext", 4, undefined},
        {"buffer_load_ext", 3, undefined},
        {"buffer_load_partial", 5, undefined},
        {"buffer_md5", 3, undefined},
        {"buffer_sha1", 3, undefined},
        {"buffer_base64_encode", 3, undefined},
        {"buffer_base64_decode_ext", 3, undefined},
        {"buffer_get_surface", 5, undefined},
        {"buffer_set_surface", 5, undefined},
        {"buffer_save_async", 4, -1},
        {"buffer_load_async", 4, -1},
    };
    auto args = [](int arity) {
        // No buffer exists in this test, so 7 names none. The other arguments are 1 even where a
        // file name belongs, so the index has to be what gets reported.
        std::vector<RValue> values{Num(7)};
        for (int i = 1; i < arity; ++i)
            values.push_back(Num(1));
        return values;
    };
    for (const BadHandleCase& c : cases) {
        EXPECT_EQ(test::RuntimeErrorOf([&] { Call(c.name, args(c.arity)); }), "Illegal Buffer Index 7")
            << c.name;
        // The first call ran with normal errors and ended with its text. From here to the end of
        // the loop body errors are soft, so the same call returns and its preset result can be
        // seen.
        const SoftErrorScope soft;
        test::BuiltinResult result = Call(c.name, args(c.arity));
        if (std::isnan(c.preset)) {
            EXPECT_EQ(result.Kind(), KIND_UNDEFINED) << c.name;
        } else {
            EXPECT_EQ(result.Real(), c.preset) << c.name;
        }
    }
    // These four accept an unknown number without an error, so a script may ask about or delete a
    // buffer that is already gone.
    for (const char* quiet : {"buffer_delete", "buffer_exists", "buffer_get_type", "buffer_get_alignment"})
        EXPECT_EQ(test::RuntimeErrorOf([&] { Call(quiet, {Num(7)}); }), "") << quiet;
}

TEST_F(BufferBuiltinsTest, CompressingABadHandleEndsTheRunEvenWhenErrorsAreSoft) {
    for (const char* name : {"buffer_compress", "buffer_decompress"}) {
        std::vector<RValue> args{Num(7), Num(0), Num(-1)};
        // buffer_decompress takes just the index, so the offset and size are dropped. Both
        // built-ins share the text that names buffer_compress.
        if (std::string(name) == "buffer_decompress") args.resize(1);
        EXPECT_EQ(test::RuntimeErrorOf([&] {
                      const SoftErrorScope soft;
                      Call(name, args);
                  }),
                  "Error in buffer_compress(): Illegal Buffer Index")
            << name;
    }
}

TEST_F(BufferBuiltinsTest, ArgumentsOfTheWrongKindAreReported) {
    const int32_t buffer =
        static_cast<int32_t>(CallReal("buffer_create", {Num(4), Num(buffer_grow), Num(1)}));
    const std::string error = test::RuntimeErrorOf([&] {
        // The message counts arguments from 1, so the value at position 2 of this list is argument
        // 3.
        Call("buffer_write", {Num(buffer), Num(buffer_u8), RValue_MakeEmpty(KIND_UNDEFINED)});
    });
    EXPECT_THAT(error, ::testing::HasSubstr("argument 3 incorrect type (undefined) expecting a Number"));
    EXPECT_THAT(test::RuntimeErrorOf([&] {
                    // The type in the second argument decides what the third must be: a text type
                    // asks for a String where buffer_u8 asked for a Number.
                    Call("buffer_write", {Num(buffer), Num(buffer_text), RValue_MakeEmpty(KIND_UNDEFINED)});
                }),
                ::testing::HasSubstr("expecting a String"));
    EXPECT_EQ(test::RuntimeErrorOf([&] {
                  Call("buffer_create", {Num(-4), Num(buffer_grow), Num(1)});
              }),
              "buffer_create: Illegal size -4");
    // Source and destination are compared as buffers, so the copy is refused whatever the ranges.
    EXPECT_EQ(test::RuntimeErrorOf([&] {
                  Call("buffer_copy", {Num(buffer), Num(0), Num(1), Num(buffer), Num(0)});
              }),
              "Source and Destination buffers can't be the same");
}

TEST_F(BufferBuiltinsTest, RangesRoundTripThroughTheBuiltins) {
    // Hashes cover the buffer's size, written or not: a fixed buffer holds exactly "abc".
    const int32_t plain =
        static_cast<int32_t>(CallReal("buffer_create", {Num(3), Num(buffer_fixed), Num(1)}));
    Call("buffer_write", {Num(plain), Num(buffer_text), Text("abc")});
    // A size of -1 means up to the end of the buffer. Both hashes are the published results for
    // `abc`.
    EXPECT_EQ(CallText("buffer_md5", {Num(plain), Num(0), Num(-1)}), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(CallText("buffer_sha1", {Num(plain), Num(0), Num(-1)}),
              "a9993e364706816aba3e25717850c26c9cd0d89d");
    EXPECT_EQ(CallText("buffer_base64_encode", {Num(plain), Num(0), Num(-1)}), "YWJj");

    const double decoded = CallReal("buffer_base64_decode", {Text("YWJj")});
    ASSERT_GE(decoded, 0);
    // The new buffer is positioned at its start, so it can be read without a seek. The same holds
    // for the decompressed one further down.
    EXPECT_EQ(Call("buffer_read", {Num(decoded), Num(buffer_text)}).Text(), "abc");
    // Text without a single valid character makes no buffer, and the result is -1.
    EXPECT_EQ(CallReal("buffer_base64_decode", {Text("!")}), -1);
    // The text stands for `xyz` and goes in at offset 3, right behind `abc`. The buffer made by
    // the decoding must therefore be able to grow from 3 to 6 bytes.
    Call("buffer_base64_decode_ext", {Num(decoded), Text("eHl6"), Num(3)});
    EXPECT_EQ(CallText("buffer_base64_encode", {Num(decoded), Num(0), Num(-1)}), "YWJjeHl6");

    const double packed = CallReal("buffer_compress", {Num(decoded), Num(0), Num(-1)});
    ASSERT_GE(packed, 0);
    EXPECT_EQ(CallReal("buffer_get_type", {Num(packed)}), buffer_fixed);
    const double unpacked = CallReal("buffer_decompress", {Num(packed)});
    ASSERT_GE(unpacked, 0);
    EXPECT_EQ(Call("buffer_read", {Num(unpacked), Num(buffer_text)}).Text(), "abcxyz");

    EXPECT_EQ(CallReal("buffer_save", {Num(unpacked), Text("round/trip.bin")}), 0);
    // The returned 0 proves little, as buffer_save also gives 0 for a bad index under soft errors.
    // The contents of the file are the real check.
    EXPECT_EQ(ReadText(save + "round/trip.bin"), "abcxyz");
    const double loaded = CallReal("buffer_load", {Text("round/trip.bin")});
    ASSERT_GE(loaded, 0);
    // The hash covers the whole size, so equal hashes also show that the loaded buffer has six
    // bytes and no padding.
    EXPECT_EQ(CallText("buffer_md5", {Num(loaded), Num(0), Num(-1)}),
              CallText("buffer_md5", {Num(unpacked), Num(0), Num(-1)}));
    // The numbers are the offset in the file, the count and the offset in the buffer. Bytes 3 and
    // 4 of `abcxyz` replace `bc`, and the size stays 3.
    Call("buffer_load_partial", {Num(plain), Text("round/trip.bin"), Num(3), Num(2), Num(1)});
    EXPECT_EQ(CallText("buffer_base64_encode", {Num(plain), Num(0), Num(-1)}), "YXh5") << "a, then x and y";
    EXPECT_EQ(CallReal("buffer_load", {Text("missing.bin")}), -1);
}

} // namespace
} // namespace vornak
