#include "game/player/player_damage_types.h"

namespace vornak::game {

Value PlayerDamage_Entry(const GameCode& code, const Value& vector, int32_t type) {
    if (!(code.Call(builtin::array_length_1d, vector) > Value(type))) return Value(0);
    return vector.at(type);
}

} // namespace vornak::game
