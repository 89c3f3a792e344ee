#pragma once

namespace vornak {

/// Adds the audio built-ins ("Sound.." registration step), in their fixed order.
void Audio_RegisterFunctions();

} // namespace vornak
