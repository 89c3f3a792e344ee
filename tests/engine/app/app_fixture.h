#pragma once

#include <gtest/gtest.h>

#include "engine/app/window/main_window.h"
#include "engine/app/window/view_source.h"
#include "engine/input/input.h"
#include "platform/window/null/null_window.h"

namespace vornak {

/// A fresh window state, input state and null platform window for each test; messages are
/// injected into the platform window and reach the engine through the message pump. `Base` is
/// the fixture underneath (a built-in table for the built-in tests).
template <class Base> class AppTestOf : public Base {
  protected:
    using Base::Base;

    void SetUp() override {
        Window_State() = WindowState{};
        IO_Init();
        auto platform = std::make_unique<NullWindow>();
        window = platform.get();
        Window_SetPlatform(std::move(platform));
    }

    void TearDown() override {
        Window_SetViewSource(nullptr);
        Window_SetPlatform(nullptr);
        IO_Shutdown();
    }

    void createWindow(int32_t width = 640, int32_t height = 480, uint32_t flags = window_flag::kShowCursor) {
        WindowCreateOptions options;
        options.width = width;
        options.height = height;
        options.infoFlags = flags;
        ASSERT_TRUE(Window_Create(options));
        Window_ProcessMessages(); // the creation's own size message
        IO_Update();              // the first step makes both sides equal, as start-up does
    }

    static WindowMessage Message(WindowMessageType type) {
        WindowMessage message;
        message.type = type;
        return message;
    }

    void key(WindowMessageType type, int32_t code, bool rightSide = false) {
        WindowMessage message = Message(type);
        message.key = code;
        message.rightSide = rightSide;
        window->Inject(message);
    }
    void press(int32_t code, bool rightSide = false) { key(WindowMessageType::KeyDown, code, rightSide); }
    void release(int32_t code, bool rightSide = false) { key(WindowMessageType::KeyUp, code, rightSide); }

    void typeText(const std::u32string& text) {
        for (char32_t c : text) {
            WindowMessage message = Message(WindowMessageType::Char);
            message.character = c;
            window->Inject(message);
        }
    }

    void mouse(WindowMessageType type, int32_t button, int32_t x = 0, int32_t y = 0) {
        WindowMessage message = Message(type);
        message.button = button;
        message.x = x;
        message.y = y;
        window->Inject(message);
    }

    /// Pumps the injected messages and runs the input step. Returns whether a quit was posted.
    bool step() {
        const bool quit = Window_ProcessMessages();
        IO_Update();
        return quit;
    }

    NullWindow* window = nullptr;
};

using AppTest = AppTestOf<::testing::Test>;

} // namespace vornak
