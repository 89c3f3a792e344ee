#pragma once

#include "engine/core/report/console.h"

#include <cstdint>

namespace vornak {

/// A console that accumulates its output in memory, in which error reports are assembled.
/// One call appends at most 16383 characters. Not shared between threads.
class TErrStreamConsole final : public tagIConsole {
  public:
    TErrStreamConsole();
    ~TErrStreamConsole() override;
    TErrStreamConsole(const TErrStreamConsole&) = delete;
    TErrStreamConsole& operator=(const TErrStreamConsole&) = delete;

    /// The text so far, zero-terminated; owned by the console.
    const char* Text() const { return m_text; }
    int32_t Length() const { return m_length; }
    int32_t Capacity() const { return m_capacity; }

  protected:
    void OutputV(const char* format, va_list args) override;

  private:
    int32_t m_capacity;
    int32_t m_length = 0;
    char* m_text;
};

} // namespace vornak
