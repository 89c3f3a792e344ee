/*
 * Tests for an instance before creating one, so repeated calls leave a single handler per object.
 */
#include "game/boot/boot_handlers.h"

namespace vornak::game {

bool Boot_CreateHandlerOnce(const GameCode& code, int32_t object) {
    if (code.Call(builtin::instance_exists, object)) return false;
    code.Call(builtin::instance_create_layer, 0, 0, "important_instances", object);
    return true;
}

} // namespace vornak::game
