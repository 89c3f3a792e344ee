#pragma once

/// The engine functions a library receives through its "RegisterCallbacks" entry, in this order:
/// post an asynchronous event with a ds_map, make a ds_map from (key, real, text) triples, set a
/// real and set a text in a ds_map. C calling convention; any thread (each takes the locks it
/// needs).
namespace vornak {

/// Calls `entry` (a function of four pointers) with the four functions.
void NativeCallbacks_Register(void* entry);

} // namespace vornak
