/*
 * Turns a source's position, velocity, cone and gain settings into ten floats: output gains from
 * the front, the pitch factor in the last slot. ALu_ComputeGains brings the geometry into the
 * listener's axes, then folds distance and cone attenuation into one overall gain. PanIndex picks
 * a table row from the horizontal direction, and that row spreads the gain over the outputs. An
 * unpanned source skips panning and doppler but keeps the attenuated gain.
 */
#include <algorithm>
#include <cmath>

#include "engine/audio/mixer/al_context.h"
#include "engine/audio/mixer/alc_device.h"
#include "engine/audio/mixer/alu.h"

// The gain of each output position and the doppler pitch factor of one source.
namespace vornak {

namespace {

using Vec3 = std::array<float, 3>;

float Dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec3 Cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

float Length(const Vec3& v) {
    return std::sqrt(Dot(v, v));
}

// A zero vector stays zero instead of becoming NaN, which matters for a source without a direction
// or one exactly at the listener.
void Normalise(Vec3& v) {
    const float length = Length(v);
    if (length != 0.0f)
        for (float& c : v)
            c /= length;
}

// Ref 1 and rolloff 1 at distance 4 give 1 / (1 + 3) = 0.25. A ref or denominator that is not
// positive gives full gain.
float InverseAttenuation(float distance, float ref, float rolloff) {
    const float denominator = ref + rolloff * (distance - ref);
    return ref > 0.0f && denominator > 0.0f ? ref / denominator : 1.0f;
}

// Ref 1, max 11 and rolloff 1 at distance 6 give 1 - 5 / 10 = 0.5. Beyond max the gain stays at 1
// - rolloff.
float LinearAttenuation(float distance, float ref, float max, float rolloff) {
    if (max == ref) return 1.0f;
    return 1.0f - rolloff * (std::min(distance, max) - ref) / (max - ref);
}

float ExponentAttenuation(float distance, float ref, float rolloff) {
    if (!(distance > 0.0f && ref > 0.0f)) return 1.0f;
    return static_cast<float>(std::pow(static_cast<double>(distance) / ref, -static_cast<double>(rolloff)));
}

float DistanceAttenuation(const ALSource& source, float distance) {
    const float ref = source.referenceDistance;
    const float max = source.maxDistance;
    const float rolloff = source.rolloffFactor;
    // Only the clamped models use this value; with ref above max there is no range to clamp into,
    // so they answer full gain.
    const float clamped = std::min(std::max(distance, ref), max);
    switch (source.distanceModel) {
    case AL_INVERSE_DISTANCE_CLAMPED:
        return ref > max ? 1.0f : InverseAttenuation(clamped, ref, rolloff);
    case AL_INVERSE_DISTANCE:
        return InverseAttenuation(distance, ref, rolloff);
    case AL_LINEAR_DISTANCE_CLAMPED:
        return ref > max ? 1.0f : LinearAttenuation(clamped, ref, max, rolloff);
    case AL_LINEAR_DISTANCE:
        return LinearAttenuation(distance, ref, max, rolloff);
    case AL_EXPONENT_DISTANCE_CLAMPED:
        return ref > max ? 1.0f : ExponentAttenuation(clamped, ref, rolloff);
    case AL_EXPONENT_DISTANCE:
        return ExponentAttenuation(distance, ref, rolloff);
    default:
        return 1.0f;
    }
}

float ConeAttenuation(const ALSource& source, const Vec3& direction, const Vec3& toListener) {
    const float angle = static_cast<float>(std::acos(static_cast<double>(Dot(direction, toListener))) *
                                           180.0 / 3.14159265358979323846);
    const float inner = source.coneInnerAngle;
    const float outer = source.coneOuterAngle;
    if (inner <= angle && angle <= outer) {
        // Equal angles leave no slope to follow (0 / 0): the edge of the cone is at full gain.
        if (outer == inner) return 1.0f;
        // Linear between the two angles: inner 30, outer 90 and outer gain 0.2 at 60 degrees give
        // 1 + 0.5 * (0.2 - 1) = 0.6.
        return 1.0f + (angle - inner) / (outer - inner) * (source.coneOuterGain - 1.0f);
    }
    return angle > outer ? source.coneOuterGain : 1.0f;
}

float DopplerPitch(const ALCcontext& context, float dopplerFactor, const Vec3& toListener,
                   const Vec3& sourceVelocity, const Vec3& listenerVelocity) {
    if (dopplerFactor == 0.0f) return 1.0f;
    const float speed = context.speedOfSound * context.dopplerVelocity;
    const float limit = speed / dopplerFactor;
    // Speeds along the line to the listener stop one unit short of the limit, where the divisor
    // below would reach zero. With speed 343 and factor 1, a source approaching at 34.3 gives 343
    // / 308.7, about 1.11.
    auto limited = [limit](float v) { return v >= limit ? limit - 1.0f : (v <= -limit ? 1.0f - limit : v); };
    const float vs = limited(Dot(toListener, sourceVelocity));
    const float vl = limited(Dot(toListener, listenerVelocity));
    return (speed - dopplerFactor * vl) / (speed - dopplerFactor * vs);
}

int32_t PanIndex(float re, float im) {
    int32_t k = 0;
    const float total = std::fabs(re) + std::fabs(im);
    if (total > 0.0f) {
        const float quotient = std::fabs(im) * 128.0f / total;
        k = static_cast<int32_t>(static_cast<double>(quotient) + 0.5);
    }
    // The first quadrant covers 0 to 128 and is mirrored into the others. With the caller's
    // arguments, ahead is 0, right 128, behind 256 and left 384; the final modulo folds 512 back
    // to 0.
    if (re < 0.0f) k = 256 - k;
    if (im < 0.0f) k = 512 - k;
    return k % 512;
}

} // namespace

void ALu_ComputeGains(const ALSource& source, const ALCcontext& context, const ALCdevice_struct& device,
                      float gain, std::array<float, 10>& out) {
    const ALListener& listener = context.listener;
    const float dopplerFactor = source.dopplerFactor * context.dopplerFactor;
    Vec3 position = source.position;
    Vec3 direction = source.direction;
    Vec3 sourceVelocity = source.velocity;
    Vec3 listenerVelocity{};
    // A relative source is already in listener axes, so it is neither moved nor rotated, and the
    // listener's velocity counts as zero.
    if (!source.relative) {
        Vec3 at = listener.at;
        Vec3 up = listener.up;
        Vec3 right = Cross(at, up);
        Normalise(at);
        Normalise(up);
        Normalise(right);
        for (size_t i = 0; i < 3; ++i)
            position[i] -= listener.position[i];
        auto toListenerSpace = [&](const Vec3& v) { return Vec3{Dot(right, v), Dot(up, v), -Dot(at, v)}; };
        position = toListenerSpace(position);
        direction = toListenerSpace(direction);
        sourceVelocity = toListenerSpace(sourceVelocity);
        listenerVelocity = toListenerSpace(listener.velocity);
    }
    Vec3 toListener{-position[0], -position[1], -position[2]};
    Normalise(toListener);
    Normalise(direction);
    const float distance = Length(position);

    const float attenuation = DistanceAttenuation(source, distance);
    const float cone = ConeAttenuation(source, direction, toListener);
    float g = std::min(cone * attenuation * gain, source.maxGain);
    // Listener gain comes after the source's limits, so the result may lie outside minGain and
    // maxGain.
    g = std::max(g, source.minGain) * listener.gain;

    out.fill(0.0f);
    if (source.unpanned) {
        out[9] = 1.0f;
        for (int32_t s = 0; s < device.channelCount; ++s)
            out[static_cast<size_t>(s)] = g;
        return;
    }
    out[9] = DopplerPitch(context, dopplerFactor, toListener, sourceVelocity, listenerVelocity);

    // Inside the reference distance the scaled position is shorter than 1, so the sound loses
    // direction as it nears the listener: at half that distance, level with the ears, directional
    // is 0.5. A source straight overhead gets 0 and reaches the panned outputs evenly.
    const float scale = std::max(distance, source.referenceDistance);
    if (scale > 0.0f) {
        position[0] /= scale;
        position[2] /= scale;
    }
    const int32_t k = PanIndex(-position[2], position[0]);
    const float directional = std::sqrt(position[0] * position[0] + position[2] * position[2]);
    const float ambient = 1.0f / std::sqrt(static_cast<float>(device.channelCount));
    const std::array<float, 9>& row = device.panningTable[static_cast<size_t>(k)];
    for (int32_t s = 0; s < device.channelCount; ++s) {
        const int32_t channel = device.speakerOrder[static_cast<size_t>(s)];
        out[static_cast<size_t>(s)] =
            channel == 3
                ? g
                : (row[static_cast<size_t>(channel)] * directional + ambient * (1.0f - directional)) * g;
    }
}

} // namespace vornak
