#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/app/frame/watched_variable.h"

/// --watch: a variable of an object's first instance (or a global variable) logged whenever its
/// value changes, so a run without a display shows how the game advances. Main thread only.
namespace vornak {

class VariableWatch {
  public:
    /// Adds "<object>.<variable>" ("global.<name>" for a global variable); false with `error`
    /// set when the text has no object or no variable.
    bool Add(std::string_view name, std::string& error);
    void Clear() { m_watches.clear(); }

    /// For each watch whose value differs from the one it last logged: one line on the release
    /// console, "watch <object>.<variable> = <value>", the value as string() writes it and
    /// "noone" while the object has no instance.
    void Check();

  private:
    struct Watch {
        WatchedVariable variable;
        bool logged = false;
        std::string last;
    };

    std::vector<Watch> m_watches;
};

/// The watches of the running program (none unless --watch was given).
VariableWatch& Runner_VariableWatch();

} // namespace vornak
