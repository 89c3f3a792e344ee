#pragma once

#include "engine/core/values/rvalue.h"

/// Instance references: with the game header's garbage-collection bit set, the instance
/// built-ins that answer an instance give game code the instance itself as an object value
/// instead of its id.
/// Differs from the script: the room system deletes instances directly and the collector never
/// reclaims them, so an instance that game code got a reference to is retired rather than
/// deleted when the room is done with it: it leaves every list and keeps its variables and
/// its memory until Instance_FreeAll at shutdown. A reference therefore never dangles; it
/// names an instance marked for removal that no query finds. Main thread only.
namespace vornak {

class CInstance;

/// Set at start-up from the game header (info bit 15); off until then.
void Instance_SetReferenceResults(bool on);
bool Instance_ReferenceResults();

/// The built-in result naming `instance`: a reference to it while references are on, else
/// its id; the number `absent` when there is no instance.
RValue Instance_ResultValue(CInstance* instance, double absent);

/// Frees an instance the room is done with: deleted, or retired and kept when it was handed
/// out as a reference.
void Instance_Release(CInstance* instance);
/// Deletes the kept retired instances (shutdown, through Instance_FreeAll).
void Instance_FreeRetired();
/// The number of kept retired instances.
std::int32_t Instance_RetiredCount();

} // namespace vornak
