#pragma once

namespace vornak {

/// Installs the audio displays (the source table, the sync group) as parts of the debug overlay,
/// drawn with its primitives.
void AudioDebugOverlay_Install();

} // namespace vornak
