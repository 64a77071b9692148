#include <gtest/gtest.h>

#include <cstddef>
#include <fstream>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "shared/Lang.h"
#include "support/TestGame.h"

using shared::Lang;
using W = Lang::words;

TEST(Lang, EveryWordHasATextInBothLanguages) {
    for (int i = 0; i < Lang::wordCount; ++i) {
        auto w = static_cast<W>(i);
        EXPECT_FALSE(Lang::Text(w, Lang::languages::english).empty()) << "english word " << i;
        EXPECT_FALSE(Lang::Text(w, Lang::languages::italian).empty()) << "italian word " << i;
    }
    EXPECT_EQ(Lang::wordCount, 96);
    EXPECT_EQ(static_cast<int>(Lang::languages::italian), 0);
    EXPECT_EQ(static_cast<int>(Lang::languages::english), 1);
}

// The whole vocabulary, every word in both languages, against the list of the expected texts
// (number, name, English, Italian).
TEST(Lang, EveryTextOfBothLanguagesIsAsListed) {
    std::ifstream file(LANG_TEXTS_FILE);
    ASSERT_TRUE(file) << LANG_TEXTS_FILE;
    const auto rows = nlohmann::json::parse(file);
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(Lang::wordCount));
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& row = rows[i];
        const int number = row.at(0).get<int>();
        const std::string name = row.at(1).get<std::string>();
        ASSERT_EQ(number, static_cast<int>(i)) << name;
        const auto w = static_cast<W>(number);
        EXPECT_EQ(Lang::Text(w, Lang::languages::english), row.at(2).get<std::string>())
            << number << " " << name;
        EXPECT_EQ(Lang::Text(w, Lang::languages::italian), row.at(3).get<std::string>())
            << number << " " << name;
    }
}

// Words whose number, spacing or accents are easy to get wrong: a slip in the table's order
// shifts every word after it.
TEST(Lang, TextsKeepTheirNumbersSpacesAndAccents) {
    struct Case {
        int number;
        W word;
        const char* english;
        const char* italian;
    };
    const Case cases[] = {
        {0, W::user, "user", "utente"},
        {9, W::congratulations, "Congratulations. Your time is ", "Complimenti. Il tuo tempo è "},
        {13, W::youLostChallenge, "You lost this challenge!", "Hai perso questa regata!"},
        {24, W::concludedYourTurnNow, " finished, it'your turn now",
         " ha concluso, è il tuo turno ora "},
        {43, W::winsHeader, "regattas | challenges |  trophies", "REGATE  |   SFIDE   |  TROFEI"},
        {77, W::speed, "speed", "velocita'"},
        {85, W::giveWayTo, "give way to ", "dare la precedenza a "},
        {87, W::penalty, "penalty", "penalità"},
        {88, W::networkError, "network error", "errore di connessione"},
        {93, W::currentTournament, "Current tournament: ", "E' in corso il tprneo: "},
        {95, W::refusesRegataStartDeferred, "realtime match refused, starting deferred",
         "sfida realtime rifiutata, inizio differita"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.word), c.number);
        EXPECT_EQ(Lang::Text(c.word, Lang::languages::english), c.english) << c.number;
        EXPECT_EQ(Lang::Text(c.word, Lang::languages::italian), c.italian) << c.number;
    }
}

TEST(Lang, TranslateReadsThePreferenceOnEveryCall) {
    support::TestGame t;
    auto& prefs = t->prefs();
    struct Case {
        std::optional<std::string> lang;
        const char* expected;
    };
    const Case cases[] = {
        {std::nullopt, "network error"}, {"ita", "errore di connessione"}, {"eng", "network error"},
        {"ITA", "network error"},        {"ita ", "network error"},        {"", "network error"},
    };
    for (const auto& c : cases) {
        if (c.lang) {
            prefs.SetString("lang", *c.lang);
        } else {
            prefs.DeleteKey("lang");
        }
        EXPECT_EQ(Lang::Translate(W::networkError), c.expected) << c.lang.value_or("<absent>");
    }

    // Logout deletes every preference: the game speaks English again.
    prefs.SetString("lang", "ita");
    prefs.DeleteAll();
    EXPECT_EQ(Lang::Translate(W::networkError), "network error");
}

TEST(Lang, TextsAfterANickStartWithOneBlank) {
    support::TestGame t;
    EXPECT_EQ("Bob" + Lang::Translate(W::acceptedChallenge), "Bob accepted challenge");
    t->prefs().SetString("lang", "ita");
    EXPECT_EQ("Bob" + Lang::Translate(W::acceptedChallenge), "Bob ha accettato la sfida");
}
