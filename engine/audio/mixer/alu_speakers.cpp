/*
 * Builds the device's panning table: for each of 512 directions, the gain toward each output
 * channel. ALu_SetupSpeakers picks a layout from the output format, turns its speaker angles into
 * radians, and has FillRow spread each direction over the two speakers around it.
 * ALu_PanIndexToAngle fixes which direction an index stands for, so code that looks up a row must
 * number directions the same way.
 */
#include <cmath>
#include <vector>

#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/alu.h"

// The speaker layout of each output format and the panning table built from it.
namespace vornak {

namespace {

struct Speaker {
    int32_t channel;
    float degrees;
};

// Only the first tableSpeakers entries take part in panning. With 6 and 8 channels, channel 3
// stands last, outside that count, so its column stays 0 in every row.
struct SpeakerLayout {
    std::vector<Speaker> speakers;
    int32_t tableSpeakers;
    int32_t channelCount;
    std::vector<int32_t> finalOrder; ///< empty: the list's own channel order
};

SpeakerLayout LayoutFor(ALenum format) {
    switch (WZOpenAL_ChannelsFromFormat(format)) {
    case 1:
        return {{{2, 0.0f}}, 1, 1, {}};
    case 2:
        return {{{0, -90.0f}, {1, 90.0f}}, 2, 2, {}};
    case 4:
        return {{{4, -135.0f}, {0, -45.0f}, {1, 45.0f}, {5, 135.0f}}, 4, 4, {}};
    case 6:
        return {{{4, -110.0f}, {0, -30.0f}, {2, 0.0f}, {1, 30.0f}, {5, 110.0f}, {3, 0.0f}},
                5,
                6,
                {0, 1, 2, 3, 4, 5}};
    case 7:
        return {{{7, -90.0f}, {0, -30.0f}, {2, 0.0f}, {1, 30.0f}, {8, 90.0f}, {6, 180.0f}, {3, 0.0f}},
                7,
                6,
                {0, 1, 2, 3, 7, 8, 6}};
    case 8:
        return {{{4, -150.0f},
                 {7, -90.0f},
                 {0, -30.0f},
                 {2, 0.0f},
                 {1, 30.0f},
                 {8, 90.0f},
                 {5, 150.0f},
                 {3, 0.0f}},
                7,
                8,
                {0, 1, 2, 3, 7, 8, 4, 5}};
    // An unknown format has no speakers, which leaves every table row at 0 and the channel count
    // at 0.
    default:
        return {{}, 0, 0, {}};
    }
}

constexpr float kPi = 3.1415927f;
constexpr float kHalfPi = 1.5707964f;

void FillRow(std::array<float, 9>& row, int32_t index, const std::vector<float>& angles,
             const std::vector<int32_t>& channels) {
    row.fill(0.0f);
    const size_t count = angles.size();
    if (count == 0) return;
    // One speaker takes full gain from every direction. The wrap-around step below would write the
    // same cell twice and keep only the sine.
    if (count == 1) {
        row[static_cast<size_t>(channels[0])] = 1.0f;
        return;
    }
    float a = ALu_PanIndexToAngle(index);
    for (size_t j = 0; j + 1 < count; ++j) {
        // The range is half open, so a direction exactly on a speaker gives t = 0 and that speaker
        // alone gets gain 1. Cosine and sine keep the sum of the squared gains at 1 in between. In
        // stereo, index 0 is straight ahead, t is a quarter of pi, and both sides get about 0.707.
        if (angles[j] <= a && a < angles[j + 1]) {
            const float t = (a - angles[j]) * kHalfPi / (angles[j + 1] - angles[j]);
            row[static_cast<size_t>(channels[j])] = static_cast<float>(std::cos(static_cast<double>(t)));
            row[static_cast<size_t>(channels[j + 1])] = static_cast<float>(std::sin(static_cast<double>(t)));
            return;
        }
    }
    const size_t last = count - 1;
    // What is left lies in the gap from the last speaker round the back to the first. Adding a
    // full turn puts the angle past the last speaker: in stereo, index 256 moves from -180 to 180
    // degrees and again gives both sides about 0.707.
    if (a < angles[0]) a += 2.0f * kPi;
    const float t = (a - angles[last]) * kHalfPi / (angles[0] + 2.0f * kPi - angles[last]);
    row[static_cast<size_t>(channels[last])] = static_cast<float>(std::cos(static_cast<double>(t)));
    row[static_cast<size_t>(channels[0])] = static_cast<float>(std::sin(static_cast<double>(t)));
}

} // namespace

// Each quarter of the 512 indexes covers 90 degrees: 0 up to 90, 90 up to 180, -180 up to -90,
// then -90 up to 0. Index 64 gives atan(64 / 64), 45 degrees; index 320 gives 45 - 180 = -135. The
// divisor is at least 1 for indexes 0 to 511.
float ALu_PanIndexToAngle(int32_t index) {
    auto quotientAngle = [](int32_t numerator, int32_t denominator) {
        const float quotient = static_cast<float>(numerator) / static_cast<float>(denominator);
        return static_cast<float>(std::atan(static_cast<double>(quotient)));
    };
    if (index < 128) return quotientAngle(index, 128 - index);
    if (index < 256) return quotientAngle(index - 128, 256 - index) + kHalfPi;
    if (index < 384) return quotientAngle(index - 256, 384 - index) - kPi;
    return quotientAngle(index - 384, 512 - index) - kHalfPi;
}

void ALu_SetupSpeakers(ALCdevice_struct& device) {
    const SpeakerLayout layout = LayoutFor(device.outputFormat);
    // There is no configuration to override the angles, so the built-in layout always holds.
    std::vector<float> angles;
    std::vector<int32_t> channels;
    for (int32_t s = 0; s < layout.tableSpeakers; ++s) {
        angles.push_back(layout.speakers[static_cast<size_t>(s)].degrees * kPi / 180.0f);
        channels.push_back(layout.speakers[static_cast<size_t>(s)].channel);
    }
    for (int32_t index = 0; index < 512; ++index)
        FillRow(device.panningTable[static_cast<size_t>(index)], index, angles, channels);
    device.channelCount = layout.channelCount;
    // Clearing first leaves 0 in the entries past this layout's speakers, whatever an earlier
    // setup stored there.
    device.speakerOrder.fill(0);
    for (size_t s = 0; s < layout.speakers.size(); ++s)
        device.speakerOrder[s] =
            layout.finalOrder.empty() ? layout.speakers[s].channel : layout.finalOrder[s];
}

} // namespace vornak
