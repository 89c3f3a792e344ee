#include "engine/app/startup/resource_families.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_settings.h"
#include "engine/audio/sound_table.h"
#include "engine/script/standard/js_resource_object.h"

namespace vornak {
namespace {

/// The resource object's sound family over a sound list with an empty slot, audio on and off.
TEST(ResourceFamilies, SoundsAreNamedByTheirOwnNamesWithAudioOnOrOff) {
    const bool noAudio = Audio_Settings().noAudio;
    Audio_Sounds().names = {"snd_chime", "", "snd_drum"};
    const JSResourceFamily& sounds = ResourceFamilies()[2];
    for (const bool off : {true, false}) {
        Audio_Settings().noAudio = off;
        EXPECT_TRUE(sounds.exists(0)) << "audio off: " << off;
        EXPECT_EQ(sounds.name(0), "snd_chime");
        EXPECT_FALSE(sounds.exists(1)) << "an empty slot names no sound";
        EXPECT_TRUE(sounds.exists(2));
        EXPECT_EQ(sounds.name(2), "snd_drum");
        EXPECT_FALSE(sounds.exists(3));
    }
    Audio_Sounds().Clear();
    Audio_Settings().noAudio = noAudio;
}

} // namespace
} // namespace vornak
