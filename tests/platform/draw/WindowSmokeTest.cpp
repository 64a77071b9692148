#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/draw/WindowDisplay.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/UIRect.h"
#include "support/ChildProcess.h"
#include "support/TestGame.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

namespace {

// The X client libraries and the GL drivers SDL loads keep a few blocks for the life of the
// process (freed by nobody, from modules since unloaded): not the display's leaks.
struct SystemLibrariesMayLeak {
#if defined(__SANITIZE_ADDRESS__)
    SystemLibrariesMayLeak() {
        __lsan_disable();
    }
    ~SystemLibrariesMayLeak() {
        __lsan_enable();
    }
#endif
};

constexpr const char* kXvfb = "/usr/bin/Xvfb";

// A virtual X display of its own (Xvfb picks a free number and tells it on a pipe).
class VirtualDisplay {
  public:
    bool Start() {
        int fds[2];
        if (::pipe(fds) != 0) return false;
        bool started = server_.Start(
            {kXvfb, "-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp"}, fds[1]);
        ::close(fds[1]);
        std::string number;
        pollfd p{fds[0], POLLIN, 0};
        char c = 0;
        // The number comes as soon as the server listens; 10 s at most.
        while (started && ::poll(&p, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n') {
            number += c;
        }
        ::close(fds[0]);
        if (number.empty()) return false;
        name_ = ":" + number;
        return true;
    }
    const std::string& name() const { return name_; }

  private:
    support::ChildProcess server_;
    std::string name_;
};

TEST(WindowSmoke, AWindowOpensDrawsAndTakesClicksUnderXvfb) {
    if (!std::filesystem::exists(kXvfb)) GTEST_SKIP() << "Xvfb is not installed";
    VirtualDisplay x;
    ASSERT_TRUE(x.Start());
    ::setenv("DISPLAY", x.name().c_str(), 1);
    ::setenv("SDL_VIDEODRIVER", "x11", 1);

    support::TestGame t;
    auto& canvas = t->CreateObject("Canvas");
    canvas.AddComponent<engine::UIRect>();
    canvas.AddComponent<engine::Canvas>();
    auto& o = t->CreateObject("ButtonPlay", &canvas.transform());
    o.AddComponent<engine::UIRect>().size = {200, 100};
    o.AddComponent<engine::Image>().sprite = "ButtonPlay";
    int clicks = 0;
    o.AddComponent<engine::Button>().onClick.Add([&] { ++clicks; });

    std::string error;
    [[maybe_unused]] SystemLibrariesMayLeak systemLibraries;
    auto window = draw::WindowDisplay::Open(t.game(), "smoke", 320, 240, &error);
    ASSERT_NE(window, nullptr) << error;
    // The window paces frames at the game's own rate, so the game's time keeps the player's.
    for (float delta : {1.0f / 60.0f, 1.0f / 30.0f}) {
        t->clock().SetFrameDelta(delta);
        EXPECT_NEAR(window->frameSeconds(), delta, 1e-6);
    }
    window->SetFrameRate(0);
    t.Step(3);
    EXPECT_TRUE(SDL_GetWindowFlags(window->window()) & SDL_WINDOW_SHOWN);

    // A click at the window's centre, through SDL's own queue.
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.windowID = SDL_GetWindowID(window->window());
        e.button.x = 160;
        e.button.y = 120;
        SDL_PushEvent(&e);
    }
    t.Step(2);
    EXPECT_EQ(clicks, 1);

    SDL_Event quit{};
    quit.type = SDL_QUIT;
    SDL_PushEvent(&quit);
    t.Step();
    EXPECT_TRUE(t->quitRequested());
    window.reset();
    ::unsetenv("DISPLAY");
}

}  // namespace
