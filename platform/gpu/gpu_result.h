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

    bool ok() const { return !failed_; }
    explicit operator bool() const { return ok(); }
    /// Empty when ok().
    const std::string& message() const { return message_; }

  private:
    Status() = default;
    explicit Status(std::string message) : message_(std::move(message)), failed_(true) {}

    std::string message_;
    bool failed_ = false;
};

template <typename T> class [[nodiscard]] Result {
  public:
    Result(T value) : value_(std::move(value)) {}
    Result(Status error) : error_(std::move(error)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    const std::string& message() const { return error_.message(); }
    T& value() & { return *value_; }
    T&& value() && { return std::move(*value_); }
    /// The failure as a Status, for passing an error on unchanged.
    const Status& status() const { return error_; }

  private:
    std::optional<T> value_;
    Status error_ = Status::Ok();
};

} // namespace vornak::gpu
