// The template and prototype components: the shrinking drop, the older sound button, the
// gesture hints, the clan stubs, the stored level names and the network check page.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "frontend/Const.h"
#include "frontend/Drop.h"
#include "frontend/FrontendFixture.h"
#include "frontend/GameStatus.h"
#include "frontend/HelpManager.h"
#include "frontend/InviteButton.h"
#include "frontend/ItemProps.h"
#include "frontend/ItemsStorage.h"
#include "frontend/LoadClanScene.h"
#include "frontend/OnllineToggle.h"
#include "frontend/SlowMotionPar.h"
#include "frontend/audioOnOff.h"
#include "frontend/helpActivator.h"
#include "frontend/setLevelName.h"
#include "frontend/testInternet.h"
#include "frontend/updateBloodMeter.h"
#include "online/ChatAgent.h"
#include "platform/engine/media/AudioListener.h"
#include "platform/engine/physics/Rigidbody.h"
#include "platform/web/CurlTransport.h"

namespace {

class TemplateTest : public frontend_test::FrontendTest {
  protected:
    void SetUp() override {
        FrontendTest::SetUp();
        tg.Step();
    }
};

// Counts frames and not seconds: the drop must still be found after 21 steps and be gone after one
// more.
TEST_F(TemplateTest, ADropAtScaleOneIsGoneOnTheTwentySecondFrame) {
    auto& drop = Object("Drop");
    drop.AddComponent<frontend::Drop>();
    tg.Step(21);
    ASSERT_EQ(tg->Find("Drop"), &drop);
    // The test adds no body itself; it comes with the Drop component.
    EXPECT_NE(drop.GetComponent<engine::Rigidbody>(), nullptr);
    tg.Step();
    EXPECT_EQ(tg->Find("Drop"), nullptr);  // gone with that frame
}

// A stored 0 means off and 1 means on. The button applies the value at its first frame, and each
// toggle changes the preference, the listener's volume and the sprite together.
TEST_F(TemplateTest, TheOlderSoundButtonFollowsTheStoredInteger) {
    prefs().SetInt("audio", 0);
    auto& o = Object("Audio");
    auto& image = o.AddComponent<engine::Image>();
    auto& button = o.AddComponent<frontend::audioOnOff>();
    tg.Step();
    EXPECT_EQ(image.sprite, "audio-off");
    EXPECT_EQ(engine::AudioListener::Volume(), 0.0f);
    button.toggleAudio();
    // The default of -1 tells a missing preference from a stored 0 or 1.
    EXPECT_EQ(prefs().GetInt("audio", -1), 1);
    EXPECT_EQ(engine::AudioListener::Volume(), 1.0f);
    EXPECT_EQ(image.sprite, "audio-on");
    button.toggleAudio();
    EXPECT_EQ(prefs().GetInt("audio", -1), 0);
    EXPECT_EQ(image.sprite, "audio-off");

    // Without the preference: on, and stored so.
    prefs().DeleteKey("audio");
    // A second button is made because the first has already started with a stored value; this one
    // starts without any.
    auto& fresh = Object("Audio2");
    auto& freshImage = fresh.AddComponent<engine::Image>();
    fresh.AddComponent<frontend::audioOnOff>();
    tg.Step();
    EXPECT_EQ(freshImage.sprite, "audio-on");
    EXPECT_EQ(prefs().GetInt("audio", -1), 1);
}

// Each swipe hint replaces the one before it, whereas the tap hint takes two removals: the first
// hides it and the second destroys it.
TEST_F(TemplateTest, HintsTheTapHintAndTheirTime) {
    auto& o = Object("Help");
    auto& help = o.AddComponent<frontend::HelpManager>();
    help.tapHelp = &Hidden("tap");
    help.swipeLeftObj = &Hidden("left");
    help.swipeRightObj = &Hidden("right");
    // Kept apart so that the checks after the removals do not depend on what help.tapHelp holds by
    // then.
    auto* tap = help.tapHelp;
    help.press();
    help.swipeLeft();  // the tap hint stays under it, hidden at its first removal
    EXPECT_TRUE(help.swipeLeftObj->activeSelf());
    EXPECT_FALSE(tap->activeSelf());
    EXPECT_FALSE(tap->destroyed());
    help.swipeRight();  // the second removal destroys it
    EXPECT_FALSE(help.swipeLeftObj->activeSelf());
    EXPECT_TRUE(help.swipeRightObj->activeSelf());
    EXPECT_TRUE(tap->destroyed());
    // 5.9 seconds leave the hint up and 0.2 more, 6.1 in all, take it away, so its time lies
    // between the two.
    tg.StepSeconds(5.9f);
    EXPECT_TRUE(help.swipeRightObj->activeSelf());
    tg.StepSeconds(0.2f);
    EXPECT_FALSE(help.swipeRightObj->activeSelf());

    // The activator is not handed the HelpManager; it finds the one in the scene.
    auto& activator = Object("Activator").AddComponent<frontend::helpActivator>();
    activator.helpType = frontend::helpActivator::HelpType::swipeLeft;
    tg.Step();
    // One touched flag of the two is not enough. With both set the hint shows and the flags are
    // cleared, ready for another pass.
    activator.touched = {true, false};
    tg.Step();
    EXPECT_FALSE(help.swipeLeftObj->activeSelf());
    activator.touched = {true, true};
    tg.Step();
    EXPECT_TRUE(help.swipeLeftObj->activeSelf());
    EXPECT_FALSE(activator.touched[0] || activator.touched[1]);
}

// Three ways through LoadScene: offline it only shows a message, online with a clan it waits for
// the chat until the request times out, and online without a clan it loads the scene at once.
TEST_F(TemplateTest, TheClanStubs) {
    int clanLoads = 0;
    // The scene's builder only counts, so clanLoads tells how often the scene was really loaded.
    tg->sceneManager().Register("clans", [&clanLoads](engine::Game&) { ++clanLoads; });
    auto& toggleObject = Object("Toggle");
    toggleObject.AddComponent<engine::Text>();
    auto& toggle = toggleObject.AddComponent<frontend::OnllineToggle>();
    auto& loader = Object("Clans").AddComponent<frontend::LoadClanScene>();
    loader.waitAlert = &Hidden("Wait");
    tg.Step();

    toggle.isOnline = 0;
    loader.LoadScene();
    tg.Step();
    EXPECT_EQ(toast(), "Enter Multi Player mode to see clans");
    EXPECT_FALSE(loader.waitAlert->activeSelf());
    EXPECT_EQ(clanLoads, 0);

    toggle.isOnline = 1;
    globals().playerClanId = "7";
    loader.LoadScene();  // no chat: the request times out
    // The flag marks the wait in progress. It must be down again after the timeout, together with
    // the error message and with no scene loaded.
    EXPECT_TRUE(loader.loadRequest);
    tg.StepSeconds(6.2f);
    EXPECT_FALSE(loader.loadRequest);
    EXPECT_EQ(toast(), "connection error");
    EXPECT_EQ(clanLoads, 0);

    globals().playerClanId = "";
    loader.LoadScene();
    // The load is counted only after a frame has run.
    tg.Step();
    EXPECT_EQ(clanLoads, 1);
}

TEST_F(TemplateTest, OnlyAClanMemberInvites) {
    auto& invite = Object("Invite").AddComponent<frontend::InviteButton>();
    invite.InviteDialog = &Object("Dialog");
    tg.Step();
    // The dialog was handed over visible; the component hides it as it starts.
    EXPECT_FALSE(invite.InviteDialog->activeSelf());
    // Both the empty id and "0" stand for having no clan.
    for (const char* clan : {"", "0"}) {
        globals().playerClanId = clan;
        invite.InviteFriend();
        EXPECT_EQ(toast(), "join or create a clan to invite friends");
        EXPECT_FALSE(invite.InviteDialog->activeSelf());
    }
    globals().playerClanId = "12";
    invite.InviteFriend();
    EXPECT_TRUE(invite.InviteDialog->activeSelf());
}

TEST_F(TemplateTest, LevelNamesAndTheSlowMotion) {
    // The object is inactive while the names are filled in, because the component stores them as
    // soon as it becomes active; SetActive is enough, with no frame between.
    auto& o = Hidden("Const");
    o.AddComponent<frontend::Const>().levelName = {"First^bay", "Open sea"};
    o.SetActive(true);
    // The keys count from 1, so the name at index 0 goes to Level1Name, and a caret in a name
    // becomes a line break.
    EXPECT_EQ(prefs().GetString("Level1Name"), "First\nbay");
    EXPECT_EQ(prefs().GetString("Level2Name"), "Open sea");

    globals().difficultyLevel = 2;
    Object("Slow").AddComponent<frontend::SlowMotionPar>().speed = 0.5f;
    tg.Step();
    EXPECT_FLOAT_EQ(tg->clock().timeScale(), 0.9f);
}

// The numbers follow the tags and not the order of creation: the shield is made first but numbered
// last. They start at the store's id, and the id ends one past the last: 10, 11 and 12 given out,
// 13 left.
TEST_F(TemplateTest, BonusItemsNumberedByTagAndTheLevelTitle) {
    auto tagged = [&](const char* name, const char* tag) -> frontend::ItemProps& {
        auto& o = Object(name);
        o.SetTag(tag);
        return o.AddComponent<frontend::ItemProps>();
    };
    auto& shield = tagged("s", "shield");
    auto& bonus = tagged("b", "bonus");
    auto& magnet = tagged("m", "magnet");
    auto& store = Object("Store").AddComponent<frontend::ItemsStorage>();
    // Must be set before the first frame, in which the numbering happens.
    store.id = 10;
    tg.Step();
    EXPECT_EQ(bonus.itemIndex, 10);
    EXPECT_EQ(magnet.itemIndex, 11);
    EXPECT_EQ(shield.itemIndex, 12);
    EXPECT_EQ(store.id, 13);

    // The active scene's build index names the level; before the first level, nothing.
    tg->sceneManager().Register("Level 1", [](engine::Game&) {});
    // The name holds a backslash and the letter n as two characters; the label must show a real
    // line break in their place.
    globals().levelName = {"Calm\\nwater"};
    struct Case {
        const char* scene;
        std::string title;
    };
    for (const Case& c : {Case{"Home", "as in the scene"}, Case{"Level 1", "Calm\nwater"}}) {
        SCOPED_TRACE(c.scene);
        tg->LoadSceneNow(c.scene);
        auto& label = Object("Title");
        // A text of its own lets the "Home" case prove that the label is left alone, not merely
        // empty.
        label.AddComponent<engine::Text>().text = "as in the scene";
        label.AddComponent<frontend::setLevelName>();
        auto& status = Object("GameStatusObj").AddComponent<frontend::GameStatus>();
        status.startBlood = 0.4f;
        tg.Step();
        EXPECT_EQ(label.GetComponent<engine::Text>()->text, c.title);
        EXPECT_FLOAT_EQ(status.blood, 0.4f);
        // Seven for each step of the build index: 0 gives 0 and 1 gives 7.
        EXPECT_FLOAT_EQ(status.owlTime,
                        7.0f * static_cast<float>(tg->sceneManager().BuildIndexOf(c.scene)));
    }
}

TEST_F(TemplateTest, TheBloodMeterFollowsTheBloodAndTintsItsChanges) {
    auto& status = Object("GameStatusObj").AddComponent<frontend::GameStatus>();
    status.startBlood = 0.5f;
    // The bar is not given this object, so it has to find it by its name.
    auto& meter = Object("bloodMeter");
    auto& image = meter.AddComponent<engine::Image>();
    auto& help = Object("Help").AddComponent<frontend::HelpManager>();
    help.swipeDownObj = &Hidden("swipeDown");
    auto& bar = Object("Meter").AddComponent<frontend::updateBloodMeter>();
    bar.vitroButton = &Hidden("Vitro");
    tg.Step();
    EXPECT_FLOAT_EQ(meter.transform().localScale.y, 0.5f);

    status.blood = 0.3f;  // falling: the losing tint, easing back
    tg.Step();
    // One frame moves the meter only part of the way down; after three seconds it is within 0.02
    // of the new 0.3.
    EXPECT_LT(meter.transform().localScale.y, 0.5f);
    EXPECT_GT(image.color.r, image.color.g);
    tg.StepSeconds(3.0f);
    EXPECT_NEAR(meter.transform().localScale.y, 0.3f, 0.02f);
    // With green back near 1 the tint has faded again.
    EXPECT_NEAR(image.color.g, 1.0f, 0.05f);

    status.blood = 1.0f;  // full: the vitro button and its hint
    tg.Step();
    // A rise tints the other way, with green above red.
    EXPECT_GT(image.color.g, image.color.r);
    EXPECT_TRUE(bar.vitroButton->activeSelf());
    EXPECT_TRUE(help.swipeDownObj->activeSelf());
}

// A page server on a free loopback port.
class PageServer {
  public:
    // The port is bound before the thread starts, so url() is right as soon as the constructor
    // returns. The wait for is_running() keeps the first request from arriving before the server
    // accepts it.
    PageServer() {
        server_.Get("/ciao", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("ciao", "text/plain");
        });
        server_.Get("/page", [](const httplib::Request&, httplib::Response& r) {
            r.set_content("hello page", "text/plain");
        });
        server_.Get("/bytes", [](const httplib::Request&, httplib::Response& r) {
            // The byte FF cannot occur in UTF-8, so this page arrives whole but is not valid text.
            r.set_content(std::string("bad \xFF"), "text/plain");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::yield();
    }
    // stop() makes the listening call return, which lets join() finish. Without the join,
    // destroying the running thread would end the program.
    ~PageServer() {
        server_.stop();
        thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    int port_ = 0;
    std::thread thread_;
};

TEST(TestInternet, WritesThePageOnceOrTwiceOrTheErrorLength) {
    PageServer pages;
    struct Case {
        std::string path;
        // How often the line must be logged when it is the page's text; 0 marks the other
        // outcomes, whose line is expected once.
        int pageLines;
        std::string line;
    };
    const Case cases[] = {
        {"/page", 2, "hello page"},
        {"/ciao", 1, "ciao"},
        {"/missing", 0, "error8"},  // "HTTP 404"
        {"/bytes", 0, "test page: not UTF-8 text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        support::TestGame tg;
        // The requests go through the real curl transport to the loopback server.
        auto curl = std::make_shared<web::CurlTransport>();
        tg->Service<web::WebService>().Use(curl);
        // The address has to be in the settings before the component that reads it runs.
        tg->settings().Set(frontend::testInternet::kPageSetting, pages.url(c.path));
        std::vector<std::string> lines;
        auto sink = tg->log().logMessageReceived.Connect(
            [&lines](engine::LogLevel, const std::string& l) { lines.push_back(l); });
        tg->CreateObject("Check").AddComponent<frontend::testInternet>();
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Ends as soon as the line appears. Without it the loop goes on until both 500 rounds and
        // 30 seconds have passed, so neither a slow machine nor quick empty frames end it too
        // early.
        for (int i = 0; std::find(lines.begin(), lines.end(), c.line) == lines.end() &&
                        (i < 500 || std::chrono::steady_clock::now() < deadline);
             ++i) {
            tg.Step();
            curl->WaitForActivity(10);
        }
        // The loop stops in the round that brings the first line, so the two copies for "/page"
        // must be written in the same frame.
        EXPECT_EQ(std::count(lines.begin(), lines.end(), c.line), c.pageLines ? c.pageLines : 1);
    }
}

}  // namespace
