/*
 * Checks the gain calculation on its own, without mixing a sample. GainsSetup pairs a bare device
 * with a context, and each test fills in an ALSource and compares the array that ALu_ComputeGains
 * writes. The low entries are output channel gains, while entry 9 is a pitch factor that stays 1
 * for a source at rest. Pan angles and stereo channel weights are checked directly through their
 * own functions.
 */
#include <cmath>

#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/alu.h"
#include <gtest/gtest.h>

namespace vornak::test {
namespace {

// The gain of each speaker when a sound sits midway between two; the squares add up to 1, so the
// power stays the same.
constexpr float kHalfSqrt2 = 0.70710678f;

/// A bare device of the given format with its speakers set up, and a context for it.
struct GainsSetup {
    // The format has to be in place before ALu_SetupSpeakers, which lays out the speakers for it.
    explicit GainsSetup(ALenum format) : context(&device) {
        device.outputFormat = format;
        ALu_SetupSpeakers(device);
    }
    std::array<float, 10> Gains(const ALSource& source) {
        std::array<float, 10> out{};
        ALu_ComputeGains(source, context, device, source.gain, out);
        return out;
    }
    // Must stay declared before the context, because members are built in this order and the
    // context is given the device's address.
    ALCdevice_struct device;
    ALCcontext context;
};

TEST(AluPanning, PanIndicesName4Directions) {
    // A full circle is 512 indices, so index 128 is a quarter turn. From 256 on a whole turn is
    // taken off: 384 would be 3/2 pi and comes out as -1/2 pi.
    EXPECT_FLOAT_EQ(ALu_PanIndexToAngle(0), 0.0f);
    EXPECT_FLOAT_EQ(ALu_PanIndexToAngle(128), 1.5707964f);
    EXPECT_FLOAT_EQ(ALu_PanIndexToAngle(256), -3.1415927f);
    EXPECT_FLOAT_EQ(ALu_PanIndexToAngle(384), -1.5707964f);
}

TEST(AluPanning, DirectionsPanAcrossTheStereoPair) {
    struct Case {
        std::array<float, 3> position;
        float left, right;
    };
    // All positions lie one unit away, where distance takes nothing off, so the numbers are the
    // panning alone. Ahead and behind give the same pair, since two speakers cannot tell them
    // apart.
    const Case cases[] = {
        {{0, 0, -1}, kHalfSqrt2, kHalfSqrt2}, // ahead: index 0
        {{1, 0, 0}, 0.0f, 1.0f},              // right: index 128
        {{0, 0, 1}, kHalfSqrt2, kHalfSqrt2},  // behind: index 256
        {{-1, 0, 0}, 1.0f, 0.0f},             // left: index 384
    };
    GainsSetup setup(AL_FORMAT_STEREO16);
    for (const Case& c : cases) {
        ALSource source;
        source.position = c.position;
        const std::array<float, 10> gains = setup.Gains(source);
        EXPECT_NEAR(gains[0], c.left, 1e-6f) << c.position[0] << "," << c.position[2];
        EXPECT_NEAR(gains[1], c.right, 1e-6f) << c.position[0] << "," << c.position[2];
        EXPECT_FLOAT_EQ(gains[9], 1.0f);
    }
}

TEST(AluPanning, SurroundLowFrequencyCarriesTheFullGainAndSixOneIgnoresStereoSources) {
    GainsSetup surround(AL_FORMAT_51CHN16);
    ALSource source;
    source.position = {3.0f, 0.0f, 0.0f};
    source.gain = 0.8f;
    // Without this the three units of distance would lower the gain, and entry 3 could not show
    // the plain 0.8.
    source.distanceModel = AL_NONE;
    const std::array<float, 10> gains = surround.Gains(source);
    EXPECT_FLOAT_EQ(gains[3], 0.8f);
    EXPECT_EQ(surround.device.channelCount, 6);

    GainsSetup sixOne(AL_FORMAT_61CHN16);
    EXPECT_EQ(sixOne.device.channelCount, 6);
    for (int32_t position = 0; position < 7; ++position)
        for (int32_t channel = 0; channel < 2; ++channel)
            EXPECT_EQ(ALu_StereoWeight(7, channel, position), 0.0f);
}

TEST(AluPanning, StereoWeightsFollowTheOutputLayout) {
    struct Case {
        int32_t outputs, channel, position;
        float weight;
    };
    // A single output takes half of each channel, so two full channels add up to 1 and not 2. With
    // 6 and 8 outputs, the positions weighted 0.5 likewise share the channels, and 3 outputs have
    // no layout and get 0.
    const Case cases[] = {{1, 0, 0, 0.5f}, {1, 1, 0, 0.5f}, {2, 0, 0, 1.0f}, {2, 0, 1, 0.0f},
                          {2, 1, 1, 1.0f}, {4, 0, 2, 1.0f}, {4, 1, 3, 1.0f}, {4, 1, 2, 0.0f},
                          {6, 0, 4, 1.0f}, {6, 1, 3, 0.5f}, {6, 1, 4, 0.0f}, {8, 0, 6, 1.0f},
                          {8, 1, 7, 1.0f}, {8, 0, 2, 0.5f}, {3, 0, 0, 0.0f}};
    for (const Case& c : cases)
        EXPECT_EQ(ALu_StereoWeight(c.outputs, c.channel, c.position), c.weight)
            << c.outputs << " outputs, channel " << c.channel << ", position " << c.position;
}

// Inverse is 1 / (1 + (d - 1)), so 10 gives 0.1, and 0.5 gives 2, which is held at 1. Linear is 1
// - (d - 1) / 4, so 3 gives 0.5, and 10 falls below zero and is held at 0. Exponent is 1 / d, so 4
// gives 0.25. The clamped models first limit d to between 1 and 5, which turns 10 into 5 and 0.2.
// A model that is not known leaves the gain alone.
TEST(AluGains, DistanceModelsAttenuateAsTheirFormulasSay) {
    struct Case {
        ALenum model;
        float distance;
        float gain;
    };
    // Reference 1, maximum 5, rolloff 1; gains above 1 are held at the maximum gain 1.
    const Case cases[] = {
        {AL_INVERSE_DISTANCE_CLAMPED, 0.5f, 1.0f},
        {AL_INVERSE_DISTANCE_CLAMPED, 2.0f, 0.5f},
        {AL_INVERSE_DISTANCE_CLAMPED, 10.0f, 0.2f},
        {AL_INVERSE_DISTANCE, 0.5f, 1.0f},
        {AL_INVERSE_DISTANCE, 10.0f, 0.1f},
        {AL_LINEAR_DISTANCE_CLAMPED, 2.0f, 0.75f},
        {AL_LINEAR_DISTANCE_CLAMPED, 10.0f, 0.0f},
        {AL_LINEAR_DISTANCE, 3.0f, 0.5f},
        {AL_LINEAR_DISTANCE, 10.0f, 0.0f},
        {AL_EXPONENT_DISTANCE_CLAMPED, 10.0f, 0.2f},
        {AL_EXPONENT_DISTANCE, 4.0f, 0.25f},
        {AL_EXPONENT_DISTANCE, 10.0f, 0.1f},
        {AL_NONE, 10.0f, 1.0f},
        {0xD00F, 10.0f, 1.0f},
    };
    GainsSetup setup(AL_FORMAT_STEREO_FLOAT32);
    for (const Case& c : cases) {
        ALSource source;
        // Skips the spread over the speakers but not the distance, so both outputs carry the bare
        // attenuation.
        source.unpanned = true;
        source.distanceModel = c.model;
        source.maxDistance = 5.0f;
        source.position = {0.0f, 0.0f, -c.distance};
        const std::array<float, 10> gains = setup.Gains(source);
        EXPECT_NEAR(gains[0], c.gain, 1e-6f)
            << "model 0x" << std::hex << c.model << std::dec << " at " << c.distance;
        EXPECT_EQ(gains[0], gains[1]);
    }
}

TEST(AluGains, ConesDopplerAndTheListenerGainShapeTheResult) {
    GainsSetup setup(AL_FORMAT_STEREO_FLOAT32);
    ALSource source;
    source.unpanned = true;
    source.position = {0.0f, 0.0f, -1.0f};
    source.direction = {0.0f, 0.0f, -1.0f}; // facing away from the listener: 180 degrees
    source.coneInnerAngle = 90.0f;
    source.coneOuterAngle = 270.0f;
    source.coneOuterGain = 0.0f;
    // 180 degrees lies halfway from the inner 90 to the outer 270, so the gain is halfway from 1
    // to the outer gain 0.
    EXPECT_NEAR(setup.Gains(source)[0], 0.5f, 1e-6f);
    // The slope between the angles would be 0 / 0 here; the inner gain applies instead, although
    // the outer gain is still 0.
    source.coneInnerAngle = source.coneOuterAngle = 180.0f;
    EXPECT_EQ(setup.Gains(source)[0], 1.0f) << "equal cone angles give no slope";

    source.unpanned = false;
    // A zero direction means a source that sounds the same all around, so the cone no longer takes
    // part.
    source.direction = {};
    source.velocity = {0.0f, 0.0f, 34.33f}; // towards the listener at a tenth of the speed of sound
    EXPECT_NEAR(setup.Gains(source)[9], 343.3f / (343.3f - 34.33f), 1e-5f);

    setup.context.listener.gain = 0.5f;
    source.velocity = {};
    // Unpanned again, so that output 0 shows the listener gain itself and not its product with the
    // 0.7071 of a centred sound.
    source.unpanned = true;
    EXPECT_FLOAT_EQ(setup.Gains(source)[0], 0.5f);
}

} // namespace
} // namespace vornak::test
