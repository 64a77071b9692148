#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Routine.h"
#include "shared/JsonFields.h"

namespace engine {
class Image;
}

namespace frontend {

class CurrentQuiz;

// The tournament quiz: five questions drawn from the text resource "quiz"; five right answers
// earn one point, credited once. Then back to the tournaments screen when an enrolment is
// pending, else to "Home".
class QuizManager : public engine::Component {
  public:
    static constexpr const char* kResource = "quiz.json";
    static constexpr int kQuestions = 5;
    // A question's texts longer than this are not ours: the question is skipped.
    static constexpr std::size_t kMaxText = 1000;

    struct Quiz {
        std::string domanda;
        std::string vera;
        std::string falsa1;
        std::string falsa2;
        SHARED_JSON_RECORD(Quiz, domanda, vera, falsa1, falsa2)
    };
    struct QUIZZES {
        std::vector<Quiz> quizzes;
        SHARED_JSON_RECORD(QUIZZES, quizzes)
    };

    QUIZZES quizzes;
    Quiz currentQuiz;
    // Scene settings.
    CurrentQuiz* quizForm = nullptr;
    std::vector<engine::Image*> answer;

    int currentAnswer = 0;
    int correctAnswers = 0;

    void Start() override;
    // Also the next button.
    void newQuiz();
    void OnCorrectAnswer();
    void OnWrongAnswer();
    bool runEnded() const { return ended_; }

    // The questions of a resource text; empty when it is not a quiz.
    static std::vector<Quiz> Parse(const std::string& text);

  private:
    engine::Routine CloseAfterWin();
    static const char* ReturnScene();
    void Mark(bool right);
    bool ended_ = false;
};

}  // namespace frontend
