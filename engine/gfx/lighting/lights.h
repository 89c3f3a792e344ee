#pragma once

#include <cstdint>

/// The light table: an ambient colour and eight lights, each a direction or a point with a range,
/// switched on one by one. Lights shine only while lighting is on (render state 21). Main thread
/// only.
namespace vornak {

constexpr int32_t kLightCount = 8;

/// The numbers game code reads back as a light's type.
enum class LightType : int32_t { Direction = 0, Point = 1 };

struct Light {
    bool enabled = false;
    LightType type = LightType::Direction;
    /// The direction the light travels (a direction light) or where it is (a point light).
    float x = 0.0f, y = 0.0f, z = 0.0f;
    /// A point light reaches no further; 0 for a direction light.
    float range = 0.0f;
    uint32_t colour = 0; ///< game colour: red in the low byte
};

bool Light_IsIndex(int32_t index);
/// Defines light `index` (a valid index) as given; whether it is enabled stays as it was.
void Light_Define(int32_t index, LightType type, float x, float y, float z, float range, uint32_t colour);
void Light_Enable(int32_t index, bool enabled);
/// Light `index` (a valid index).
const Light& Light_Get(int32_t index);
void Light_SetAmbient(uint32_t colour);
uint32_t Light_Ambient();
/// Every light off and cleared, the ambient colour black (a new game).
void Lights_Reset();

/// The lights as the shaders read them: per light a normalised direction (zero for a point light),
/// position and range (range 0 for a direction light) and colour in 0..1 (zero while the light is
/// off); the ambient colour; and whether lighting is on.
struct LightUniforms {
    float direction[kLightCount][4];
    float posRange[kLightCount][4];
    float colour[kLightCount][4];
    float ambient[4];
    int32_t enabled;
};
LightUniforms Lights_Uniforms();

} // namespace vornak
