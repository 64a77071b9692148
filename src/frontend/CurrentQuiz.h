#pragma once

#include <array>

#include "frontend/QuizManager.h"
#include "platform/engine/core/Component.h"

namespace engine {
class GameObject;
class Outline;
class Text;
}  // namespace engine

namespace frontend {

// The card of one quiz question: the question, three answer slots with their borders, the
// feedback and the next button.
class CurrentQuiz : public engine::Component {
  public:
    // Scene settings.
    engine::Text* domanda = nullptr;
    std::array<engine::Text*, 3> risposte{};
    std::array<engine::Outline*, 3> borders{};
    engine::GameObject* correctFeedback = nullptr;
    engine::GameObject* wrongFeedback = nullptr;
    QuizManager* quizManager = nullptr;
    engine::GameObject* nextButton = nullptr;

    int correctAnswer = 0;
    bool answered = false;

    void Fill(const QuizManager::Quiz& quiz);
    // The three answer buttons pass 0, 1 and 2.
    void Answer(int answerIndex);
};

}  // namespace frontend
