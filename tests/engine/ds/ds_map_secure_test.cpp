/*
 * Checks saving a map under a key derived from the machine's identity and loading it back, through
 * files and through buffers. The fixture installs a fake machine whose id each test can change,
 * and a codec that turns maps into text and back. A saved file is the 80-character key followed by
 * the Base64 payload, so a changed id makes the same file fail to load. Failed loads answer -1
 * instead of a map index.
 */
#include "engine/ds/ds_map_secure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/ds/ds_tables.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/io/encoding/base64.h"
#include "platform/system/null/null_system.h"
#include "tests/engine/ds/ds_builtin_fixture.h"

namespace vornak {
namespace {

// Stands in for the JSON conversion: the map's own text form.
bool MapToText(std::int32_t index, std::string* text) {
    const CDS_Map* map = DS_MapTable().Get(index);
    if (map == nullptr) {
        // A destroyed map ends here; the secure save is then expected to write an empty object
        // instead of failing.
        return false;
    }
    *text = map->WriteText().get();
    return true;
}

std::int32_t TextToMap(const char* text) {
    // The map joins the table only once it has been read in full; on failure it is freed here and
    // no index is used up.
    auto map = std::make_unique<CDS_Map>();
    if (!map->ReadText(text, false)) {
        return -1;
    }
    return DS_MapTable().Insert(std::move(map));
}

class DsMapSecure : public test::DsBuiltinTest {
  protected:
    // The base fixture is set up first. The pointer to the fake machine is taken before ownership
    // moves to the platform layer, since the unique_ptr is null afterwards. The codec that was in
    // place is kept for TearDown.
    void SetUp() override {
        DsBuiltinTest::SetUp();
        auto installed = std::make_unique<NullSystemInfo>();
        machine = installed.get();
        machine->SetMachineId("0123456789abcdef0123456789abcdef");
        System_SetInfo(std::move(installed));
        m_previousCodec = DS_SetMapJsonCodec({MapToText, TextToMap});
    }
    // Undoes SetUp in reverse order, so that neither the fake machine nor the text codec reaches
    // later tests.
    void TearDown() override {
        DS_SetMapJsonCodec(m_previousCodec);
        System_SetInfo(nullptr);
        DsBuiltinTest::TearDown();
    }

    // Reads the file in binary so that its bytes arrive unchanged; a file that cannot be opened
    // gives an empty text. The directory and the name are simply joined, so save must end in a
    // separator.
    std::string SavedText(const std::string& name) {
        std::ifstream file(save + name, std::ios::binary);
        std::ostringstream text;
        text << file.rdbuf();
        return text.str();
    }

    int MapWithEntry() {
        const int map = Create("ds_map_create");
        Call("ds_map_add", {Value(map), Value("gold"), Value(250)});
        return map;
    }

    NullSystemInfo* machine = nullptr; ///< the installed system facts, owned by the platform layer

  private:
    DsMapJsonCodec m_previousCodec{};
};

TEST_F(DsMapSecure, KeyMatchesAnIndependentDerivation) {
    struct Case {
        const char* identity;
        const char* key;
    };
    // The key is 80 hex digits whether the identity has 1, 2 or 32 characters.
    for (const Case& c :
         {Case{"0123456789abcdef0123456789abcdef",
               "84fd7b125efd5618d9a6eb3f278c73a6bb6b373958dc8288decfe7c45812329d5f7ebf8ff42557d9"},
          Case{"ab", "1d883e9257ea1e240a8bd02dc2160fa4033341f8d26ea08d14e6fbac41500de54ed91130ebba9bd2"},
          Case{"x", "c0a30f31a6ad926fe550c02ad1907445fc8d7afa53f84bf083c72f57707f692942c1f368d16e8084"}}) {
        machine->SetMachineId(c.identity);
        EXPECT_EQ(DS_BuildSecureKey().value_or("none"), c.key) << c.identity;
    }
    machine->SetMachineId("");
    EXPECT_FALSE(DS_BuildSecureKey().has_value()) << "an empty identity yields no key";
    machine->SetMachineId("NOT SUPPORTED");
    // Kept before the id is removed, so that the two keys can be compared: no id at all still
    // yields a key, while an empty id yields none.
    const std::optional<std::string> unsupported = DS_BuildSecureKey();
    machine->SetMachineId(std::nullopt);
    EXPECT_EQ(DS_BuildSecureKey(), unsupported) << "a machine without an id to read keys as NOT SUPPORTED";
    EXPECT_FALSE(DS_SecureKeyMatches(std::string(80, '0')));
}

TEST_F(DsMapSecure, SaveAndLoadRoundTripOnTheSameMachineOnly) {
    const int map = MapWithEntry();
    EXPECT_EQ(Call("ds_map_secure_save", {Value(map), Value("bound.dat")}).real(), 0.0);
    const std::string text = SavedText("bound.dat");
    ASSERT_GT(text.size(), 80u);
    EXPECT_EQ(text.substr(0, 80), DS_BuildSecureKey().value());

    const int loaded = Create("ds_map_secure_load", {Value("bound.dat")});
    // Stops the test on -1, which would otherwise be looked up as a map index.
    ASSERT_GE(loaded, 0);
    EXPECT_NE(loaded, map);
    EXPECT_EQ(Call("ds_map_find_value", {Value(loaded), Value("gold")}).real(), 250.0);

    // The file stays as it was; only the key built at load time changes and no longer equals the
    // file's first 80 characters. That is a quiet -1, with no error reported.
    machine->SetMachineId("fedcba9876543210fedcba9876543210");
    EXPECT_EQ(Create("ds_map_secure_load", {Value("bound.dat")}), -1) << "another machine";
    EXPECT_EQ(TakeError(), "");
}

TEST_F(DsMapSecure, ADestroyedMapSavesAnEmptyObject) {
    const int map = MapWithEntry();
    Call("ds_map_destroy", {Value(map)});
    Call("ds_map_secure_save", {Value(map), Value("empty.dat")});
    const std::string text = SavedText("empty.dat");
    const std::string payload = text.substr(80);
    // The closing zero byte is part of the payload: these four bytes encode to eyB9AA== in
    // standard Base64.
    const std::uint8_t expected[] = {'{', ' ', '}', 0};
    EXPECT_EQ(payload, Base64_Encode(expected, sizeof expected));
}

TEST_F(DsMapSecure, BadFilesLoadAsMinusOne) {
    // One character short of a whole key.
    std::ofstream(save + "short.dat") << std::string(79, 'a');
    // The key is right, so the load gets past the key check and has to fail on the payload.
    std::ofstream(save + "garbage.dat") << DS_BuildSecureKey().value() << "!!!not base64";
    for (const char* name : {"short.dat", "missing.dat", "garbage.dat", "../outside.dat"}) {
        EXPECT_EQ(Create("ds_map_secure_load", {Value(name)}), -1) << name;
    }
}

TEST_F(DsMapSecure, AnEmptyIdentitySavesNothing) {
    const int map = MapWithEntry();
    machine->SetMachineId("");
    // Drops the lines logged so far, so that the single line expected below can only come from the
    // save.
    TakeLines();
    Call("ds_map_secure_save", {Value(map), Value("none.dat")});
    EXPECT_FALSE(std::filesystem::exists(save + "none.dat"));
    const std::vector<std::string> lines = TakeLines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_THAT(lines[0], ::testing::HasSubstr("no identity"));
}

TEST_F(DsMapSecure, BufferRoundTripReadsFromThePosition) {
    const int map = MapWithEntry();
    const int buffer = Buffer_Create(16, buffer_grow, 1);
    EXPECT_EQ(Call("ds_map_secure_save_buffer", {Value(map), Value(buffer)}).real(), 0.0);
    // Loading starts at the buffer's current position, so it is put back to the start of the saved
    // text first.
    Buffer_Get(buffer)->Seek(0, 0);
    const int loaded = Create("ds_map_secure_load_buffer", {Value(buffer)});
    ASSERT_GE(loaded, 0);
    EXPECT_EQ(Call("ds_map_find_value", {Value(loaded), Value("gold")}).real(), 250.0);
    EXPECT_EQ(Create("ds_map_secure_load_buffer", {Value(buffer + 50)}), -1);
    EXPECT_EQ(TakeError(), "");
    Buffer_Free(buffer);
}

} // namespace
} // namespace vornak
