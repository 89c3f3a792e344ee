/*
 * Covers how sound records become table entries and how ids and names are resolved against them.
 * LoadSounds fills the table from a name, an image, a storage kind and a group number, with an
 * optional list of group names that decides which entries are prepared. Queries then split ids by
 * range, so assets, streams and voices share one number space without sharing a list.
 */
#include "engine/audio/mixer/al.h"
#include "engine/audio/sound_queries.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "tests/engine/audio/audio_engine_fixture.h"
#include "tools/wave/wave_image.h"

namespace vornak::test {
namespace {

TEST(SoundKinds, KindCodesGiveTheStorageFlags) {
    struct Case {
        int32_t kind;
        bool streamedFromFile, compressed, decompressOnLoad;
    };
    // Kinds 50 and 100 set both streaming flags. Kind 102 sets only compressed and still counts as
    // streamed, while 103 is decompressed on load and does not.
    const Case cases[] = {{0, false, false, false},   {50, true, true, false},   {100, true, true, false},
                          {101, false, false, false}, {102, false, true, false}, {103, false, false, true},
                          {104, false, false, false}};
    for (const Case& c : cases) {
        SoundRecord record;
        record.storage = c.kind;
        const CSound sound = CSound::FromRecord(record);
        EXPECT_EQ(sound.streamedFromFile, c.streamedFromFile) << c.kind;
        EXPECT_EQ(sound.compressed, c.compressed) << c.kind;
        EXPECT_EQ(sound.decompressOnLoad, c.decompressOnLoad) << c.kind;
        EXPECT_EQ(sound.IsStreamed(), c.streamedFromFile || c.compressed) << c.kind;
        EXPECT_EQ(sound.length, -1.0f);
    }
}

using SoundTableTest = AudioEngineTest;

TEST_F(SoundTableTest, TheLastOfTwoEqualNamesIsFound) {
    // The third entry repeats a name with no image, which shows that lookup goes by position
    // alone: index 2 wins over index 0.
    LoadSounds(
        {{"snd_a", wave::MonoWave16(4, 1, 22050)}, {"snd_b", wave::MonoWave16(4, 1, 22050)}, {"snd_a", ""}});
    EXPECT_EQ(Audio_FindSoundByName("snd_a"), 2);
    EXPECT_EQ(Audio_FindSoundByName("snd_b"), 1);
    EXPECT_EQ(Audio_FindSoundByName("SND_B"), -1);
    EXPECT_EQ(Audio_GetSoundCount(), 3);
}

TEST_F(SoundTableTest, WithoutGroupsEverySoundBelongsToTheMainFileAndIsPrepared) {
    // The record asks for group 3, but no group names are given, so the sound falls back to group
    // 0 and gets its buffer.
    LoadSounds({{"snd_far", wave::MonoWave16(8, 100, 44100), 0, 3}, {"snd_broken", "RIFF", 0, 0}});
    const CSound* far = Audio_GetSound(0);
    ASSERT_NE(far, nullptr);
    EXPECT_EQ(far->groupId, 0);
    EXPECT_GT(far->alBuffer, 0);
    EXPECT_TRUE(alIsBuffer(static_cast<ALuint>(far->alBuffer)));
    EXPECT_LE(Audio_GetSound(1)->alBuffer, 0) << "an image the layer cannot read leaves no buffer";
}

TEST_F(SoundTableTest, WithGroupsOnlyTheMainGroupIsPreparedAndPlayable) {
    // The last number is the group: 1 refers to the second name in the list, "level", which has no
    // data bound yet.
    LoadSounds({{"snd_main", wave::MonoWave16(8, 100, 44100), 0, 0},
                {"snd_level", wave::MonoWave16(8, 100, 44100), 0, 1}},
               {"audiogroup_default", "level"});
    EXPECT_GT(Audio_GetSound(0)->alBuffer, 0);
    EXPECT_TRUE(Audio_GetSound(1)->data.empty()) << "bound only when its group file is";
    testing::internal::CaptureStdout();
    // The refusal is decided before a voice is made, so the caller gets -1 and not a voice id.
    EXPECT_EQ(Audio_PlaySound(1, 1, 0), -1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "snd_level: Audio Group 1 is not loaded\n");
}

TEST_F(SoundTableTest, NamesTypesAndValidityFollowTheIdRanges) {
    LoadSounds({{"snd_wave", wave::MonoWave16(4800, 1, 48000)}, {"snd_far", "", 50}});
    const int32_t voice = Audio_PlaySound(0, 1, 1);
    EXPECT_EQ(Audio_GetName(0), "snd_wave");
    EXPECT_EQ(Audio_GetName(voice), "snd_wave");
    for (int32_t id : {2, 100000, 200000, 300000, -1})
        EXPECT_EQ(Audio_GetName(id), "<undefined>") << id;
    EXPECT_EQ(Audio_GetType(0), 0);
    EXPECT_EQ(Audio_GetType(1), 1) << "kind 50 streams from its file";
    EXPECT_EQ(Audio_GetType(5), -1);
    struct Case {
        int32_t id;
        bool valid;
    };
    // With two assets loaded, 2 is past the end. Ids such as 200000 and 399999 are valid by range
    // alone, although nothing exists there, so a true result does not promise that Audio_GetSound
    // finds anything. Voice ids are checked against voices that were really made.
    for (const Case& c : {Case{0, true}, Case{1, true}, Case{2, false}, Case{100000, false},
                          Case{199999, false}, Case{200000, true}, Case{299999, true}, Case{399999, true},
                          Case{voice, true}, Case{voice + 1, false}})
        EXPECT_EQ(Audio_IsSoundIndexValid(c.id), c.valid) << c.id;
}

TEST_F(SoundTableTest, AssetNamesStayReadableWhileAudioIsSwitchedOff) {
    LoadSounds({{"snd_wave", wave::MonoWave16(4, 1, 22050)}});
    // The setting is global and is switched back below, since the rest of the test reads names
    // with audio on.
    Audio_Settings().enabled = false;
    EXPECT_EQ(Audio_GetName(0), "<undefined>");
    EXPECT_EQ(Audio_GetSoundName(0), "snd_wave") << "the resource object names the asset";
    Audio_Settings().enabled = true;
    EXPECT_EQ(Audio_GetSoundName(1), "");
    EXPECT_EQ(Audio_GetSoundName(-1), "");
}

TEST_F(SoundTableTest, IdsReachTheirListsOnly) {
    LoadSounds({{"snd", wave::MonoWave16(4, 1, 22050)}});
    EXPECT_NE(Audio_GetSound(0), nullptr);
    // The ids cover both sides of the one asset and the starts of the higher ranges, where nothing
    // has been created.
    for (int32_t id : {-1, 1, 100000, 200000, 300000, 400001})
        EXPECT_EQ(Audio_GetSound(id), nullptr) << id;
}

} // namespace
} // namespace vornak::test
