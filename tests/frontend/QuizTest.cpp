// The tournament quiz: five questions from the "quiz" resource, one point for five right
// answers, credited once, and the way back.

#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>

#include "frontend/CurrentQuiz.h"
#include "frontend/FrontendFixture.h"
#include "frontend/QuizManager.h"
#include "platform/engine/io/Files.h"
#include "platform/engine/ui/Outline.h"
#include "shared/Lang.h"

namespace {

using frontend::CurrentQuiz;
using frontend::QuizManager;
constexpr const char* kAddPoints = "/api/v1/user/addpoint";
// The additional key "extra" is there to be ignored by the parser.
constexpr const char* kOneQuestion =
    R"({"quizzes":[{"domanda":"Q?","vera":"right","falsa1":"w1","falsa2":"w2","extra":1}]})";

class QuizTest : public frontend_test::FrontendTest {
  protected:
    // A run of the quiz on a resource of this text (none: the resource is missing).
    void Run(const std::optional<std::string>& resource, bool enrolmentPending = false,
             std::uint32_t seed = 0) {
        // Without a text nothing is written, but a file from an earlier run isn't removed either;
        // that is up to the caller.
        if (resource) {
            ASSERT_TRUE(engine::Files::WriteText(assets.path() / "quiz.json", *resource));
        }
        tg.SetAssetsFolder(assets.path());
        Restart();
        // Seeded after the restart, because the restart brings a new game, and before the quiz
        // exists, so its draws are repeatable.
        tg->random().Seed(seed);
        // Replaces the real scene by a counter, so a test sees that the tournaments were loaded
        // without building them.
        tg->sceneManager().Register("Tournaments", [this](engine::Game&) { ++tournamentLoads; });
        tg.Step();  // the client's start (no stored login: it loads "Home")
        // The client's start has just loaded the home scene, and an earlier run may have left
        // counts, so both counters begin here.
        homeLoads = 0;
        tournamentLoads = 0;
        SetLoggedIn();
        // Decides where a finished quiz leads: with 3 to the tournaments, with 0 to the home
        // scene.
        globals().enrollingTournament.id = enrolmentPending ? 3 : 0;

        auto& root = Object("Quiz");
        auto& card = Hidden("Card", &root);
        form = &card.AddComponent<CurrentQuiz>();
        form->domanda = &TextObject("question", &card);
        // Text and border of one answer share a slot object, so index i means the same answer in
        // both arrays.
        for (int i = 0; i < 3; ++i) {
            auto& slot = Object("answer" + std::to_string(i), &card);
            form->risposte[i] = &slot.AddComponent<engine::Text>();
            form->borders[i] = &slot.AddComponent<engine::Outline>();
        }
        form->correctFeedback = &Object("right", &card);
        form->wrongFeedback = &Object("wrong", &card);
        next = &ButtonObject("next", &card);
        form->nextButton = &next->gameObject();
        quiz = &root.AddComponent<QuizManager>();
        // Form and manager point to each other: the form reports answers to the manager, and the
        // manager fills the form. Both links have to be set before the first frame below.
        form->quizManager = quiz;
        // One mark for each of the five questions, coloured by the result of the question with the
        // same index.
        for (int i = 0; i < 5; ++i) {
            quiz->answer.push_back(
                &Object("mark" + std::to_string(i), &root).AddComponent<engine::Image>());
        }
        quiz->quizForm = form;
        next->onClick.Add([this] { quiz->newQuiz(); });
        // In this frame the manager reads the resource and shows the first question, so a test can
        // answer as soon as Run returns.
        tg.Step();
    }
    void AnswerAll(int right) {
        for (int i = 0; i < 5; ++i) {
            // The first answers are right and the rest wrong. Adding 1 modulo 3 gives a slot other
            // than the correct one: 2 becomes 0.
            form->Answer(i < right ? form->correctAnswer : (form->correctAnswer + 1) % 3);
            ASSERT_TRUE(next->Press());
        }
    }
    std::string Slot(int i) const { return form->risposte[i]->text; }

    support::TempFolder assets;
    int tournamentLoads = 0;
    QuizManager* quiz = nullptr;
    CurrentQuiz* form = nullptr;
    engine::Button* next = nullptr;
};

TEST_F(QuizTest, AOneQuestionQuizAsksItFiveTimesWithTheRightAnswerDrawnAnew) {
    Run(std::string(kOneQuestion));
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_TRUE(form->gameObject().activeSelf());
        // The next button is hidden until an answer is given, also after the change to a new
        // question.
        EXPECT_FALSE(next->gameObject().activeSelf());
        EXPECT_EQ(form->domanda->text, "Q?");
        const int right = form->correctAnswer;
        EXPECT_EQ(Slot(right), "right");
        // The wrong answers keep their order around it.
        EXPECT_EQ(Slot(right == 0 ? 1 : 0), "w1");
        // With the right answer in slot 1 the others are in 0 and 2, with it in 0 they are in 1
        // and 2, and with it in 2 they are in 0 and 1.
        EXPECT_EQ(Slot(right == 2 ? 1 : 2), "w2");
        for (auto* b : form->borders) EXPECT_FALSE(b->enabled());
        form->Answer(right);
        next->Press();
    }
}

TEST_F(QuizTest, EveryQuestionCanBeDrawnTheLastOneIncluded) {
    constexpr const char* kTwoQuestions =
        R"({"quizzes":[{"domanda":"first?","vera":"a","falsa1":"b","falsa2":"c"},)"
        R"({"domanda":"last?","vera":"a","falsa1":"b","falsa2":"c"}]})";
    std::set<std::string> asked;
    // Four fixed seeds with five draws each give 20 repeatable draws. A range that stopped one
    // short would never show "last?".
    for (std::uint32_t seed = 0; seed < 4; ++seed) {
        Run(std::string(kTwoQuestions), false, seed);
        for (int i = 0; i < 5; ++i) {
            asked.insert(form->domanda->text);
            form->Answer(form->correctAnswer);
            next->Press();
        }
    }
    EXPECT_EQ(asked, (std::set<std::string>{"first?", "last?"}));
}

TEST_F(QuizTest, AWrongAnswerShowsOnlyItsRedBorderAndASecondPressChangesNothing) {
    Run(std::string(kOneQuestion));
    const int right = form->correctAnswer;
    const int wrong = (right + 1) % 3;
    form->Answer(wrong);
    form->Answer(right);  // ignored
    EXPECT_TRUE(form->wrongFeedback->activeSelf());
    EXPECT_FALSE(form->correctFeedback->activeSelf());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(form->borders[i]->enabled(), i == wrong) << i;
    EXPECT_EQ(form->borders[wrong]->effectColor, globals().red);
    // Both borders have their colour, but only the chosen one is enabled, so the right answer
    // isn't given away.
    EXPECT_EQ(form->borders[right]->effectColor, globals().green);
    // One answer counted and none correct: the second press changed neither number.
    EXPECT_EQ(quiz->currentAnswer, 1);
    EXPECT_EQ(quiz->correctAnswers, 0);
    EXPECT_EQ(quiz->answer[0]->color, globals().red);
    EXPECT_TRUE(next->gameObject().activeSelf());
}

TEST_F(QuizTest, FiveRightAnswersEarnOnePointOnceAndLeaveTwoSecondsLater) {
    for (bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "enrolment pending" : "no enrolment");
        Run(std::string(kOneQuestion), pending);
        AnswerAll(5);
        // Pressing again during the wait must neither send a second point nor bring the exit
        // forward.
        next->Press();  // the next button is still there during the wait
        next->Press();
        tg.Step();
        EXPECT_EQ(toast(),
                  shared::Lang::Translate(shared::Lang::words::congratulationsYouWon1Point));
        ASSERT_EQ(CountSent(kAddPoints), 1u);
        EXPECT_EQ(backend_test::FieldValue(sent().back(), "point"), "1");
        tg.StepSeconds(1.9f);
        EXPECT_EQ(tournamentLoads + homeLoads, 0);
        // 1.9 and 0.2 seconds make 2.1, so the exit falls between the two checks.
        tg.StepSeconds(0.2f);
        EXPECT_EQ(tournamentLoads, pending ? 1 : 0);
        EXPECT_EQ(homeLoads, pending ? 0 : 1);
        EXPECT_EQ(CountSent(kAddPoints), 1u);
    }
}

TEST_F(QuizTest, FourRightAnswersLeaveAtThePressWithoutAPoint) {
    for (bool pending : {true, false}) {
        SCOPED_TRACE(pending ? "enrolment pending" : "no enrolment");
        Run(std::string(kOneQuestion), pending);
        AnswerAll(4);
        // One frame is enough here: without a point to announce there is no two-second wait.
        tg.Step();
        EXPECT_EQ(toast(), "");
        EXPECT_EQ(CountSent(kAddPoints), 0u);
        EXPECT_EQ(tournamentLoads, pending ? 1 : 0);
        EXPECT_EQ(homeLoads, pending ? 0 : 1);
    }
}

TEST_F(QuizTest, AQuizWithoutQuestionsToastsAndReturnsToTheTournaments) {
    // A missing file, an empty list, text that isn't JSON, and a byte that is never valid in UTF-8
    // all have to end the same way.
    const std::optional<std::string> cases[] = {
        std::nullopt,
        std::string(R"({"quizzes":[]})"),
        std::string("not json"),
        std::string("{\"quizzes\":[{\"domanda\":\"\xFF\"}]}"),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value_or("<missing>"));
        // Run writes no file for the missing case, so the folder is emptied here. Removing a file
        // that doesn't exist is not an error.
        std::filesystem::remove(assets.path() / "quiz.json");
        Run(c);
        tg.Step();
        EXPECT_EQ(toast(), "The quiz is not available");
        // No enrolment is pending in these runs, yet the way out is the tournaments, unlike after
        // a finished quiz.
        EXPECT_EQ(tournamentLoads, 1);
    }
}

TEST_F(QuizTest, UnknownKeysAreIgnoredAndAMissingAnswerIsEmpty) {
    auto quizzes = QuizManager::Parse(
        R"({"other":true,"quizzes":[{"vera":"v","falsa1":"a","domanda":"d","note":"x"}]})");
    ASSERT_EQ(quizzes.size(), 1u);
    EXPECT_EQ(quizzes[0].domanda, "d");
    EXPECT_EQ(quizzes[0].vera, "v");
    EXPECT_EQ(quizzes[0].falsa2, "");
}

TEST_F(QuizTest, TheShippedQuizHasQuestionsWithThreeAnswers) {
    // Run isn't called, so the assets folder is not redirected and the game's own quiz is read.
    auto text = tg->files().LoadTextResource("quiz");
    ASSERT_TRUE(text);
    auto quizzes = QuizManager::Parse(*text);
    ASSERT_FALSE(quizzes.empty());
    for (const auto& q : quizzes) {
        EXPECT_FALSE(q.domanda.empty() || q.vera.empty() || q.falsa1.empty() || q.falsa2.empty())
            << q.domanda;
    }
}

}  // namespace
