#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "frontend/TournamentsList.h"
#include "frontend/UsersList.h"
#include "platform/engine/ui/EventSystem.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/UIRect.h"
#include "platform/web/ScriptedTransport.h"
#include "platform/web/WebService.h"
#include "race/RaceControlManager.h"
#include "race/RaceRig.h"
#include "race/RegattaList.h"
#include "scenes/HomeScene.h"
#include "scenes/MenuScreen.h"
#include "scenes/RaceScene.h"
#include "scenes/SceneRegistry.h"
#include "shared/Globals.h"
#include "support/TestGame.h"

namespace {

// The screen rectangle of an object: left, bottom, right, top.
struct Box {
    float left, bottom, right, top;
};
Box ScreenBox(const engine::UIRect& r) {
    const engine::Rect l = r.rect();
    const engine::Vec2 a = r.LocalToScreen({l.xMin(), l.yMin()});
    const engine::Vec2 b = r.LocalToScreen({l.xMax(), l.yMax()});
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
}
bool Inside(const Box& in, const Box& out) {
    const float e = 0.5f;
    return in.left >= out.left - e && in.right <= out.right + e && in.bottom >= out.bottom - e &&
           in.top <= out.top + e;
}

// A list longer than its view: its content is as tall as its rows, and the wheel over the
// view brings its last row into the view, where it is the one under the pointer.
void ExpectTheLastRowReachable(support::TestGame& t, engine::ScrollRect& scroll, int rows,
                               float rowPitch, const char* control = nullptr) {
    ASSERT_NE(scroll.content, nullptr);
    ASSERT_TRUE(scroll.content->transform().IsChildOf(scroll.transform()));  // clipped by it
    ASSERT_EQ(scroll.content->transform().childCount(), rows);
    EXPECT_FLOAT_EQ(scroll.content->size.y, static_cast<float>(rows) * rowPitch);
    const Box view = ScreenBox(*scroll.GetComponent<engine::UIRect>());
    auto& last =
        *scroll.content->transform().GetChild(rows - 1).gameObject().GetComponent<engine::UIRect>();
    EXPECT_FALSE(Inside(ScreenBox(last), view));
    auto& events = t->Service<engine::EventSystem>();
    events.Scroll({(view.left + view.right) / 2, (view.bottom + view.top) / 2}, {0, -1000});
    t.Step();
    EXPECT_EQ(scroll.verticalNormalizedPosition(), 0.0f);
    const Box seen = ScreenBox(last);
    EXPECT_TRUE(Inside(seen, view));
    EXPECT_NEAR(seen.bottom, view.bottom + rowPitch - last.size.y, 0.5f);  // the gap below it
    // The row (or its control) is the one a press there reaches.
    engine::GameObject* target = &last.gameObject();
    for (engine::Transform* c : last.transform().children()) {
        if (control && c->gameObject().name() == control) target = &c->gameObject();
    }
    ASSERT_TRUE(!control || target != &last.gameObject()) << control;
    const engine::Vec2 at = target->GetComponent<engine::UIRect>()->screenPosition();
    EXPECT_EQ(events.RaycastTopmost(at), target);
    // The first row, above the view now, catches nothing.
    auto& first =
        *scroll.content->transform().GetChild(0).gameObject().GetComponent<engine::UIRect>();
    engine::GameObject* over = events.RaycastTopmost(first.screenPosition());
    EXPECT_TRUE(!over || !over->transform().IsChildOf(first.transform())) << over->name();
}

// A menu screen of the game, reached from the first one.
void OpenMenu(support::TestGame& t, const char* scene) {
    t->Service<web::WebService>().Use(std::make_shared<web::ScriptedTransport>());
    t->settings().Set(shared::Globals::siteSetting, "http://backend.test");
    t->prefs().SetString("lang", "eng");
    scenes::RegisterAll(t->sceneManager());
    t->LoadSceneNow(scenes::kHomeScene);
    t.Step(2);
    t->sceneManager().LoadScene(scene);
    t.Step(2);
}

TEST(ScrollLists, TheRankingReachesItsLastPlayer) {
    support::TestGame t;
    OpenMenu(t, scenes::kChallengesScene);
    auto* ranking = t->FindObjectOfType<frontend::UsersList>();
    ASSERT_NE(ranking, nullptr);
    std::vector<shared::UserData> users(20);
    for (int i = 0; i < 20; ++i) {
        users[static_cast<std::size_t>(i)].id = 100 + i;
        users[static_cast<std::size_t>(i)].name = "player" + std::to_string(i);
        users[static_cast<std::size_t>(i)].position = i + 1;
    }
    ranking->OnUsersReceived(users);
    t.Step();
    engine::GameObject* view = t->Find("UserScroll");
    ASSERT_NE(view, nullptr);
    ExpectTheLastRowReachable(t, *view->GetComponent<engine::ScrollRect>(), 20, 56.0f + 5.0f,
                              "ChallengeUser");
    // The name filter above the ranking covers neither the screen's title nor the ranking.
    const auto box = [&](const char* name) {
        engine::GameObject* o = t->Find(name);
        EXPECT_NE(o, nullptr) << name;
        return o ? ScreenBox(*o->GetComponent<engine::UIRect>()) : Box{};
    };
    const Box search = box("UserSearch"), title = box("Title"), list = box("UserScroll");
    EXPECT_LT(search.top, title.bottom);
    EXPECT_GT(search.bottom, list.top);
}

TEST(ScrollLists, TheTournamentsReachTheirLastTournament) {
    support::TestGame t;
    OpenMenu(t, scenes::kTournamentsScene);
    auto* list = t->FindObjectOfType<frontend::TournamentsList>();
    ASSERT_NE(list, nullptr);
    std::vector<shared::TournamentData> tournaments(7);
    for (int i = 0; i < 7; ++i) {
        auto& d = tournaments[static_cast<std::size_t>(i)];
        d.id = i + 1;
        d.visible = 1;
        d.tournaments_name = "Cup " + std::to_string(i);
    }
    list->OnTournamentsReceived(tournaments);
    t.Step();
    engine::GameObject* view = t->Find("TournamentScroll");
    ASSERT_NE(view, nullptr);
    ExpectTheLastRowReachable(t, *view->GetComponent<engine::ScrollRect>(), 7, 86.0f + 5.0f);
}

TEST(ScrollLists, TheRegattaResultsReachTheirLastRegatta) {
    racetest::FakeBackend backend;
    support::TestGame t;
    t->Service<race::RaceLinks>().backend = &backend;
    auto& globals = t->CreateObject("Globals").AddComponent<shared::Globals>();
    globals.isTraining = false;
    globals.userData.user.id = 9;
    scenes::RegisterRaceScene(t->sceneManager());
    t->LoadSceneNow(scenes::kRaceScene);
    t.Step();
    shared::ChallengeData challenge;
    challenge.challenger_id = 7;
    challenge.challenged_id = 9;
    challenge.regattas.resize(9);
    for (auto& r : challenge.regattas) r.winner_id = 7;
    globals.SetChallengeResult(challenge);
    globals.currentRegatta = challenge.regattas.back();
    t->FindObjectOfType<race::RaceControlManager>()->regattaResultsPanel->SetActive(true);
    t->FindObjectOfType<race::RegattaList>()->OnRegattaEnded();
    t.Step();
    engine::GameObject* view = t->Find("RegattaScroll");
    ASSERT_NE(view, nullptr);
    ExpectTheLastRowReachable(t, *view->GetComponent<engine::ScrollRect>(), 9, 50.0f + 5.0f);
}

}  // namespace
