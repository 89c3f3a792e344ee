#pragma once

#include "engine/io/buffer.h"

/// The saved-game record of one instance: its built-in state, the path and time-line state when
/// it has one, its layer and its variables, written with the buffer's typed operations. Main
/// thread only.
namespace vornak {

class CInstance;

/// Appends the instance's record at the buffer's position (recomputing an out-of-date bounding
/// box first). False when the buffer has no room or a variable holds a value the binary form
/// cannot hold; the position then goes back to where the record began.
bool CInstance_SaveState(CInstance* instance, IBuffer& buffer);

/// Reads one record into the instance. The whole record is read and checked before anything is
/// stored: a short record, a negative or impossible variable count or a bad value leaves the
/// instance and the buffer's position as they were and answers false. `addToObjectLists` enters
/// the instance into its object's lists unless the record is of a deactivated instance.
bool CInstance_LoadState(CInstance* instance, IBuffer& buffer, bool addToObjectLists);

} // namespace vornak
