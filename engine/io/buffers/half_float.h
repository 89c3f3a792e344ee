#pragma once

#include <cstdint>

namespace vornak {

/// IEEE 754 binary32 to binary16: ties round away from zero, overflow gives infinity, quiet NaNs
/// give 0x7E00, tiny values give subnormals or a signed zero; the sign is always kept.
uint16_t Half_FromFloat(float value);

/// binary16 to binary32, exactly (subnormals normalised, infinities and NaNs kept).
float Half_ToFloat(uint16_t half);

} // namespace vornak
