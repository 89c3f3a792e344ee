#pragma once

namespace vornak {

/// Registers the 33 camera built-ins followed by the 14 view built-ins, in their fixed order.
void Builtins_RegisterCamerasAndViews();

} // namespace vornak
