#pragma once

#include <cstdint>

#include "engine/net/steam/steam_layer.h"
#include "platform/steam/steam_callback.h"

/// The handler objects of the Steam layer, in the client's callback model: a callback stays
/// registered for its number from its making to its end; a call result is bound to one call at
/// a time and is run once, when that call completes. Main thread only.
namespace vornak {

using steam::CCallbackBase;

/// Reports the payload size the client was built with.
template <int32_t PayloadSize> class CCallbackImpl : public CCallbackBase {
  public:
    void Run(void* payload, bool, uint64_t) override { Run(payload); }
    void Run(void* payload) override = 0;
    int32_t GetCallbackSizeBytes() override { return PayloadSize; }
};

/// A callback calling `Member` of `Handler` with the payload; registered while it lives.
template <typename Handler, typename Payload, int32_t Number, int32_t PayloadSize>
class CCallback final : public CCallbackImpl<PayloadSize> {
  public:
    using Member = void (Handler::*)(Payload*);
    CCallback(Handler* handler, Member member) : m_handler(handler), m_member(member) {
        if (steam::SteamLibrary* library = Steam_Library()) library->RegisterCallback(this, Number);
    }
    ~CCallback() {
        steam::SteamLibrary* library = Steam_Library();
        if ((this->m_nCallbackFlags & CCallbackBase::kFlagRegistered) != 0 && library != nullptr)
            library->UnregisterCallback(this);
    }
    using CCallbackImpl<PayloadSize>::Run;
    void Run(void* payload) override { (m_handler->*m_member)(static_cast<Payload*>(payload)); }

  private:
    Handler* m_handler;
    Member m_member;
};

/// A call result calling `Member` of `Handler` with (payload, I/O failure) once its call ends.
template <typename Handler, typename Payload, int32_t Number, int32_t PayloadSize>
class CCallResult final : public CCallbackBase {
  public:
    using Member = void (Handler::*)(Payload*, bool ioFailure);
    CCallResult() { m_iCallback = Number; }
    ~CCallResult() { Cancel(); }

    /// Binds to `call` (0: none), leaving a live binding first.
    void Set(uint64_t call, Handler* handler, Member member) {
        Cancel();
        m_call = call;
        m_handler = handler;
        m_member = member;
        if (call != 0) {
            if (steam::SteamLibrary* library = Steam_Library()) library->RegisterCallResult(this, call);
        }
    }
    bool IsActive() const { return m_call != 0; }
    void Cancel() {
        if (m_call == 0) return;
        if (steam::SteamLibrary* library = Steam_Library()) library->UnregisterCallResult(this, m_call);
        m_call = 0;
    }

    void Run(void* payload, bool ioFailure, uint64_t call) override {
        if (call != m_call) return;
        m_call = 0;
        (m_handler->*m_member)(static_cast<Payload*>(payload), ioFailure);
    }
    void Run(void* payload) override {
        m_call = 0;
        (m_handler->*m_member)(static_cast<Payload*>(payload), false);
    }
    int32_t GetCallbackSizeBytes() override { return PayloadSize; }

  private:
    uint64_t m_call = 0;
    Handler* m_handler = nullptr;
    Member m_member = nullptr;
};

} // namespace vornak
