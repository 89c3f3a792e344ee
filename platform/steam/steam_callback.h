#pragma once

#include <cstdint>

/// The object the client calls back: the engine's callback and call-result handlers derive from
/// it, and the client delivers each payload to the registered objects of its number on the
/// thread that runs the client's callbacks.
namespace vornak::steam {

class CCallbackBase {
  public:
    /// Bit 0 of the flags: set by the client while the object is registered.
    static constexpr uint8_t kFlagRegistered = 0x01;

    CCallbackBase() = default;
    CCallbackBase(const CCallbackBase&) = delete;
    CCallbackBase& operator=(const CCallbackBase&) = delete;

    /// A call result: the payload of `call`, with the client's input/output-failure flag.
    virtual void Run(void* payload, bool ioFailure, uint64_t call) = 0;
    /// A callback: the payload alone.
    virtual void Run(void* payload) = 0;
    virtual int32_t GetCallbackSizeBytes() = 0;

    uint8_t m_nCallbackFlags = 0;
    int32_t m_iCallback = 0;

  protected:
    ~CCallbackBase() = default;
};

} // namespace vornak::steam
