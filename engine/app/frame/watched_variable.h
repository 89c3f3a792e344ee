#pragma once

#include <cstdint>
#include <string>
#include <string_view>

/// A variable of an object's first instance, or a global variable, named as "<object>.<variable>"
/// ("global.<name>") and read by that name as its text, for the options that follow the game's
/// state from outside (--watch, the input script's "when" lines). Main thread only.
namespace vornak {

class WatchedVariable {
  public:
    /// Takes "<object>.<variable>"; false when the text has no object or no variable.
    bool SetName(std::string_view name);
    const std::string& Name() const { return m_name; }

    /// The value as string() writes it; "noone" while the object has no instance. The object
    /// is looked up at the first read, once the game is loaded.
    std::string Current();

  private:
    std::string m_name;
    std::string m_object;
    std::string m_variable;
    int32_t m_objectIndex = -1;
    bool m_resolved = false;
};

} // namespace vornak
