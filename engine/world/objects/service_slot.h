#pragma once

namespace vornak {

/// Where a subsystem installs its implementation of an interface that instances call; until it
/// does (and after it uninstalls with null) the interface's own defaults answer. Main thread only.
template <typename Interface> class ServiceSlot {
  public:
    /// Installs `services` (null restores the defaults) and answers the previous ones.
    Interface* Install(Interface* services) {
        Interface* previous = m_current;
        m_current = services != nullptr ? services : &m_defaults;
        return previous;
    }
    Interface& Get() { return *m_current; }

  private:
    Interface m_defaults;
    Interface* m_current = &m_defaults;
};

} // namespace vornak
