#pragma once

#include <optional>
#include <string>
#include <utility>

/// The one error channel of the platform layers: every call that can fail returns a
/// PlatformResult, which holds the call's value on success and a message saying why on failure,
/// for the engine to report.
namespace vornak {

template <typename T = void> class PlatformResult;

/// The outcome of a call without a value.
using PlatformStatus = PlatformResult<void>;

template <> class [[nodiscard]] PlatformResult<void> {
  public:
    static PlatformResult Success() { return PlatformResult(); }
    static PlatformResult Failure(std::string message) { return PlatformResult(std::move(message)); }

    bool Ok() const { return !m_failed; }
    explicit operator bool() const { return Ok(); }
    /// Empty on success.
    const std::string& Message() const { return m_message; }

  private:
    PlatformResult() = default;
    explicit PlatformResult(std::string message) : m_message(std::move(message)), m_failed(true) {}

    std::string m_message;
    bool m_failed = false;
};

template <typename T> class [[nodiscard]] PlatformResult {
  public:
    PlatformResult(T value) : m_value(std::move(value)) {}
    /// A failure; `failure` must not be a success.
    PlatformResult(PlatformStatus failure) : m_status(std::move(failure)) {}

    bool Ok() const { return m_value.has_value(); }
    explicit operator bool() const { return Ok(); }
    /// Empty on success.
    const std::string& Message() const { return m_status.Message(); }
    /// The value; call on success only.
    T& Value() & { return *m_value; }
    T&& Value() && { return std::move(*m_value); }
    /// The outcome without the value, for passing a failure on unchanged.
    const PlatformStatus& Status() const { return m_status; }

  private:
    std::optional<T> m_value;
    PlatformStatus m_status = PlatformStatus::Success();
};

} // namespace vornak
