/*
 * Draws a prototype menu anew on every GUI pass, with two flags deciding what appears. Pressing a
 * main button plays the click and hides the column, and "Opzioni" also opens the options window.
 * "Chiudi" in that window closes it and brings the column back.
 */
#include "frontend/MenuCompleto.h"

#include <array>
#include <string_view>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/media/Screen.h"
#include "platform/engine/ui/ImmediateGui.h"

namespace frontend {

namespace {

constexpr std::array<std::string_view, 4> kMainButtons{"SinglePlayer", "MultiPlayer", "Opzioni",
                                                       "Exit"};
// Position of "Opzioni" in kMainButtons; it has to move along with that entry.
constexpr int kOptionsButton = 2;
constexpr float kOptionsWidth = 500.0f, kOptionsHeight = 150.0f;

}  // namespace

void MenuCompleto::Start() {
    if (auto* s = GetComponent<engine::AudioSource>()) source_ = s->handle();
    mainMenu_ = true;
}

void MenuCompleto::Click() {
    // The source is resolved from its handle at each click, and without one the click is silent.
    if (auto* s = game().Resolve<engine::AudioSource>(source_)) s->PlayOneShot(suono);
}

void MenuCompleto::OnGUI(engine::ImmediateGui& gui) {
    if (mainMenu_) {
        for (std::size_t i = 0; i < kMainButtons.size(); ++i) {
            // Rows start at 200, 280, 360 and 440; each is 70 high, which leaves a gap of 10.
            const float y = 200.0f + 80.0f * static_cast<float>(i);
            if (!gui.Button({100.0f, y, 200.0f, 70.0f}, kMainButtons[i])) continue;
            Click();
            // The loop goes on after a press, so the remaining buttons are still drawn in this
            // pass and the column disappears from the next.
            mainMenu_ = false;
            if (i == kOptionsButton) options_ = true;
        }
    }
    // Checked after the loop, so the window already appears in the pass in which its button was
    // pressed.
    if (options_) Options(gui);
}

void MenuCompleto::Options(engine::ImmediateGui& gui) {
    const auto& screen = game().Service<engine::Screen>();
    // The corner from the screen's size in whole pixels, halved as integers.
    const int left = static_cast<int>(screen.width) / 2 - 250;
    // On a 1280 by 720 screen the corner is at 640 - 250 = 390 and 360 - 125 = 235.
    const int top = static_cast<int>(screen.height) / 2 - 125;
    const engine::Rect frame{static_cast<float>(left), static_cast<float>(top), kOptionsWidth,
                             kOptionsHeight};
    gui.Window(0, frame, "Opzioni", [&](int) {
        // Four buttons in a row under the title.
        auto slot = [](float i) { return engine::Rect{10.0f + 122.0f * i, 40.0f, 112.0f, 70.0f}; };
        if (gui.Button(slot(0.0f), "Video")) game().log().Info("Tasto Video Premuto");
        gui.Button(slot(1.0f), "Audio");
        gui.Button(slot(2.0f), "Comandi");
        if (gui.Button(slot(3.0f), "Chiudi")) {
            Click();
            options_ = false;
            mainMenu_ = true;
        }
    });
}

}  // namespace frontend
