#pragma once

namespace vornak {

/// Storage for a process-wide object that is constant-initialised, so reaching it costs no call
/// and no guard, and never destroyed, so a static destructor that still reaches it finds it whole.
/// `T` needs a constexpr default constructor.
template <typename T> union NeverDestroyed {
    constexpr NeverDestroyed() : value() {}
    ~NeverDestroyed() {}
    T value;
};

} // namespace vornak
