#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_settings.h"
#include "engine/audio/audio_system.h"
#include "engine/audio/mixer/wzopenal.h"
#include "engine/audio/ogg/ogg_stream_info.h"
#include "engine/audio/sound.h"
#include "engine/audio/sound_params.h"
#include "engine/audio/sound_stream.h"
#include "engine/audio/sound_table.h"
#include "engine/audio/sound_voice.h"
#include "engine/audio/sync_group.h"
#include "platform/audio/offline/offline_audio.h"
#include "tests/engine/audio/ogg/ogg_image.h"
#include "tests/engine/io/temp_save_root.h"

namespace vornak::test {
namespace {

/// Streams of files in a temporary game folder and save area, on a silent audio engine.
class SoundStreamTest : public TempSaveRoot {
  protected:
    void SetUp() override {
        TempSaveRoot::SetUp();
        // The maker must be in place before Audio_Init, which opens the Device kind through it.
        WZOpenAL_SetOutputMaker([] { return std::make_unique<OfflineAudioOutput>(); });
        Audio_Configure(false, true, AudioOutputKind::Device);
        Audio_Init();
        WriteText(game + "music.ogg", "game");
        WriteText(game + "other.ogg", "game");
        WriteText(save + "music.ogg", "save");
        // Start-up may log too, so the lines are dropped here to let tests compare the whole log.
        ClearLines();
    }
    void TearDown() override {
        Audio_Shutdown();
        // The voice table is global; a fresh one keeps this test's voices and limits out of the
        // next.
        Audio_Voices() = VoiceTable{};
        WZOpenAL_SetOutputMaker([] { return PlatformAudioOutput_Make(AudioBackend::Sdl2); });
        TempSaveRoot::TearDown();
    }
};

TEST_F(SoundStreamTest, TheSaveAreaCopyOfAFileWins) {
    const int32_t music = Audio_CreateStream("music.ogg");
    const int32_t other = Audio_CreateStream("other.ogg");
    EXPECT_EQ(music, kStreamBase);
    EXPECT_EQ(other, kStreamBase + 1);
    EXPECT_EQ(Lines(), (std::vector<std::string>{"create stream 300000\n", "create stream 300001\n"}));
    // Each file's text names the folder it was written to, so reading the path back shows which
    // copy won.
    EXPECT_EQ(ReadText(Audio_GetSound(music)->resolvedPath), "save");
    EXPECT_EQ(ReadText(Audio_GetSound(other)->fileName), "game");
    EXPECT_TRUE(Audio_GetSound(music)->IsStreamed());
}

TEST_F(SoundStreamTest, NamesOutsideBothFoldersAreNotFound) {
    // The file really exists, so the two names that reach it are refused for where they point, not
    // because nothing is there.
    WriteText(outside + "secret.ogg", "outside");
    for (const std::string& name :
         {std::string("missing.ogg"), std::string("../outside/secret.ogg"), outside + "secret.ogg"}) {
        ClearLines();
        EXPECT_EQ(Audio_CreateStream(name), -1) << name;
        ASSERT_FALSE(Lines().empty());
        EXPECT_EQ(Lines().back(), "audio_create_stream : could not file file '" + name + "'\n");
    }
    EXPECT_TRUE(Audio_Sounds().streams.empty());
}

TEST_F(SoundStreamTest, ADestroyedStreamsSlotIsReusedOnceTheSoundSystemFreesIt) {
    const int32_t first = Audio_CreateStream("music.ogg");
    Audio_CreateStream("other.ogg");
    EXPECT_EQ(Audio_DestroyStream(first), 1);
    EXPECT_EQ(Audio_GetSound(first), nullptr);
    EXPECT_EQ(Audio_DestroyStream(first), -1) << "already destroyed";
    // Slots 0 and 1 are still taken, the first by a destroyed stream awaiting its tick, so this
    // one lands in slot 2.
    EXPECT_EQ(Audio_CreateStream("music.ogg"), kStreamBase + 2) << "not freed yet";
    Audio_Tick();
    EXPECT_EQ(Audio_CreateStream("music.ogg"), kStreamBase);
}

TEST_F(SoundStreamTest, ADestroyedStreamIsKeptWhileASyncGroupHoldsIt) {
    // The group has to decode this member, so it needs real Ogg data: 2205 frames at 22050 Hz, a
    // tenth of a second.
    WriteText(game + "layer.ogg", OggTone(1, 22050, 2205, 440));
    const int32_t stream = Audio_CreateStream("layer.ogg");
    const int32_t group = Audio_CreateSyncGroup(true);
    EXPECT_EQ(Audio_PlayInSyncGroup(group, stream), 0);
    Audio_DestroyStream(stream);
    Audio_Tick();
    // The slot is read directly because Audio_GetSound already returns null for a destroyed
    // stream, freed or not.
    EXPECT_NE(Audio_Sounds().streams[0], nullptr) << "the group would decode it again at its next start";
    Audio_DestroySyncGroup(group);
    Audio_Tick();
    EXPECT_EQ(Audio_Sounds().streams[0], nullptr);
}

TEST_F(SoundStreamTest, IdsOutsideTheStreamRangeAreInvalid) {
    for (const int32_t id : {kStreamBase - 1, kVoiceBase}) {
        ClearLines();
        EXPECT_EQ(Audio_DestroyStream(id), -1);
        EXPECT_EQ(Lines(), std::vector<std::string>{
                               "audio_destroy_stream : Invalid stream id: " + std::to_string(id) + "\n"});
    }
}

TEST_F(SoundStreamTest, AFileStreamsLengthIsReadFromItsFile) {
    WriteText(game + "tone.ogg", OggTone(2, 44100, 22050, 440));
    const int32_t id = Audio_CreateStream("tone.ogg");
    // 22050 frames at 44100 per second give 0.5 s; the frame count is per channel, so stereo does
    // not halve it.
    EXPECT_DOUBLE_EQ(Audio_GetSoundLength(id), 0.5);
    const CSound& stream = *Audio_GetSound(id);
    EXPECT_EQ(stream.sampleRate, 44100);
    EXPECT_EQ(stream.channels, 2);
    EXPECT_EQ(stream.totalSamples, 22050);
}

TEST_F(SoundStreamTest, AnAssetStreamedFromTheGameFolderIsFoundByItsName) {
    WriteText(game + "snd_song.ogg", OggTone(1, 22050, 22050, 440));
    CSound asset;
    asset.streamedFromFile = true;
    asset.fileName = "snd_song.ogg";
    Audio_ReadStreamInfo(asset);
    EXPECT_FLOAT_EQ(asset.length, 1.0f);
    EXPECT_EQ(asset.resolvedPath, game + "snd_song.ogg");

    CSound missing;
    missing.streamedFromFile = true;
    missing.fileName = "snd_gone.ogg";
    ClearLines();
    Audio_ReadStreamInfo(missing);
    EXPECT_EQ(Lines(),
              std::vector<std::string>{"can't find file for snd_gone.ogg at " + game + "snd_gone.ogg\n"});
    // A failed lookup logs the full path it tried and leaves the stream fields at their defaults.
    EXPECT_EQ(missing.sampleRate, 0);
}

} // namespace
} // namespace vornak::test
