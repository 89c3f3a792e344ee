#pragma once

namespace vornak {

/// Installs one member of a link table of function pointers: `given`, or `fallback` for null.
template <typename Fn> void LinkMember_Set(Fn& member, Fn given, Fn fallback) {
    member = given != nullptr ? given : fallback;
}

} // namespace vornak
