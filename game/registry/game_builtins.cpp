#include "game/registry/game_builtins.h"

namespace vornak::game::builtin {
namespace {

/// A reference of either type, named and not yet resolved; constant-initialised, so ready before
/// any code runs.
template <typename Record> constexpr Record MakeReference(const char* name) {
    Record record{};
    record.name = name;
    record.id = -1;
    return record;
}

} // namespace

#define GAME_BUILTIN_AS(identifier, name)                                                                    \
    constinit ReferenceType<identifier##_name>::Type identifier =                                            \
        MakeReference<ReferenceType<identifier##_name>::Type>(name);
#define GAME_BUILTIN(name) GAME_BUILTIN_AS(name, #name)
#include "game/game_builtins.def"
#undef GAME_BUILTIN
#undef GAME_BUILTIN_AS

NameIdRecord* const kReferences[] = {
#define GAME_BUILTIN_AS(identifier, name) &identifier,
#define GAME_BUILTIN(name) GAME_BUILTIN_AS(name, #name)
#include "game/game_builtins.def"
#undef GAME_BUILTIN
#undef GAME_BUILTIN_AS
    nullptr};

} // namespace vornak::game::builtin
