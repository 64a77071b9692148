#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw/DrawTestKit.h"
#include "platform/draw/OffscreenDisplay.h"
#include "platform/draw/SdlInput.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ModalPanel.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "support/TestGame.h"

namespace {

using drawtest::CountPixels;
using drawtest::PixelBox;
using drawtest::Rgb;
using Type = engine::InputField::ContentType;

constexpr int kW = 800, kH = 600;

bool Red(Rgb c) {
    return c.r > 0.6f && c.g < 0.3f && c.b < 0.3f;
}

// A form as a person meets it: a panel with three fields and a button, a window the size of
// the picture, and the person's mouse and keyboard as SDL events.
struct Form {
    Form() : display(t.game(), kW, kH), input(t.game(), nullptr, &display.presenter()->ui()) {
        input.SetSizes(kW, kH, kW, kH);
        auto& c = t->CreateObject("Canvas");
        c.AddComponent<engine::UIRect>();
        c.AddComponent<engine::Canvas>();
        canvas = &c;
        panel = &Place("Panel", {0.5f, 0.5f}, {600, 500}, canvas);
        email = &Field("Email", 0.8f, Type::EmailAddress);
        password = &Field("Password", 0.6f, Type::Password);
        pin = &Field("Pin", 0.4f, Type::Pin);
        pin->characterLimit = 6;
        auto& ok = Place("Ok", {0.5f, 0.15f}, {160, 50}, panel);
        ok.AddComponent<engine::Image>();
        ok.AddComponent<engine::Button>().onClick.Add([this] { ++okClicks; });
        okButton = &ok;
        Frame();
    }
    engine::GameObject& Place(const std::string& name, engine::Vec2 anchor, engine::Vec2 size,
                              engine::GameObject* parent) {
        auto& o = t->CreateObject(name, &parent->transform());
        auto& r = o.AddComponent<engine::UIRect>();
        r.anchor = anchor;
        r.size = size;
        return o;
    }
    engine::InputField& Field(const std::string& name, float y, Type type) {
        auto& o = Place(name, {0.5f, y}, {300, 50}, panel);
        o.AddComponent<engine::Image>();
        auto& f = o.AddComponent<engine::InputField>();
        f.contentType = type;
        auto& shown = Place("Text", {0.5f, 0.5f}, {300, 50}, &o).AddComponent<engine::Text>();
        shown.fontSize = 24;
        shown.color = {0.9f, 0.1f, 0.1f, 1.0f};
        f.textComponent = &shown;
        f.onEndEdit.Add(
            [this, name](const std::string& text) { ended.push_back(name + "=" + text); });
        return f;
    }
    // A frame of the game, then a picture of it (the field learns where its caret places are).
    void Frame() {
        t.Step();
        display.Render();
    }
    void Send(SDL_Event e) { input.Handle(e); }
    // A left click at a picture point (y down).
    void ClickAt(engine::Vec2 p) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
            SDL_Event e{};
            e.type = type;
            e.button.button = SDL_BUTTON_LEFT;
            e.button.x = static_cast<Sint32>(p.x);
            e.button.y = static_cast<Sint32>(p.y);
            Send(e);
        }
    }
    void Click(engine::Component& c) {
        engine::Vec2 p = c.GetComponent<engine::UIRect>()->screenPosition();
        ClickAt({p.x, kH - p.y});
    }
    void Type(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        std::snprintf(e.text.text, sizeof(e.text.text), "%s", utf8);
        Send(e);
    }
    void Key(SDL_Keycode k, Uint16 mod = KMOD_NONE) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event e{};
            e.type = type;
            e.key.keysym.sym = k;
            e.key.keysym.mod = mod;
            Send(e);
        }
    }
    engine::InputField* Focused() { return t->Service<engine::EventSystem>().focusedField(); }
    int FocusedCount() {
        int n = 0;
        for (auto* f : {email, password, pin}) n += f->isFocused() ? 1 : 0;
        return n;
    }
    PixelBox BoxOf(engine::GameObject& o) {
        return drawtest::BoxOf(*o.GetComponent<engine::UIRect>(), kH);
    }

    support::TestGame t;
    draw::OffscreenDisplay display;
    draw::SdlInput input;
    engine::GameObject* canvas = nullptr;
    engine::GameObject* panel = nullptr;
    engine::InputField *email = nullptr, *password = nullptr, *pin = nullptr;
    engine::GameObject* okButton = nullptr;
    int okClicks = 0;
    std::vector<std::string> ended;
};

TEST(FormInput, AClickMovesTheFocusAndTypingGoesWhereThePersonClicked) {
    Form f;
    // Clicked and typed within one frame's events, as a quick hand does.
    f.Click(*f.email);
    f.Type("ann@x.it");
    f.Click(*f.password);
    f.Type("secret");
    f.Frame();
    EXPECT_EQ(f.email->text(), "ann@x.it");
    EXPECT_EQ(f.password->text(), "secret");
    EXPECT_EQ(f.Focused(), f.password);
    EXPECT_EQ(f.FocusedCount(), 1);
    EXPECT_EQ(f.ended, (std::vector<std::string>{"Email=ann@x.it"}));

    // A press anywhere else ends the edit, before the button it lands on is clicked.
    f.Click(*f.okButton->GetComponent<engine::Button>());
    f.Frame();
    EXPECT_EQ(f.Focused(), nullptr);
    EXPECT_EQ(f.FocusedCount(), 0);
    EXPECT_EQ(f.okClicks, 1);
    EXPECT_EQ(f.ended.back(), "Password=secret");
    f.Type("lost");
    f.Frame();
    EXPECT_EQ(f.email->text() + f.password->text(), "ann@x.itsecret");
}

TEST(FormInput, TabShiftTabAndReturnMoveThroughThePanelsFields) {
    Form f;
    // Another panel's field is not in this form's order.
    auto& other = f.Place("OtherPanel", {0.5f, 0.5f}, {100, 100}, f.canvas);
    f.Place("Search", {0.5f, 0.5f}, {80, 20}, &other).AddComponent<engine::InputField>();
    f.Frame();
    struct Step {
        SDL_Keycode key;
        Uint16 mod;
        engine::InputField* Form::*focused;
    };
    f.Click(*f.email);
    f.Frame();
    for (Step s :
         {Step{SDLK_TAB, KMOD_NONE, &Form::password}, Step{SDLK_TAB, KMOD_NONE, &Form::pin},
          Step{SDLK_TAB, KMOD_NONE, &Form::email}, Step{SDLK_TAB, KMOD_LSHIFT, &Form::pin},
          Step{SDLK_TAB, KMOD_RSHIFT, &Form::password}}) {
        f.Key(s.key, s.mod);
        f.Frame();
        EXPECT_EQ(f.Focused(), f.*s.focused);
        EXPECT_EQ(f.FocusedCount(), 1);
    }
    // Each move ends the edit of the field left.
    EXPECT_EQ(f.ended, (std::vector<std::string>{"Email=", "Password=", "Pin=", "Email=", "Pin="}));
    // Return ends the edit (its handlers run) and goes on to the next field; at the last
    // field it only ends the edit.
    f.ended.clear();
    f.Click(*f.email);
    f.Type("a@b.it");
    f.Key(SDLK_RETURN);
    f.Type("pw");
    f.Key(SDLK_KP_ENTER);
    f.Type("42");
    f.Key(SDLK_RETURN);
    f.Frame();
    EXPECT_EQ(f.ended,
              (std::vector<std::string>{"Password=", "Email=a@b.it", "Password=pw", "Pin=42"}));
    EXPECT_EQ(f.Focused(), nullptr);
    EXPECT_EQ(f.pin->text(), "42");
}

TEST(FormInput, AClosingPanelOrAModalDialogTakesTheFocus) {
    Form f;
    f.Click(*f.pin);
    f.Frame();
    ASSERT_EQ(f.Focused(), f.pin);
    f.panel->SetActive(false);
    f.Type("1");
    f.Frame();
    EXPECT_EQ(f.Focused(), nullptr);
    EXPECT_EQ(f.pin->text(), "");
    f.panel->SetActive(true);
    f.Frame();

    // A dialog over the form: presses outside it reach nothing beneath, a top bar on a canvas
    // above included.
    auto& bar = f.t->CreateObject("TopBar");
    bar.AddComponent<engine::UIRect>();
    bar.AddComponent<engine::Canvas>().sortingOrder = 5;
    auto& back = f.Place("Back", {0.1f, 0.95f}, {120, 50}, &bar);
    back.AddComponent<engine::Image>();
    int backClicks = 0;
    back.AddComponent<engine::Button>().onClick.Add([&] { ++backClicks; });
    auto& dialog = f.Place("Dialog", {0.5f, 0.5f}, {300, 200}, f.canvas);
    dialog.AddComponent<engine::Image>().color = {0.2f, 0.8f, 0.2f, 1.0f};
    dialog.AddComponent<engine::ModalPanel>();
    auto& yes = f.Place("Yes", {0.5f, 0.3f}, {120, 50}, &dialog);
    yes.AddComponent<engine::Image>();
    int yesClicks = 0;
    yes.AddComponent<engine::Button>().onClick.Add([&] { ++yesClicks; });
    dialog.SetActive(false);
    f.Frame();
    const Rgb before = drawtest::PixelOf(f.display, f.BoxOf(back).left + 5, f.BoxOf(back).top + 5);

    dialog.SetActive(true);
    f.Frame();
    f.Click(*back.GetComponent<engine::Button>());
    f.Click(*f.email);
    f.Click(*yes.GetComponent<engine::Button>());
    f.Frame();
    EXPECT_EQ(backClicks, 0);
    EXPECT_EQ(f.Focused(), nullptr);
    EXPECT_EQ(yesClicks, 1);
    // The screen beneath is dimmed, the top bar too; the dialog is drawn over everything.
    const Rgb after = drawtest::PixelOf(f.display, f.BoxOf(back).left + 5, f.BoxOf(back).top + 5);
    EXPECT_LT(after.b, before.b * 0.75f);
    const PixelBox d = f.BoxOf(dialog);
    const Rgb middle = drawtest::PixelOf(f.display, d.left + 10, d.top + 10);
    EXPECT_GT(middle.g, 0.7f);

    dialog.SetActive(false);
    f.Click(*back.GetComponent<engine::Button>());
    f.Frame();
    EXPECT_EQ(backClicks, 1);
}

// A field that survives the scene (the chat line) keeps its text but not the focus.
TEST(FormInput, ASceneThatEndsTakesTheFocus) {
    Form f;
    f.t->sceneManager().Register("Next", [](engine::Game&) {});
    f.t->DontDestroyOnLoad(*f.canvas);
    f.Click(*f.email);
    f.Type("half");
    f.Frame();
    ASSERT_EQ(f.Focused(), f.email);
    f.t->sceneManager().LoadScene("Next");
    f.Frame();
    f.Type(" more");
    f.Frame();
    EXPECT_EQ(f.Focused(), nullptr);
    EXPECT_FALSE(f.email->isFocused());
    EXPECT_EQ(f.email->text(), "half");
}

TEST(FormInput, TheCaretMovesWithTheKeysAndEditsWholeCharacters) {
    Form f;
    f.Click(*f.email);
    struct Case {
        const char* typed;  // typed first, or null
        SDL_Keycode key;    // then this key
        const char* text;   // the text after
        std::size_t caret;  // and the caret's byte offset
    };
    // "aé€😀": 1, 2, 3 and 4 bytes.
    const Case cases[] = {
        {"a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", SDLK_UNKNOWN,
         "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80", 10},
        {nullptr, SDLK_BACKSPACE, "a\xC3\xA9\xE2\x82\xAC", 6},
        {nullptr, SDLK_LEFT, "a\xC3\xA9\xE2\x82\xAC", 3},
        {"x", SDLK_UNKNOWN, "a\xC3\xA9x\xE2\x82\xAC", 4},
        {nullptr, SDLK_DELETE, "a\xC3\xA9x", 4},
        {nullptr, SDLK_HOME, "a\xC3\xA9x", 0},
        {nullptr, SDLK_DELETE, "\xC3\xA9x", 0},
        {nullptr, SDLK_BACKSPACE, "\xC3\xA9x", 0},
        {nullptr, SDLK_RIGHT, "\xC3\xA9x", 2},
        {nullptr, SDLK_END, "\xC3\xA9x", 3},
        {nullptr, SDLK_DELETE, "\xC3\xA9x", 3},
        {nullptr, SDLK_RIGHT, "\xC3\xA9x", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        if (c.typed) f.Type(c.typed);
        if (c.key != SDLK_UNKNOWN) f.Key(c.key);
        f.Frame();
        EXPECT_EQ(f.email->text(), c.text);
        EXPECT_EQ(f.email->caret(), c.caret);
    }

    // The caret goes where the person clicks: between "ab" and "cd".
    f.Click(*f.password);
    f.Type("abcd");
    f.Frame();
    ASSERT_EQ(f.password->caretStops.size(), 5u);
    const float between = f.password->caretStops[2];
    const float line = kH - f.password->GetComponent<engine::UIRect>()->screenPosition().y;
    f.ClickAt({between + 1.0f, line});
    f.Type("Z");
    f.Frame();
    EXPECT_EQ(f.password->text(), "abZcd");
}

TEST(FormInput, CtrlVPastesTheClipboardAtTheCaretAsTheFieldAllows) {
    // SDL keeps the clipboard in the process for a video driver without one of its own.
    ASSERT_EQ(SDL_setenv("SDL_VIDEODRIVER", "dummy", 1), 0);
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    Form f;
    struct Case {
        engine::InputField* Form::*field;
        const char* before;
        const char* clipboard;
        const char* text;
    };
    for (Case c : {Case{&Form::email, "ann", "@x.it\nand more", "ann@x.itand more"},
                   Case{&Form::pin, "", "12 ab-34.5678", "123456"},
                   Case{&Form::pin, "9", "12345678", "912345"}}) {
        SCOPED_TRACE(c.clipboard);
        engine::InputField& field = *(f.*c.field);
        field.SetText("");
        f.Click(field);
        f.Type(c.before);
        f.Frame();
        ASSERT_EQ(SDL_SetClipboardText(c.clipboard), 0) << SDL_GetError();
        f.Key(SDLK_v, KMOD_LCTRL);
        f.Frame();
        EXPECT_EQ(field.text(), c.text);
    }
    // Pasted at the caret, not at the end.
    f.Click(*f.email);
    f.email->SetText("ab");
    f.Key(SDLK_LEFT);
    SDL_SetClipboardText("XY");
    f.Key(SDLK_v, KMOD_RCTRL);
    f.Frame();
    EXPECT_EQ(f.email->text(), "aXYb");
    // A clipboard of a book: a frame takes a bounded part of it, cut between characters.
    std::string book;
    for (int i = 0; i < 100000; ++i) book += "\xE2\x82\xAC";  // three bytes each
    f.email->SetText("");
    SDL_SetClipboardText(book.c_str());
    f.Key(SDLK_v, KMOD_LCTRL);
    f.Frame();
    const std::size_t whole = engine::EventSystem::kMaxTypedPerFrame / 3 * 3;
    EXPECT_EQ(f.email->text(), book.substr(0, whole));
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(FormInput, ALongTextScrollsInsideItsFieldAndNothingIsDrawnOutside) {
    Form f;
    f.Click(*f.email);
    for (int i = 0; i < 5; ++i) f.Type("WWWWWWWWWW");  // an SDL text event holds 31 bytes
    f.Frame();
    const PixelBox box = f.BoxOf(f.email->gameObject());
    const PixelBox wide{0, box.top, kW, box.bottom};
    const int inside = CountPixels(f.display, box, Red);
    EXPECT_GT(inside, 200);
    EXPECT_EQ(CountPixels(f.display, wide, Red), inside);
    // The caret at the end is in sight: the text was scrolled to it.
    const auto& stops = f.email->caretStops;
    ASSERT_EQ(stops.size(), 51u);
    EXPECT_LE(stops.back(), static_cast<float>(box.right));
    EXPECT_GT(stops.back(), static_cast<float>(box.right) - 20.0f);
    EXPECT_LT(stops.front(), static_cast<float>(box.left));
    // Home brings the start back in sight.
    f.Key(SDLK_HOME);
    f.Frame();
    EXPECT_GE(f.email->caretStops.front(), static_cast<float>(box.left));
    EXPECT_EQ(CountPixels(f.display, wide, Red), CountPixels(f.display, box, Red));
}

}  // namespace
