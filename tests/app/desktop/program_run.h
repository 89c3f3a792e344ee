#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vornak::testing {

/// A program running beside the test, its standard output and error read as they come, so that
/// the test can act on what it says while it runs. The program is killed when still running at
/// destruction.
class ProgramRun {
  public:
    /// Starts `program` with `arguments` in `directory`, with the test's environment plus (or, for
    /// the same name, instead of) the "NAME=value" entries of `environment`.
    ProgramRun(const std::string& program, const std::vector<std::string>& arguments,
               const std::string& directory, const std::vector<std::string>& environment);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    bool Started() const { return m_pid > 0; }
    pid_t Pid() const { return m_pid; }

    /// Reads the output until `done` holds (tested after each read, and once first), the program
    /// ends or `limit` passes; whether `done` held.
    bool ReadUntil(const std::function<bool()>& done, std::chrono::seconds limit = std::chrono::seconds(180));
    /// ReadUntil the output holds `text`.
    bool WaitForOutput(const std::string& text, std::chrono::seconds limit = std::chrono::seconds(180));
    /// Reads the rest of the output and waits for the program's end: its exit code, -1 when it was
    /// ended by a signal or is still running after `limit` (then it is killed).
    int WaitForExit(std::chrono::seconds limit = std::chrono::seconds(180));

    const std::string& Output() const { return m_output; }

  private:
    /// Reads what arrives within `wait`; false once the output is closed.
    bool ReadSome(std::chrono::milliseconds wait);

    pid_t m_pid = -1;
    int m_output_fd = -1;
    std::string m_output;
    int m_exit_code = -1;
    bool m_reaped = false;
};

} // namespace vornak::testing
