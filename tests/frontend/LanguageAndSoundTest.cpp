/*
 * Drives real menu scenes and single components to check the sound preference, the language
 * choice, fading and the music player. Preferences are the shared state: a tap or a direct write
 * changes them, then a scene load or a raised event carries the change to the listener volume or
 * the texts. Tests that look at texts after a language tap step the game first, because the screen
 * is built again.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>

#include "frontend/AudioPreference.h"
#include "frontend/FadeOut.h"
#include "frontend/LanguageAdapter.h"
#include "frontend/LanguageSelect.h"
#include "frontend/OfflineMenuTest.h"
#include "frontend/SetMultilanguageText.h"
#include "frontend/StartMusicScript.h"
#include "frontend/ToggleAudio.h"
#include "platform/engine/media/AudioListener.h"
#include "platform/engine/media/AudioSource.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Toggle.h"
#include "scenes/MenuScreen.h"

namespace frontend_test {
namespace {

using shared::Lang;
using LanguageAndSound = OfflineMenuTest;

float Volume(engine::Game& game) {
    return game.Service<engine::AudioListener>().volume;
}

// Text decides by "off" alone, so "garbled" and the empty string still mean sound on; an integer
// mutes only when it is 0, so 7 is on. An absent key also means on.
TEST_F(LanguageAndSound, TheSoundSwitchReadsBothStoredForms) {
    struct Case {
        const char* text;  // stored as text, or
        int number;        // stored as an integer when text is null (INT_MIN: absent)
        bool soundOn;
    };
    const Case cases[] = {
        {nullptr, INT_MIN, true}, {"on", 0, true},    {"off", 0, false},    {nullptr, 0, false},
        {nullptr, 1, true},       {nullptr, 7, true}, {"garbled", 0, true}, {"", 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text ? c.text : std::to_string(c.number));
        auto& prefs = tg->prefs();
        // Preferences outlive a round of the loop, so the key is removed first; otherwise the
        // absent case or a change of stored type would see the previous value.
        prefs.DeleteKey(frontend::AudioPreference::kKey);
        if (c.text) {
            prefs.SetString(frontend::AudioPreference::kKey, c.text);
        } else if (c.number != INT_MIN) {
            prefs.SetInt(frontend::AudioPreference::kKey, c.number);
        }
        EXPECT_EQ(frontend::AudioPreference::SoundOn(prefs), c.soundOn);

        // The switch ticks (muted) exactly when the sound is off, and keeps the stored form.
        const bool stored = prefs.HasKey(frontend::AudioPreference::kKey);
        // Read before the switch exists, because creating the switch may itself write the
        // preference.
        const std::string before = frontend::AudioPreference::StoredText(prefs);
        auto& o = tg->CreateObject("Switch");
        auto& toggle = o.AddComponent<engine::Toggle>();
        o.AddComponent<frontend::ToggleAudio>();
        EXPECT_EQ(toggle.isOn(), !c.soundOn);
        // Only an absent key is filled in, with "on"; a stored value such as 7 or "garbled" must
        // not be rewritten just by showing the switch.
        EXPECT_EQ(frontend::AudioPreference::StoredText(prefs), stored ? before : "on");
        // The listener volume is compared after a scene load, which is when the preference is
        // applied to it.
        LoadAndSettle(scenes::kShopScene);
        EXPECT_EQ(Volume(tg.game()), c.soundOn ? 1.0f : 0.0f);
    }
}

TEST_F(LanguageAndSound, MutingHoldsAcrossSceneLoads) {
    Tap("ChooseEnglish");
    Tap("AudioToggle");  // the top bar's switch
    EXPECT_EQ(tg->prefs().GetString(frontend::AudioPreference::kKey), "off");
    EXPECT_EQ(Volume(tg.game()), 0.0f);
    tg->Service<engine::AudioListener>().volume = 1.0f;  // as another scene's sound might
    LoadAndSettle(scenes::kPlayMenuScene);
    EXPECT_EQ(Volume(tg.game()), 0.0f);
    EXPECT_TRUE(tg->FindObjectOfType<engine::Toggle>()->isOn());
    Tap("AudioToggle");
    EXPECT_EQ(Volume(tg.game()), 1.0f);
    EXPECT_EQ(tg->prefs().GetString(frontend::AudioPreference::kKey), "on");
}

TEST_F(LanguageAndSound, TheFirstChoiceBuildsTheScreenAgainInThatLanguage) {
    ASSERT_TRUE(Shown("LanguagePanel"));
    // With nothing chosen yet, translation falls back to English.
    EXPECT_EQ(Lang::Translate(Lang::words::points), "points");

    Tap("ChooseItalian");
    tg.Step(2);
    EXPECT_FALSE(Shown("LanguagePanel"));
    EXPECT_EQ(tg->prefs().GetString("lang"), "ita");
    // The word texts and the texts made when the scene was built follow as well.
    auto textOf = [&](const char* name) {
        return Object(name).GetComponentInChildren<engine::Text>()->text;
    };
    EXPECT_EQ(textOf("PlayButton"), "GIOCA");
    EXPECT_EQ(textOf("OnlineToggle"), "GIOCATORE SINGOLO");
    for (auto* word : tg->FindObjectsOfType<frontend::SetMultilanguageText>()) {
        EXPECT_EQ(word->GetComponent<engine::Text>()->text,
                  Lang::Text(word->word, Lang::languages::italian));
    }
}

// Every text shown on the screen that has a word of the vocabulary or two variants.
struct LanguageTexts {
    std::vector<std::pair<const engine::Text*, std::string>> expected;
};
// Works out what the screen should say from the components beside each text, not from the text
// itself. An adapter takes precedence over a vocabulary word, and texts with neither are left out,
// so they are not checked.
LanguageTexts Expected(engine::Game& game, Lang::languages lang) {
    LanguageTexts out;
    for (auto* text : game.FindObjectsOfType<engine::Text>()) {
        if (auto* adapter = text->GetComponent<frontend::LanguageAdapter>()) {
            out.expected.emplace_back(
                text, lang == Lang::languages::italian ? adapter->itaTxt : adapter->engTxt);
        } else if (auto* word = text->GetComponent<frontend::SetMultilanguageText>()) {
            std::string want = Lang::Text(word->word, lang);
            // The menu's upper-case words are plain ASCII.
            if (word->uppercase) {
                // The cast to unsigned char is needed because toupper is undefined for negative
                // values, which a plain char can hold.
                for (char& c : want)
                    c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
            }
            out.expected.emplace_back(text, want);
        }
    }
    return out;
}

TEST_F(LanguageAndSound, SwitchingToItalianReachesEveryTextOfTheScreen) {
    Tap("ChooseEnglish");
    for (const char* scene : {scenes::kHomeScene, scenes::kPlayMenuScene}) {
        SCOPED_TRACE(scene);
        LoadAndSettle(scene);
        Tap("LangItalian");
        tg.Step(2);
        auto italian = Expected(tg.game(), Lang::languages::italian);
        // Guards the loop below, which would pass without checking anything if no translatable
        // text were found.
        ASSERT_GE(italian.expected.size(), 5u);
        for (auto& [text, want] : italian.expected) {
            EXPECT_EQ(text->text, want) << text->gameObject().name();
        }
        EXPECT_EQ(Object("OnlineToggle").GetComponentInChildren<engine::Text>()->text,
                  "GIOCATORE SINGOLO");
        Tap("OnlineToggle");  // a panel opened later speaks the new language too
        EXPECT_EQ(Object("LoginTitle").GetComponent<engine::Text>()->text, "Accedi");
        EXPECT_EQ(Object("LoginCancel").GetComponentInChildren<engine::Text>()->text,
                  Lang::Text(Lang::words::cancel, Lang::languages::italian));
        Object("LoginPanel").SetActive(false);
        Tap("LangEnglish");
        tg.Step(2);
        for (auto& [text, want] : Expected(tg.game(), Lang::languages::english).expected) {
            EXPECT_EQ(text->text, want) << text->gameObject().name();
        }
    }
}

TEST_F(LanguageAndSound, TheLanguageIsAskedAgainAfterALogoutUntilThePanelIsGone) {
    Tap("ChooseEnglish");
    EXPECT_FALSE(Shown("LanguagePanel"));
    db().logout();
    tg.Step(3);
    EXPECT_TRUE(Shown("LanguagePanel"));

    // A selector whose scene is gone reacts to no later logout.
    LoadAndSettle(scenes::kShopScene);
    // The scene has logout handlers of its own, so the test compares counts around the probe: one
    // more after it starts, back to the old number a step after it is destroyed.
    const auto handlers = db().OnLogout.size();
    auto& probe = tg->CreateObject("Selector").AddComponent<frontend::LanguageSelect>();
    tg.Step();
    EXPECT_EQ(db().OnLogout.size(), handlers + 1);
    tg->Destroy(probe.gameObject());
    tg.Step();
    EXPECT_EQ(db().OnLogout.size(), handlers);
}

TEST_F(LanguageAndSound, AdaptersKeepTheScenesVariantWhileNoLanguageIsChosen) {
    auto& o = tg->CreateObject("Flag");
    o.SetActive(false);
    auto& picture = o.AddComponent<engine::Image>();
    picture.sprite = "scene";
    auto& adapter = o.AddComponent<frontend::LanguageAdapter>();
    // Makes the adapter swap the sprite instead of the text. It is set while the object is off,
    // together with both variants, so activation sees complete data.
    adapter.image = true;
    adapter.itaImg = "flag-it";
    adapter.engImg = "flag-en";
    o.SetActive(true);
    tg.Step();
    EXPECT_EQ(picture.sprite, "scene");
    tg->prefs().SetString("lang", "fra");  // neither language: nothing changes
    // Writing the preference alone informs no one; the event makes the adapter read it again, and
    // the sprite is checked without a step.
    db().RaiseOnLanguageSelected();
    EXPECT_EQ(picture.sprite, "scene");
    tg->prefs().SetString("lang", "eng");
    db().RaiseOnLanguageSelected();
    EXPECT_EQ(picture.sprite, "flag-en");
}

// In UTF-8 the final letter takes two bytes, so upper-casing byte by byte would leave it small;
// the component has to handle it as a character.
TEST_F(LanguageAndSound, UpperCaseWordsKeepTheirAccents) {
    tg->prefs().SetString("lang", "ita");
    auto& o = tg->CreateObject("Word");
    o.AddComponent<engine::Text>();
    auto& word = o.AddComponent<frontend::SetMultilanguageText>();
    word.word = Lang::words::penalty;  // "penalità"
    word.uppercase = true;
    tg.Step();
    EXPECT_EQ(o.GetComponent<engine::Text>()->text, "PENALITÀ");
}

// The fade runs at a fixed rate of 1/3 per second, whatever the starting volume. From 0.5, 45
// steps (0.75 s) take off 0.25; 60 more make 1.75 s, enough to remove 0.58, so the volume must
// stop at exactly 0. With time scale 0 no game time passes and it stays at 0.5.
TEST_F(LanguageAndSound, FadeOutTakesThreeSecondsOfGameTimeFromFullVolume) {
    for (float timeScale : {1.0f, 0.0f}) {
        SCOPED_TRACE(timeScale);
        tg->clock().SetTimeScale(timeScale);
        auto& o = tg->CreateObject("Fading");
        auto& source = o.AddComponent<engine::AudioSource>();
        source.volume = 0.5f;
        o.AddComponent<frontend::FadeOut>();
        tg.Step(45);  // 0.75 s
        EXPECT_NEAR(source.volume, timeScale > 0 ? 0.25f : 0.5f, 0.02f);
        tg.Step(60);
        EXPECT_EQ(source.volume, timeScale > 0 ? 0.0f : 0.5f);
        tg->Destroy(o);
        tg.Step();
    }
}

// The second scene brings a player of its own, which has to give way. Comparing pointers shows
// that the survivor is the original object and not a replacement that also happens to be playing.
TEST_F(LanguageAndSound, TheFirstMusicPlayerKeepsPlayingThroughEveryScene) {
    auto* first = tg->FindObjectOfType<frontend::StartMusicScript>();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->GetComponent<engine::AudioSource>()->isPlaying());
    LoadAndSettle(scenes::kHomeScene);  // places another player
    auto players = tg->FindObjectsOfType<frontend::StartMusicScript>();
    ASSERT_EQ(players.size(), 1u);
    EXPECT_EQ(players[0], first);
    EXPECT_TRUE(first->GetComponent<engine::AudioSource>()->isPlaying());
}

}  // namespace
}  // namespace frontend_test
