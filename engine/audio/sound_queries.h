#pragma once

#include <cstdint>
#include <string>

/// What game code may ask about a sound or voice id.
namespace vornak {

/// The asset's name, or for a voice id the name of the sound it plays; "<undefined>" for every
/// other id and while audio is off.
std::string Audio_GetName(int32_t id);
/// Entry `index` of the sound assets' name list, whether audio is on or off; empty outside it.
/// The resource object's names come from it.
std::string Audio_GetSoundName(int32_t index);
/// 1 for a sound streamed from its own file, 0 for other sounds, -1 for no sound or -noaudio.
int32_t Audio_GetType(int32_t id);
/// False under -noaudio. A voice id: its voice plays. Every queue and stream id counts, made or
/// not; an asset id when its slot holds a sound; never a buffer-sound id.
bool Audio_IsSoundIndexValid(int32_t id);

} // namespace vornak
