#pragma once

#include <cstdarg>
#include <string>

namespace vornak {

/// The engine's console interface: every engine message is printed through one of these.
class tagIConsole {
  public:
    virtual ~tagIConsole() = default;

    /// printf-style output of one message; a null format does nothing.
    void Output(const char* format, ...) __attribute__((format(printf, 2, 3)));

  protected:
    virtual void OutputV(const char* format, va_list args) = 0;
};

/// Prints to standard output and appends to the log file of its kind ("-debugoutput" for the
/// debug console, "-output" for the release console). Takes no lock: each message opens and
/// closes the log file, so the log is complete even when the program ends abruptly.
class TConsole final : public tagIConsole {
  public:
    explicit TConsole(bool isDebug) : m_isDebug(isDebug) {}

  protected:
    void OutputV(const char* format, va_list args) override;

  private:
    bool m_isDebug;
};

/// The engine's debug-output sink for start-up logs: drops what it receives.
class DummyConsole final : public tagIConsole {
  protected:
    void OutputV(const char*, va_list) override {}
};

/// The two process-wide consoles and the sink. They live until the process ends, so they may
/// be used from static destructors.
TConsole& DebugConsole();
TConsole& ReleaseConsole();
DummyConsole& DummyOutput();

/// Console settings, owned by the shell and set during start-up before any other thread
/// prints. An empty path means no log file.
void Console_SetOutputFile(std::string path);
void Console_SetDebugOutputFile(std::string path);
/// The game data's format switch: when on, "\r\n" and "\n\r" reach standard output as "\n".
void Console_SetNormaliseLineEndings(bool on);
/// debug_event "OutputDebugOn" / "OutputDebugOff" (off at start): while on, each message of
/// either console is also handed to the system debugger output.
void Console_SetSystemDebugCopy(bool on);
/// Where that copy goes: standard error unless a test installs its own; null restores it.
using SystemDebugOutputFn = void (*)(const char* text);
void Console_SetSystemDebugOutput(SystemDebugOutputFn output);

} // namespace vornak
