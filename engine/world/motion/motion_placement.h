#pragma once

namespace vornak {

class CInstance;

/// move_random: up to 100 tries at a random place of the room (snapped to hsnap and vsnap when
/// they are positive) that keeps the instance's box inside the room; the instance moves to the
/// first place that meets no solid instance, or stays. An empty range gives its start.
void Move_Random(CInstance* instance, int hsnap, int vsnap);
/// move_wrap: a position more than `margin` outside the room on a wrapped axis comes back in
/// from the other side.
void Move_Wrap(CInstance* instance, bool horizontal, bool vertical, float margin);

} // namespace vornak
