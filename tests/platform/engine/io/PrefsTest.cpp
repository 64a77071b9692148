/*
 * Checks that preferences reach their files and come back after a restart, and in which order
 * settings are looked up. A preference can be read as soon as it is set, while the plain and the
 * protected file are written later, at the end of a frame or of the game. Restart ends one game
 * and starts the next on the same data, so prefs() is asked for again after it and protected keys
 * are marked again.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Files.h"
#include "platform/engine/io/Settings.h"
#include "support/TestGame.h"

using namespace engine;

TEST(Prefs, SurviveARestartTypedAndProtectedApart) {
    support::TestGame t;
    // Marked before the value is set, so that the password goes to the protected store and stays
    // out of the plain file.
    t->prefs().MarkProtected("password");
    t->prefs().SetString("lang", "ita");
    t->prefs().SetInt("difficultyLevel", 2);
    t->prefs().SetFloat("volume", 0.5f);
    t->prefs().SetString("password", "s3cret!");
    t.Step();  // written at the end of the frame

    auto plain = Files::ReadText(t->prefs().plainFile()).value_or("");
    EXPECT_EQ(plain.find("s3cret"), std::string::npos);
    struct stat st {};
    ASSERT_EQ(::stat(t->prefs().protectedFile().c_str(), &st), 0);
    // The mask drops the file type bits from st_mode; 0600 lets the owner read and write and gives
    // group and others nothing.
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    t.Restart();
    t->prefs().MarkProtected("password");
    EXPECT_EQ(t->prefs().GetString("lang"), "ita");
    EXPECT_EQ(t->prefs().GetInt("difficultyLevel"), 2);
    EXPECT_FLOAT_EQ(t->prefs().GetFloat("volume"), 0.5f);
    EXPECT_EQ(t->prefs().GetString("password"), "s3cret!");
    // A key read as another type gives the default.
    EXPECT_EQ(t->prefs().GetInt("lang", -1), -1);
    EXPECT_EQ(t->prefs().GetString("missing", "def"), "def");

    t->prefs().DeleteKey("lang");
    EXPECT_FALSE(t->prefs().HasKey("lang"));
    // Has to empty both stores: password is in the protected one, difficultyLevel in the plain
    // one.
    t->prefs().DeleteAll();
    EXPECT_FALSE(t->prefs().HasKey("password"));
    EXPECT_FALSE(t->prefs().HasKey("difficultyLevel"));
    // The deletions must reach the files too, or the old values would come back with the next
    // game.
    t.Restart();
    t->prefs().MarkProtected("password");
    EXPECT_FALSE(t->prefs().HasKey("password"));
    EXPECT_FALSE(t->prefs().HasKey("volume"));
}

// The changes of one frame are written once per store at its end, each file replaced whole;
// changes still pending when the game ends are written then.
TEST(Prefs, OneFramesChangesAreWrittenOnceAtItsEnd) {
    support::TestGame t;
    t->prefs().MarkProtected("password");
    // A first frame is run so that nothing it may write is counted among the writes measured
    // below.
    t.Step();
    const auto before = t->prefs().fileWrites();
    t->prefs().SetString("userdata", "token-1");
    t->prefs().SetString("userdata", "token-2");
    t->prefs().SetString("password", "s3cret!");
    t->prefs().SetInt("logins", 1);
    EXPECT_FALSE(Files::ReadText(t->prefs().plainFile()).has_value());  // nothing written yet
    t.Step();
    // Four calls on three keys make two writes, since userdata and logins share the plain file.
    EXPECT_EQ(t->prefs().fileWrites(), before + 2);  // the plain store and the protected one
    EXPECT_NE(Files::ReadText(t->prefs().plainFile()).value_or("").find("token-2"),
              std::string::npos);
    t.Step();
    EXPECT_EQ(t->prefs().fileWrites(), before + 2);  // an unchanged frame writes nothing
    EXPECT_FALSE(std::filesystem::exists(t->prefs().plainFile().string() + ".tmp"));

    t->prefs().SetInt("logins", 2);
    t.Restart();  // ends the game without another frame
    EXPECT_EQ(t->prefs().GetInt("logins"), 2);
}

TEST(Prefs, TextThatIsNotUtf8DoesNotStopLaterSaves) {
    support::TestGame t;
    // The byte 0xff never occurs in UTF-8. The b is added separately because "\xffb" would be read
    // as one longer hex escape.
    t->prefs().SetString("bad", std::string("a\xff") + "b");
    t->prefs().SetInt("after", 3);
    t.Restart();
    EXPECT_EQ(t->prefs().GetInt("after"), 3);
    EXPECT_TRUE(t->prefs().HasKey("bad"));
}

TEST(Prefs, UnreadableFileStartsEmpty) {
    support::TestGame t;
    // No preference has been changed in this game, so ending it writes nothing over the broken
    // text.
    Files::WriteText(t->prefs().plainFile(), "{not json");
    t.Restart();
    EXPECT_FALSE(t->prefs().HasKey("anything"));
    t->prefs().SetInt("x", 1);
    EXPECT_EQ(t->prefs().GetInt("x"), 1);
}

TEST(Settings, FileThenEnvironmentThenOverride) {
    support::TestGame t;
    Files::WriteText(t.dataFolder() / "settings.toml",
                     "[backend]\nsite = \"http://file\"\n[cipher]\nkey_phrase = \"abcdefg\"\n");
    t.Restart();
    EXPECT_EQ(t->settings().Get("backend.site"), "http://file");
    ::setenv("REGATTA_BACKEND_SITE", "http://env", 1);
    // The key becomes a variable name by a prefix, upper case and an underscore for the dot. The
    // variable is set after the restart and still wins, so Get looks at the environment when it is
    // called.
    EXPECT_EQ(t->settings().Get("backend.site"), "http://env");
    t->settings().Set("backend.site", "http://set");
    EXPECT_EQ(t->settings().Get("backend.site"), "http://set");
    ::unsetenv("REGATTA_BACKEND_SITE");
    // With neither a variable nor an override for this key, the file's value is used.
    EXPECT_EQ(t->settings().Get("cipher.key_phrase"), "abcdefg");
    EXPECT_FALSE(t->settings().Get("nothing.here").has_value());
}

TEST(Files, TextResourcesFromAssets) {
    support::TestGame t;
    // A path that climbs upwards gives an empty result, just like a name that does not exist;
    // neither throws.
    EXPECT_FALSE(t->files().LoadTextResource("../etc/passwd").has_value());
    EXPECT_FALSE(t->files().LoadTextResource("no-such-resource").has_value());
}
