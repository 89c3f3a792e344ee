#pragma once

#include <cstdint>

namespace vornak {

/// A top-level window as the window layer made it, handed to the graphics layer without either
/// contract naming the library underneath. Only backends of that library look inside.
struct NativeWindow {
    enum class Library : uint8_t {
        None,
        Sdl2, ///< `handle` is an SDL_Window made with SDL_WINDOW_OPENGL
    };

    Library library = Library::None;
    void* handle = nullptr;

    explicit operator bool() const { return handle != nullptr; }
};

} // namespace vornak
