#pragma once

/// The light uniforms of game shaders: a shader that declares "tx_Lights_Direction",
/// "tx_Lights_PosRange", "tx_Lights_Colour", "tx_AmbientColour" or "tx_LightingEnabled" is given
/// the light table through them on each draw, so it draws with the lights and the lighting switch
/// of that moment (also after gpu_pop_state, or a shader built since). Main thread only.
namespace vornak {

/// Makes every draw set the light uniforms of the game shader in use.
void Lights_InstallShaderUniforms();

} // namespace vornak
