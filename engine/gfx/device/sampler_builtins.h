#pragma once

namespace vornak {

/// The texture sampler built-ins of the "3D.." family: the mip filter, mip range, mip bias,
/// anisotropy and mip switch for every sampler stage or, in their _ext forms, for one.
void Builtins_RegisterSamplerStates();

} // namespace vornak
