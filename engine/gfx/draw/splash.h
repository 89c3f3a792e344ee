#pragma once

#include <cstdint>
#include <string>

/// The start-up splash: the image "splash.png" of the game's directory shown over five presented
/// frames, about two seconds in all, fitted into the window with black bars. Main thread only.
namespace vornak {

/// The game header's info flag that asks for the runner's own embedded splash image (which this
/// runner does not carry: with it alone nothing is drawn).
constexpr uint32_t kInfoFlagEmbeddedSplash = 0x10000;

/// True with the embedded-splash flag or when `gameDirectory` (ending in '/') holds "splash.png".
bool Splash_IsAvailable(uint32_t infoFlags, const std::string& gameDirectory);

/// Shows the splash when it is available: five frames, each cleared to opaque black, drawn,
/// presented and followed by `pumpMessages`; half a second passes after each drawing from the
/// second on (Timing_Wait). Colour writes are on while it shows. An image that does not decode
/// draws nothing.
void Splash_Show(uint32_t infoFlags, const std::string& gameDirectory, void (*pumpMessages)());

} // namespace vornak
