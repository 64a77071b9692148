// Every menu screen and panel as a player sees it, in both languages and at three window
// shapes, drawn with the display's fonts: no two controls that take presses overlap (a modal
// panel above others leaves only its own reachable), every text fits its rectangle (shrunk
// to its minimum size, cut with an ellipsis only where it allows it: a 32-character name is
// the case tried) and lies on the screen, and no text is drawn in the colour behind it.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "frontend/ChallengeItem.h"
#include "frontend/MenuTest.h"
#include "frontend/TournamentItem.h"
#include "frontend/UserItem.h"
#include "platform/draw/OffscreenDisplay.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ModalPanel.h"
#include "platform/engine/ui/PointerEvent.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/TextLayout.h"
#include "shared/SceneNames.h"

namespace {

using engine::GameObject;
using engine::Vec2;

struct Box {
    float left = 0, bottom = 0, right = 0, top = 0;  // screen pixels, y up
    float width() const { return right - left; }
    float height() const { return top - bottom; }
    Vec2 centre() const { return {(left + right) / 2, (bottom + top) / 2}; }
    bool Overlaps(const Box& o, float by) const {
        return std::min(right, o.right) - std::max(left, o.left) > by &&
               std::min(top, o.top) - std::max(bottom, o.bottom) > by;
    }
    Box Clipped(const Box& o) const {
        return {std::max(left, o.left), std::max(bottom, o.bottom), std::min(right, o.right),
                std::min(top, o.top)};
    }
};

Box ScreenBox(const engine::UIRect& r) {
    const engine::Rect local = r.rect();
    Box b{1e9f, 1e9f, -1e9f, -1e9f};
    for (Vec2 corner : {Vec2(local.xMin(), local.yMin()), Vec2(local.xMax(), local.yMin()),
                        Vec2(local.xMin(), local.yMax()), Vec2(local.xMax(), local.yMax())}) {
        const Vec2 p = r.LocalToScreen(corner);
        b.left = std::min(b.left, p.x);
        b.right = std::max(b.right, p.x);
        b.bottom = std::min(b.bottom, p.y);
        b.top = std::max(b.top, p.y);
    }
    return b;
}

std::string PathOf(const GameObject& o) {
    std::string path = o.name();
    for (auto* t = o.transform().parent(); t; t = t->parent()) {
        path = t->gameObject().name() + "/" + path;
    }
    return path;
}

bool TakesPresses(const GameObject& o) {
    for (const auto& c : o.components()) {
        if (!c->enabled()) continue;
        if (dynamic_cast<engine::IPointerClickHandler*>(c.get()) ||
            dynamic_cast<engine::IPointerDownHandler*>(c.get())) {
            return true;
        }
    }
    return false;
}

bool IsInside(const GameObject& o, const GameObject& ancestor) {
    for (auto* t = &o.transform(); t; t = t->parent()) {
        if (&t->gameObject() == &ancestor) return true;
    }
    return false;
}

// The view of the nearest scroll view above, which clips what it holds; none: the screen.
Box ClipOf(const GameObject& o, const Box& screen) {
    Box clip = screen;
    for (auto* t = o.transform().parent(); t; t = t->parent()) {
        auto* scroll = t->gameObject().GetComponent<engine::ScrollRect>();
        auto* rect = t->gameObject().GetComponent<engine::UIRect>();
        if (scroll && scroll->enabled() && rect) clip = clip.Clipped(ScreenBox(*rect));
    }
    return clip;
}

// Relative luminance of an sRGB colour, and the contrast of two.
float Luminance(float r, float g, float b) {
    auto lin = [](float c) {
        return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
    };
    return 0.2126f * lin(r) + 0.7152f * lin(g) + 0.0722f * lin(b);
}
float Contrast(float a, float b) {
    return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}

// Text on what is behind it reads from this contrast up (white on white is 1).
constexpr float kLeastContrast = 1.5f;
// Controls closer than this share the edge of a finger.
constexpr float kOverlapPixels = 1.0f;

struct Shape {
    const char* name;
    int width, height;
};
const Shape kShapes[] = {{"1280x720", 1280, 720}, {"19.5:9", 1560, 720}, {"4:3", 960, 720}};

class ScreenLayout : public frontend_test::MenuTest {
  protected:
    // The faults of what the screen shows now, each prefixed with where it was seen.
    void Check(const std::string& what) {
        tg.Step(2);
        const std::string where = std::string(shape->name) + " " + language + " " +
                                  tg->sceneManager().activeSceneName() + " " + what + ": ";
        const Box screen{0, 0, static_cast<float>(shape->width), static_cast<float>(shape->height)};
        auto& events = tg->Service<engine::EventSystem>();

        // Controls a finger can reach: the topmost object at the control's centre is the
        // control or lies inside it.
        struct Control {
            GameObject* object;
            Box box;
        };
        std::vector<Control> controls;
        for (auto* rect : tg->FindObjectsOfType<engine::UIRect>()) {
            GameObject& o = rect->gameObject();
            if (!TakesPresses(o) || o.GetComponent<engine::Canvas>()) continue;
            const Box box = ScreenBox(*rect);
            const Box seen = box.Clipped(ClipOf(o, screen));
            if (seen.width() <= 0 || seen.height() <= 0) continue;
            GameObject* hit = events.RaycastTopmost(seen.centre());
            if (!hit || !IsInside(*hit, o)) continue;
            const bool cutByScreen =
                seen.width() < box.width() - 1 || seen.height() < box.height() - 1;
            if (cutByScreen && ClipOf(o, screen).width() == screen.width()) {
                faults.push_back(where + "control off the screen: " + PathOf(o));
            }
            controls.push_back({&o, seen});
        }
        for (std::size_t i = 0; i < controls.size(); ++i) {
            for (std::size_t j = i + 1; j < controls.size(); ++j) {
                const auto& a = controls[i];
                const auto& b = controls[j];
                if (IsInside(*a.object, *b.object) || IsInside(*b.object, *a.object)) continue;
                if (a.box.Overlaps(b.box, kOverlapPixels)) {
                    faults.push_back(where + "controls overlap: " + PathOf(*a.object) + " and " +
                                     PathOf(*b.object));
                }
            }
        }

        // Texts: fitted as the display draws them.
        struct Shown {
            engine::Text* text;
            Box box;
        };
        std::vector<Shown> texts;
        auto& layout = tg->Service<engine::TextLayout>();
        std::string fitted;
        // Beneath an open dialog the screen is covered: only the dialog's texts are read.
        auto* modal = events.activeModal();
        for (auto* text : tg->FindObjectsOfType<engine::Text>()) {
            GameObject& o = text->gameObject();
            auto* rect = o.GetComponent<engine::UIRect>();
            if (!text->enabled() || text->text.empty() || !rect || text->color.a < 0.05f) continue;
            auto* field =
                o.transform().parent()
                    ? o.transform().parent()->gameObject().GetComponent<engine::InputField>()
                    : nullptr;
            if (field && field->textComponent == text) continue;  // scrolls inside its field
            if (modal && !IsInside(o, modal->gameObject())) continue;
            const Box box = ScreenBox(*rect);
            const Box clip = ClipOf(o, screen);
            const Box seen = box.Clipped(clip);
            if (seen.width() <= 0 || seen.height() <= 0) continue;
            auto* canvas = rect->canvas();
            const float scale = canvas ? canvas->scaleFactor() : 1.0f;
            const int px =
                static_cast<int>(std::lround(static_cast<float>(text->fontSize) * scale));
            const int minPx =
                static_cast<int>(std::lround(static_cast<float>(text->minFontSize) * scale));
            const auto fit = layout.Fit(text->text, box.width(), box.height(), px, minPx,
                                        text->ellipsis, fitted);
            if (!fit.fits) {
                faults.push_back(where + "text does not fit: " + PathOf(o) + " \"" + text->text +
                                 "\" in " + std::to_string(static_cast<int>(box.width())) + "x" +
                                 std::to_string(static_cast<int>(box.height())));
            }
            if (clip.width() == screen.width() &&
                (seen.width() < box.width() - 1 || seen.height() < box.height() - 1)) {
                faults.push_back(where + "text off the screen: " + PathOf(o));
            }
            texts.push_back({text, seen});
        }

        // Colours: what lies behind each text, drawn without the texts.
        for (auto& t : texts) t.text->SetEnabled(false);
        display->Render();
        std::vector<Uint32> behind;
        for (auto& t : texts) {
            const Vec2 c = t.box.centre();
            behind.push_back(
                display->PixelAt(static_cast<int>(c.x), shape->height - 1 - static_cast<int>(c.y)));
        }
        for (auto& t : texts) t.text->SetEnabled(true);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            const auto& colour = texts[i].text->color;
            const float br = static_cast<float>((behind[i] >> 16) & 0xFF) / 255.0f;
            const float bg = static_cast<float>((behind[i] >> 8) & 0xFF) / 255.0f;
            const float bb = static_cast<float>(behind[i] & 0xFF) / 255.0f;
            const float a = std::min(1.0f, colour.a);
            const float lt = Luminance(a * colour.r + (1 - a) * br, a * colour.g + (1 - a) * bg,
                                       a * colour.b + (1 - a) * bb);
            const float contrast = Contrast(lt, Luminance(br, bg, bb));
            if (contrast < kLeastContrast) {
                char behindText[32];
                std::snprintf(behindText, sizeof behindText, "#%06X (contrast %.2f)",
                              static_cast<unsigned>(behind[i] & 0xFFFFFF), contrast);
                faults.push_back(
                    where + "text in the colour behind it: " + PathOf(texts[i].text->gameObject()) +
                    " \"" + texts[i].text->text + "\" on " + behindText);
            }
        }
    }

    // Every screen and panel of a logged-in player, then those of a logged-out one.
    void WalkEveryScreen(const char* languageButton, const char* chooseLanguage) {
        Tap(languageButton);
        Settle();
        Check("menu");
        Tap("OnlineToggle");
        Check("logout panel");
        Tap("RemoveAccountOpen");
        Check("account removal");
        Tap("RemoveAccountCancel");
        Tap("PlayButton");
        Settle();
        Check("menu");
        Tap("ChallengesButton");
        Settle();
        Check("lists");
        Tap("ChallengeChat");
        Type("InputFieldChat", "Fair winds and a good start to you!");
        Tap("Send");
        Settle();
        Check("chat");
        Tap("BackButton");
        Settle();
        Tap("TournamentsButton");
        Settle();
        Check("list");
        const int points = globals().userData.user.total_point;
        globals().userData.user.total_point = 0;
        TapRowControl("Club Trophy",
                      [](frontend::TournamentItem& r) { return &r.enrollButton->gameObject(); });
        Check("too few points");
        Tap("InsufficientClose");
        globals().userData.user.total_point = points;
        TapRowControl("Club Trophy",
                      [](frontend::TournamentItem& r) { return &r.enrollButton->gameObject(); });
        Check("enrolment confirmation");
        Tap("EnrolCancel");
        TapRowControl("Spring Cup", [](frontend::TournamentItem& r) {
            return r.enterButton->activeSelf() ? r.enterButton : &r.enrollButton->gameObject();
        });
        Settle();
        Check("tournament lobby");
        Tap("BackButton");
        Settle();
        Tap("QuizButton");
        Settle();
        ASSERT_TRUE(tg.StepUntil([&] { return Shown("QuizCard"); }, 300))
            << tg->sceneManager().activeSceneName() << " " << toast();
        Check("question");
        Tap("Answer0");
        Check("answered");
        Tap("BackButton");
        Settle();
        Tap("BackButton");
        Settle();
        Tap("BackButton");
        Settle();
        Tap("ShopButton");
        Settle();
        Check("items");
        Tap("BuyChangeSails");
        Check("purchase confirmation");
        Tap("ShopCancel");
        Tap("BackButton");
        Settle();

        // The race of a training, before its start.
        Tap("PlayButton");
        Settle();
        Tap("TrainingButton");
        Settle();
        ASSERT_EQ(tg->sceneManager().activeSceneName(), shared::kRaceScene);
        tg.Step(30);
        Check("before the start");
        tg->sceneManager().LoadScene(shared::kHomeScene);
        Settle();
        Tap("OnlineToggle");
        Tap("LogoutConfirm");
        Settle();
        Check("language");
        Tap(chooseLanguage);
        Settle();
        Check("menu logged out");
        Tap("OnlineToggle");
        Check("login");
        Tap("LoginSignUp");
        Check("signup");
        Tap("SignupBack");
        Tap("LoginRecovery");
        Check("password recovery");
        Tap("RecoveryBack");
        LogIn(kName, kPassword);
    }
    template <class F>
    void TapRowControl(const std::string& tournament, F control) {
        for (auto* row : tg->FindObjectsOfType<frontend::TournamentItem>()) {
            if (row->tournamentData.tournaments_name != tournament) continue;
            auto* rect = control(*row)->template GetComponent<engine::UIRect>();
            tg->Service<engine::EventSystem>().Tap(rect->screenPosition());
            Settle();
            return;
        }
        FAIL() << "no row of " << tournament;
    }

    // Names as long as a name may be.
    static constexpr const char* kName = "Wwwwwwwwwwwwwwwwwwwwwwwwwwwwwww1";
    static constexpr const char* kOpponent = "Mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm2";
    static constexpr const char* kPassword = "pw-layout-1";

    std::unique_ptr<draw::OffscreenDisplay> display;
    const Shape* shape = nullptr;
    std::string language;
    std::vector<std::string> faults;
};

TEST_F(ScreenLayout, EveryScreenInBothLanguagesAtThreeShapes) {
    static_assert(std::char_traits<char>::length(kName) == 32);
    Register(kOpponent, kPassword);
    Register(kName, kPassword);
    LogIn(kName, kPassword);
    ASSERT_TRUE(globals().logged);
    // A challenge, for the challenges list's row.
    Tap("PlayButton");
    Settle();
    Tap("ChallengesButton");
    Settle();
    for (auto* row : tg->FindObjectsOfType<frontend::UserItem>()) {
        if (row->nickTxt && row->nickTxt->text == kOpponent) {
            tg->Service<engine::EventSystem>().Tap(
                row->challenge->GetComponent<engine::UIRect>()->screenPosition());
        }
    }
    Settle();
    ASSERT_FALSE(tg->FindObjectsOfType<frontend::ChallengeItem>().empty());
    Tap("BackButton");
    Settle();
    Tap("BackButton");
    Settle();

    for (const Shape& s : kShapes) {
        shape = &s;
        display.reset();
        display = std::make_unique<draw::OffscreenDisplay>(tg.game(), s.width, s.height);
        ASSERT_TRUE(display->ok());
        language = "English";
        WalkEveryScreen("LangEnglish", "ChooseEnglish");
        language = "Italian";
        WalkEveryScreen("LangItalian", "ChooseItalian");
    }
    display.reset();
    std::string all;
    for (const auto& f : faults) all += "\n" + f;
    EXPECT_TRUE(faults.empty()) << faults.size() << " faults:" << all;
}

}  // namespace
