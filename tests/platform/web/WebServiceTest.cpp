#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/Routine.h"
#include "platform/web/ScriptedTransport.h"
#include "platform/web/WebService.h"
#include "support/TestGame.h"

namespace {

struct Trace {
    int resumedFrame = -1;
    int status = 0;
    bool failed = false;
};

engine::Routine SendAndAwait(web::WebService& web, Trace& trace) {
    web::RequestHandle request = web.Send(web::Request::Get("http://h/api/v1/x"));
    const web::Response& answer = co_await request;
    trace.resumedFrame = engine::Game::Current().clock().frameCount();
    trace.status = answer.status;
    trace.failed = answer.transportFailed();
}

class WebServiceTest : public ::testing::Test {
  protected:
    support::TestGame game;
    std::shared_ptr<web::ScriptedTransport> transport = std::make_shared<web::ScriptedTransport>();
    web::WebService& web = game->Service<web::WebService>();
    void SetUp() override { web.Use(transport); }
};

TEST_F(WebServiceTest, RoutineResumesOnTheFrameWhosePumpEndedTheRequest) {
    Trace trace;
    game->routines().Start(SendAndAwait(web, trace), nullptr);
    ASSERT_EQ(transport->requests().size(), 1u);
    game.Step(3);
    EXPECT_EQ(trace.resumedFrame, -1);  // no reply yet: still waiting, nothing else blocked

    transport->QueueResponse(201, "{}");
    EXPECT_EQ(trace.resumedFrame, -1);
    game.Step();  // the pump phase ends the request; the routine phase of the same frame resumes
    EXPECT_NE(trace.resumedFrame, -1);
    EXPECT_EQ(trace.status, 201);
}

TEST_F(WebServiceTest, TransportFailureReachesTheRoutine) {
    Trace trace;
    transport->QueueFailure();
    game->routines().Start(SendAndAwait(web, trace), nullptr);
    EXPECT_EQ(trace.resumedFrame, -1);  // never inside the call that sent it
    game.Step();
    EXPECT_TRUE(trace.failed);
    EXPECT_EQ(trace.status, 0);
}

TEST_F(WebServiceTest, AwaitingAnEndedRequestDoesNotWait) {
    auto handle = web.Send(web::Request::Get("http://h/y"));
    transport->QueueResponse(200, "done");
    game.Step();
    ASSERT_TRUE(handle.Done());
    std::string body;
    auto routine = [](web::RequestHandle h, std::string& out) -> engine::Routine {
        out = (co_await h).body;
    };
    game->routines().Start(routine(handle, body), nullptr);
    EXPECT_EQ(body, "done");
}

}  // namespace
