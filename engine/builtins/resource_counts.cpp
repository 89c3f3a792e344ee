/*
 * Asks each resource table for its current count and prints the answers as text lines on the given
 * console. Nothing is cached or changed here: each number is fetched as its line is printed. The
 * order of the lines is simply the order of the calls.
 */
#include "engine/builtins/resource_counts.h"

#include "engine/audio/audio_emitter.h"
#include "engine/ds/ds_tables.h"
#include "engine/gfx/sprites/sprite_table.h"
#include "engine/gfx/surfaces/surface.h"
#include "engine/gfx/text/font_table.h"
#include "engine/io/buffers/buffer_table.h"
#include "engine/physics/particles/particle_system.h"
#include "engine/physics/particles/particle_type.h"
#include "engine/world/motion/motion_grid.h"
#include "engine/world/objects/timeline.h"
#include "engine/world/paths/path.h"
#include "engine/world/rooms/room.h"
#include "engine/world/rooms/room_switch.h"
#include "engine/world/rooms/room_table.h"

namespace vornak {

void Debug_PrintResourceCounts(tagIConsole& console) {
    // Fetched once and used only for the instance line; it can be null, which is checked there.
    const CRoom* room = Room_Current();
    console.Output("Resource Counts\n");
    // The %d conversions here expect an int, so a count function that returned a wider type would
    // need a cast or another format.
    console.Output("DS Lists: %d\n", DS_ListTable().LiveCount());
    console.Output("DS Maps: %d\n", DS_MapTable().LiveCount());
    console.Output("DS Queues: %d\n", DS_QueueTable().LiveCount());
    console.Output("DS Grids: %d\n", DS_GridTable().LiveCount());
    console.Output("DS Priority: %d\n", DS_PriorityTable().LiveCount());
    console.Output("DS Stacks: %d\n", DS_StackTable().LiveCount());
    // These are the motion planning grids, counted apart from the data structure grids above.
    console.Output("MP Grids: %d\n", Grid_CountAll());
    // With no current room the line still appears, with 0, so the report keeps the same lines in
    // the same order.
    console.Output("Instances: %d\n", room != nullptr ? room->activeInstances.count : 0);
    console.Output("Sprites: %d\n", Sprite_CountUsed());
    console.Output("Surfaces: %d\n", Surface_Count());
    console.Output("Paths: %d\n", Path_CountAll());
    console.Output("Buffers: %d\n", Buffer_CountLive());
    console.Output("Fonts: %d\n", Font_CountUsed());
    console.Output("Rooms: %d\n", Room_CountExisting());
    console.Output("Timelines: %d\n", TimeLine_CountExisting());
    console.Output("Audio Emitters: %d\n", Audio_CountActiveEmitters());
    console.Output("Particle Systems: %d\n", Particle_CountSystems());
    console.Output("Particle Types: %d\n", Particle_CountTypes());
    console.Output("Particle Emitters: %d\n", Particle_LiveEmitters());
}

} // namespace vornak
