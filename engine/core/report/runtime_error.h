#pragma once

/// Script runtime errors. Main thread only; the mode and the flag are plain globals.
namespace vornak {

/// Reports a runtime error. Normally: formats the message (cut at 1023 bytes), shows the framed
/// fatal report and ends the process with exit code 1. In soft-error mode: only sets the error
/// flag and returns (nothing is formatted); the caller goes on with its stated default.
void Code_RuntimeError(const char* format, ...) __attribute__((format(printf, 1, 2)));

bool Code_SoftErrorMode();
void Code_SetSoftErrorMode(bool on);
namespace detail {
/// The error flag's storage; read inline because every event dispatch reads it.
extern bool g_codeErrorFlag;
} // namespace detail

/// Set by a runtime error in soft-error mode; Code_Execute clears it before running code.
inline bool Code_ErrorFlag() {
    return detail::g_codeErrorFlag;
}
inline void Code_ClearErrorFlag() {
    detail::g_codeErrorFlag = false;
}

/// Makes the value model's errors and the memory manager's failed requests go through
/// Code_RuntimeError (start-up).
void Code_InstallErrorRoutes();

/// Turns soft-error mode on or off for a scope and restores the previous mode on exit.
class SoftErrorScope {
  public:
    explicit SoftErrorScope(bool on = true) : m_previous(Code_SoftErrorMode()) { Code_SetSoftErrorMode(on); }
    ~SoftErrorScope() { Code_SetSoftErrorMode(m_previous); }
    SoftErrorScope(const SoftErrorScope&) = delete;
    SoftErrorScope& operator=(const SoftErrorScope&) = delete;

  private:
    bool m_previous;
};

} // namespace vornak
