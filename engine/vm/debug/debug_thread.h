#pragma once

/// The "Debugger Thread": serves the debugger link while the main thread is blocked in a modal
/// dialog, so that an attached debugger keeps its answers. Start and stop from the main thread.
namespace vornak {

/// Starts the thread (nothing when it runs already) and pauses profiling.
void Debugger_StartThread();
/// Sets the stop flag, waits for the thread to end and frees it, then resumes profiling;
/// nothing when no thread runs.
void Debugger_StopThread();

/// Serves the link from the thread for the scope of a modal dialog, while a debugger is attached.
class DebuggerThreadScope {
  public:
    DebuggerThreadScope();
    ~DebuggerThreadScope();
    DebuggerThreadScope(const DebuggerThreadScope&) = delete;
    DebuggerThreadScope& operator=(const DebuggerThreadScope&) = delete;

  private:
    bool m_started;
};

} // namespace vornak
