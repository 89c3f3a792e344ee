/*
 * Gives the audio layer its value types and the numbers that callers pass as parameters, states,
 * formats and errors. The numbers are grouped by the call that takes them, so a value is unique
 * within its group but not across the whole list. Two helpers turn a format into sample size and
 * channel count, from which alBufferData works out frames.
 */
#pragma once

#include <cstdint>

/// The value kinds and enumeration values of the engine's OpenAL-style audio layer: the standard
/// OpenAL 1.1 numbers, plus the layer's own source parameters (0xC000, 0xD000, 0xE000).
namespace vornak {

using ALenum = int32_t;
using ALint = int32_t;
using ALuint = uint32_t;
using ALsizei = int32_t;
using ALfloat = float;
using ALboolean = bool;

inline constexpr ALenum AL_NONE = 0;
// Shares 0 with AL_NONE; the call decides which is meant.
inline constexpr ALenum AL_NO_ERROR = 0;
inline constexpr ALenum AL_INVALID_NAME = 0xA001;
inline constexpr ALenum AL_INVALID_ENUM = 0xA002;
inline constexpr ALenum AL_INVALID_VALUE = 0xA003;

inline constexpr ALenum AL_SOURCE_RELATIVE = 0x202;
inline constexpr ALenum AL_CONE_INNER_ANGLE = 0x1001;
inline constexpr ALenum AL_CONE_OUTER_ANGLE = 0x1002;
inline constexpr ALenum AL_PITCH = 0x1003;
inline constexpr ALenum AL_POSITION = 0x1004;
// ALC_DEVICE_SPECIFIER below has the same number, 0x1005, so the two must not meet in one switch.
inline constexpr ALenum AL_DIRECTION = 0x1005;
inline constexpr ALenum AL_VELOCITY = 0x1006;
inline constexpr ALenum AL_LOOPING = 0x1007;
inline constexpr ALenum AL_BUFFER = 0x1009;
// On a source, setting stores the requested gain, while alGetSourcef reads back the last applied
// one.
inline constexpr ALenum AL_GAIN = 0x100A;
inline constexpr ALenum AL_MIN_GAIN = 0x100D;
inline constexpr ALenum AL_MAX_GAIN = 0x100E;
// Listener parameter with six floats: the "at" vector, then the "up" vector.
inline constexpr ALenum AL_ORIENTATION = 0x100F;
inline constexpr ALenum AL_SOURCE_STATE = 0x1010;
inline constexpr ALenum AL_INITIAL = 0x1011;
inline constexpr ALenum AL_PLAYING = 0x1012;
inline constexpr ALenum AL_PAUSED = 0x1013;
inline constexpr ALenum AL_STOPPED = 0x1014;
inline constexpr ALenum AL_BUFFERS_QUEUED = 0x1015;
// Upper limit for the count alSourceUnqueueBuffers accepts.
inline constexpr ALenum AL_BUFFERS_PROCESSED = 0x1016;
inline constexpr ALenum AL_SEC_OFFSET = 0x1024;
inline constexpr ALenum AL_SAMPLE_OFFSET = 0x1025;
// Setting it is accepted without moving the source, and reading it gives 0.
inline constexpr ALenum AL_BYTE_OFFSET = 0x1026;
inline constexpr ALenum AL_SOURCE_TYPE = 0x1027;
inline constexpr ALenum AL_UNDETERMINED = 0x1030;
inline constexpr ALenum AL_REFERENCE_DISTANCE = 0x1020;
inline constexpr ALenum AL_ROLLOFF_FACTOR = 0x1021;
inline constexpr ALenum AL_CONE_OUTER_GAIN = 0x1022;
inline constexpr ALenum AL_MAX_DISTANCE = 0x1023;

inline constexpr ALenum AL_FREQUENCY = 0x2001;
inline constexpr ALenum AL_BITS = 0x2002;
inline constexpr ALenum AL_CHANNELS = 0x2003;
inline constexpr ALenum AL_SIZE = 0x2004;

/// The layer's own source parameters.
inline constexpr ALenum AL_DOPPLER_FACTOR_WZ = 0xC000;
inline constexpr ALenum AL_DISTANCE_MODEL_WZ = 0xD000;
// Takes an integer through alSourcei, where a value other than 0 turns it on; the getters do not
// offer it.
inline constexpr ALenum AL_UNPANNED_WZ = 0xE000;

// The six models must stay consecutive: alDistanceModel accepts the range from this one to
// AL_EXPONENT_DISTANCE_CLAMPED, plus AL_NONE. A new model outside that range would be refused.
inline constexpr ALenum AL_INVERSE_DISTANCE = 0xD001;
inline constexpr ALenum AL_INVERSE_DISTANCE_CLAMPED = 0xD002;
inline constexpr ALenum AL_LINEAR_DISTANCE = 0xD003;
inline constexpr ALenum AL_LINEAR_DISTANCE_CLAMPED = 0xD004;
inline constexpr ALenum AL_EXPONENT_DISTANCE = 0xD005;
inline constexpr ALenum AL_EXPONENT_DISTANCE_CLAMPED = 0xD006;

inline constexpr ALenum AL_FORMAT_MONO8 = 0x1100;
inline constexpr ALenum AL_FORMAT_MONO16 = 0x1101;
inline constexpr ALenum AL_FORMAT_STEREO8 = 0x1102;
inline constexpr ALenum AL_FORMAT_STEREO16 = 0x1103;
// Same sample size and channel count as AL_FORMAT_QUAD8, under a different number.
inline constexpr ALenum AL_FORMAT_QUAD8_LOKI = 0x10004;
inline constexpr ALenum AL_FORMAT_QUAD16_LOKI = 0x10005;
inline constexpr ALenum AL_FORMAT_MONO_FLOAT32 = 0x10010;
inline constexpr ALenum AL_FORMAT_STEREO_FLOAT32 = 0x10011;
inline constexpr ALenum AL_FORMAT_MONO_DOUBLE_EXT = 0x10012;
inline constexpr ALenum AL_FORMAT_STEREO_DOUBLE_EXT = 0x10013;
// The layouts from here to AL_FORMAT_71CHN32 are known to the two helpers below, but alBufferData
// refuses them with AL_INVALID_ENUM.
inline constexpr ALenum AL_FORMAT_QUAD8 = 0x1204;
inline constexpr ALenum AL_FORMAT_QUAD16 = 0x1205;
inline constexpr ALenum AL_FORMAT_QUAD32 = 0x1206;
inline constexpr ALenum AL_FORMAT_51CHN8 = 0x120A;
inline constexpr ALenum AL_FORMAT_51CHN16 = 0x120B;
inline constexpr ALenum AL_FORMAT_51CHN32 = 0x120C;
inline constexpr ALenum AL_FORMAT_61CHN8 = 0x120D;
inline constexpr ALenum AL_FORMAT_61CHN16 = 0x120E;
inline constexpr ALenum AL_FORMAT_61CHN32 = 0x120F;
inline constexpr ALenum AL_FORMAT_71CHN8 = 0x1210;
inline constexpr ALenum AL_FORMAT_71CHN16 = 0x1211;
inline constexpr ALenum AL_FORMAT_71CHN32 = 0x1212;

inline constexpr ALenum ALC_CAPTURE_DEVICE_SPECIFIER = 0x310;
inline constexpr ALenum ALC_CAPTURE_SAMPLES = 0x312;
inline constexpr ALenum ALC_DEVICE_SPECIFIER = 0x1005;

/// Bytes per sample and channels of a format; 0 for a value that is no format.
int32_t WZOpenAL_BytesFromFormat(ALenum format);
// Multiplied by the bytes per sample this gives the size of a frame: AL_FORMAT_51CHN16 has 6 * 2 =
// 12 bytes. Rule out 0 before dividing by the product.
int32_t WZOpenAL_ChannelsFromFormat(ALenum format);

} // namespace vornak
