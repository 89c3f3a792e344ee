#pragma once

#include "engine/core/report/process_exit.h"

namespace vornak::test {

/// Thrown instead of ending the process while an ExitTrap is installed.
struct ProcessExited {
    int code;
};

/// Replaces the process exit with one that throws ProcessExited, for the trap's lifetime.
class ExitTrap {
  public:
    ExitTrap() : m_previous(Process_SetExitHandler(&Throw)) {}
    ~ExitTrap() { Process_SetExitHandler(m_previous); }
    ExitTrap(const ExitTrap&) = delete;
    ExitTrap& operator=(const ExitTrap&) = delete;

  private:
    [[noreturn]] static void Throw(int code) { throw ProcessExited{code}; }
    ExitHandler m_previous;
};

} // namespace vornak::test
