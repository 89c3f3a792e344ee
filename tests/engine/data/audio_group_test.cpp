/*
 * Packs a described game, loads it back and reads audio group 1 against the loaded sound list. A
 * sound's group says whether its data index counts into the main file or into the group's file.
 * Damaged bytes must give an error that starts with the file name and must leave the output empty.
 * The last test changes an option bit to see when groups take effect.
 */
#include "tests/engine/data/resource_fixture.h"

#include <gtest/gtest.h>

namespace vornak::test {
namespace {

std::string Text(std::span<const uint8_t> bytes) {
    return {bytes.begin(), bytes.end()};
}

TEST(AudioGroupFile, SoundsOfTheGroupFindTheirData) {
    const pack::GameDescription game = ResourceGame();
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const auto& sounds = loaded.data->resources.sounds;
    EXPECT_EQ(AudioGroup_FileName(1), "audiogroup1.dat");

    AudioGroupFile file;
    const LoadStatus status = AudioGroup_Read(pack::PackAudioGroup(game, 1), 1, sounds, file);
    ASSERT_TRUE(status.ok()) << status.error;
    const SoundRecord& theme = *sounds[3];
    ASSERT_EQ(theme.group, 1);
    EXPECT_EQ(Text(file.data.at(theme.dataIndex)), std::string("OggS\2", 5));
    EXPECT_TRUE(sounds[4]->Streamed()) << "a streamed sound names no data";
    EXPECT_TRUE(sounds[1]->DecodeAtLoad());
    EXPECT_TRUE(sounds[1]->CompressedInMemory());
    EXPECT_EQ(Text(loaded.data->resources.audioData.at(sounds[1]->dataIndex)), "OggS");
}

TEST(AudioGroupFile, DamagedFilesAreRefusedWhole) {
    pack::GameDescription game = ResourceGame();
    const Loaded loaded = RoundTrip(game);
    ASSERT_TRUE(loaded.status.ok()) << loaded.status.error;
    const std::vector<uint8_t> good = pack::PackAudioGroup(game, 1);

    std::vector<uint8_t> cut(good.begin(), good.end() - 3);
    // The length word is set to the new size less the 8 bytes of the frame, so the outer length
    // agrees and the damage is found further in.
    Poke32(cut, 4, static_cast<uint32_t>(cut.size() - 8));
    std::vector<uint8_t> lying = good;
    Poke32(lying, 4, static_cast<uint32_t>(good.size()));
    std::vector<uint8_t> longData = good;
    // The word at 20 is the file position of the first record, so the write follows it to reach
    // the record's length.
    Poke32(longData, Peek32(good, 20),
           0x7FFFFFFF); // the first record's length (after FORM, AUDO and the count)
    pack::GameDescription fewer = game;
    fewer.audioGroupFiles[1].pop_back(); // mus_theme names entry 1 of 1
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* detail;
    } cases[] = {
        {"cut short", cut, "runs past the end"},
        {"a wrong length word", lying, "not an audio-group file"},
        {"a record longer than the chunk", longData, "sound data"},
        {"too few entries", pack::PackAudioGroup(fewer, 1), "mus_theme of audio group 1 names data entry 1"},
        {"the main file instead", pack::PackGame(game), "unexpected GEN8 chunk"},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        AudioGroupFile file;
        // The sound list is that of the undamaged game, so in the `fewer` case it asks for entry 1
        // where only entry 0 is left.
        const LoadStatus status = AudioGroup_Read(c.bytes, 1, loaded.data->resources.sounds, file);
        ASSERT_FALSE(status.ok());
        // `rfind` from position 0 can match only at the start, so this is a test for a prefix.
        EXPECT_EQ(status.error.rfind("audiogroup1.dat", 0), 0u) << status.error;
        EXPECT_THAT(status.error, ::testing::HasSubstr(c.detail));
        EXPECT_TRUE(file.bytes.empty() && file.data.empty());
    }
}

TEST(AudioGroupFile, GroupsOnlyWhenAudioIsOnAndThereIsMoreThanOne) {
    pack::GameDescription game = ResourceGame();
    game.options->bits &= ~(1u << 2);        // audio off: AGRP is not read
    game.resources.sounds[4]->dataIndex = 0; // valid in the main file once the group is 0
    game.resources.sounds[3]->dataIndex = 1;
    const Loaded off = RoundTrip(game);
    ASSERT_TRUE(off.status.ok()) << off.status.error;
    EXPECT_TRUE(off.data->resources.audioGroups.empty());
    EXPECT_EQ(off.data->resources.sounds[3]->group, 0) << "without groups every sound is the main file's";

    pack::GameDescription on = ResourceGame();
    const Loaded both = RoundTrip(on);
    ASSERT_TRUE(both.status.ok()) << both.status.error;
    EXPECT_EQ(both.data->resources.audioGroups.size(), 2u);
    EXPECT_EQ(both.data->resources.sounds[3]->group, 1);
}

} // namespace
} // namespace vornak::test
