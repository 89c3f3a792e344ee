/*
 * Hands registration to one function per family, sequences, lists, maps, secure maps and grids,
 * called in a fixed order with no arguments.
 */
#include "engine/ds/ds_builtins.h"

#include "engine/ds/ds_grid_builtins.h"
#include "engine/ds/ds_list_builtins.h"
#include "engine/ds/ds_map_builtins.h"
#include "engine/ds/ds_map_secure.h"
#include "engine/ds/ds_sequence_builtins.h"

namespace vornak {

void Builtins_RegisterDataStructures() {
    Ds_RegisterSequenceBuiltins();
    Ds_RegisterListBuiltins();
    Ds_RegisterMapBuiltins();
    Ds_RegisterMapSecureBuiltins();
    Ds_RegisterGridBuiltins();
}

} // namespace vornak
