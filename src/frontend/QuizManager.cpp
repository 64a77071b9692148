/*
 * Runs one quiz round. Start loads the questions and shows the first; each answer goes through
 * Mark, which colours its image and moves the counters, and the next call of newQuiz draws another
 * question. The round ends in newQuiz, not in Mark, once currentAnswer reaches kQuestions. As
 * newQuiz does not advance that counter, calling it without an answer just draws again.
 */
#include "frontend/QuizManager.h"

#include "backend/DBConnect.h"
#include "frontend/CurrentQuiz.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/ui/Image.h"
#include "shared/Globals.h"
#include "shared/Lang.h"
#include "shared/MessageManager.h"

namespace frontend {

namespace {

constexpr const char* kUnavailable = "The quiz is not available";

// The limit holds for each of the four texts separately and counts bytes, so an accented letter in
// UTF-8 counts as two.
bool Fits(const QuizManager::Quiz& q) {
    for (const auto* t : {&q.domanda, &q.vera, &q.falsa1, &q.falsa2}) {
        if (t->size() > QuizManager::kMaxText) return false;
    }
    return true;
}

}  // namespace

std::vector<QuizManager::Quiz> QuizManager::Parse(const std::string& text) {
    auto read = shared::ReadJson<QUIZZES>(text);
    if (!read) {
        engine::Debug::LogWarning("quiz: " + read.error());
        return {};
    }
    std::vector<Quiz> out;
    for (auto& q : read.value().quizzes) {
        if (Fits(q)) out.push_back(std::move(q));
    }
    return out;
}

void QuizManager::Start() {
    std::string name = kResource;
    // Five is the length of the extension: "quiz.json" becomes "quiz". Another extension length in
    // kResource needs another count here.
    name.erase(name.size() - 5);  // the resource is looked up without ".json"
    auto text = game().files().LoadTextResource(name);
    if (text) engine::Debug::Log(*text);
    quizzes.quizzes = text ? Parse(*text) : std::vector<Quiz>{};
    if (quizzes.quizzes.empty()) {
        // Nothing to ask: back to the tournaments, with the reason.
        engine::Debug::LogError("quiz: no question in the resource");
        ended_ = true;
        if (auto* m = shared::MessageManager::Instance()) m->showMessage(kUnavailable);
        game().sceneManager().LoadScene("Tournaments");
        return;
    }
    newQuiz();
}

const char* QuizManager::ReturnScene() {
    auto* g = shared::Globals::Instance();
    return g && g->enrollingTournament.id != 0 ? "Tournaments" : "Home";
}

void QuizManager::newQuiz() {
    if (currentAnswer >= kQuestions) {
        // The next button stays on screen after the end: the end runs once.
        if (ended_) return;
        // Set before either branch: the next button can still be pressed during the two seconds of
        // CloseAfterWin, and a second pass would add another point.
        ended_ = true;
        // Four right out of five gives no point and leaves at once, without a message.
        if (correctAnswers == kQuestions) {
            if (auto* m = shared::MessageManager::Instance()) {
                m->showMessage(
                    shared::Lang::Translate(shared::Lang::words::congratulationsYouWon1Point));
            }
            if (auto* db = backend::DBConnect::Instance()) db->addPoints(1);
            if (auto* g = shared::Globals::Instance()) g->enrollingTournament.make_question = false;
            StartCoroutine(CloseAfterWin());
        } else {
            game().sceneManager().LoadScene(ReturnScene());
        }
        return;
    }
    if (quizzes.quizzes.empty() || !quizForm) return;
    const int n = static_cast<int>(quizzes.quizzes.size());
    // Draws are independent and nothing is removed from the list, so a question can come up twice
    // in one round.
    currentQuiz = quizzes.quizzes[static_cast<std::size_t>(game().random().Range(0, n))];
    quizForm->gameObject().SetActive(true);
    quizForm->Fill(currentQuiz);
}

engine::Routine QuizManager::CloseAfterWin() {
    co_await engine::WaitForSeconds(2.0f);
    game().sceneManager().LoadScene(ReturnScene());
}

void QuizManager::Mark(bool right) {
    auto* g = shared::Globals::Instance();
    // A missing image or missing globals costs only the colour; the answer is still counted below.
    if (currentAnswer >= 0 && currentAnswer < static_cast<int>(answer.size()) &&
        answer[static_cast<std::size_t>(currentAnswer)] && g) {
        answer[static_cast<std::size_t>(currentAnswer)]->color = right ? g->green : g->red;
    }
    ++currentAnswer;
    if (right) ++correctAnswers;
}

void QuizManager::OnCorrectAnswer() {
    Mark(true);
}

void QuizManager::OnWrongAnswer() {
    Mark(false);
}

}  // namespace frontend
