#pragma once

namespace vornak {

class CInstance;

/// instance_copy: a new instance in the current room with the next instance id and all of
/// `source`'s state, put on its layer and in the collision bookkeeping; with `performEvents`,
/// Pre-Create and Create run on it. Null without a current room.
CInstance* Instance_Copy(CInstance* source, bool performEvents);

} // namespace vornak
