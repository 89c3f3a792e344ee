#pragma once

#include <optional>
#include <string>
#include <utility>

/// The graphics device layer's error channel: every call that can fail returns a Status or a
/// Result<T> carrying a message for the engine to report.
namespace vornak::gpu {

class [[nodiscard]] Status {
  public:
    static Status Ok() { return Status(); }
    static Status Error(std::string message) { return Status(std::move(message)); }

    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    /// Empty when ok().
    const std::string& message() const { return m_message; }

  private:
    Status() = default;
    explicit Status(std::string message) : m_message(std::move(message)), m_failed(true) {}

    std::string m_message;
    bool m_failed = false;
};

template <typename T> class [[nodiscard]] Result {
  public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Status error) : m_error(std::move(error)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return m_error.message(); }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    /// The failure as a Status, for passing an error on unchanged.
    const Status& status() const { return m_error; }

  private:
    std::optional<T> m_value;
    Status m_error = Status::Ok();
};

} // namespace vornak::gpu
