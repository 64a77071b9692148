/*
 * Deals a question onto three answer slots and takes one answer. Fill resets the card, picks the
 * slot of the right answer and colours the hidden borders; Answer reveals the chosen border,
 * reports to the quiz manager and shows the next button. The two share correctAnswer and answered,
 * so Fill has to run before each question.
 */
#include "frontend/CurrentQuiz.h"

#include <string>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/ui/Outline.h"
#include "platform/engine/ui/Text.h"
#include "shared/Globals.h"

namespace frontend {

namespace {
void Show(engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}
}  // namespace

void CurrentQuiz::Fill(const QuizManager::Quiz& quiz) {
    Show(nextButton, false);
    Show(correctFeedback, false);
    Show(wrongFeedback, false);
    if (domanda) domanda->text = quiz.domanda;

    // Must stay within 0 to 2, as it also indexes borders.
    correctAnswer = game().random().Range(0, 3);
    engine::Debug::Log(std::to_string(correctAnswer));
    answered = false;

    auto* g = shared::Globals::Instance();
    for (auto* b : borders) {
        if (b && g) b->effectColor = g->red;
    }
    // The wrong answers keep their order around the right one.
    const std::string* order[3];
    // With correctAnswer 1 the slots read falsa1, vera, falsa2. The pointers refer into quiz and
    // are used only during this call.
    switch (correctAnswer) {
        case 0:
            order[0] = &quiz.vera, order[1] = &quiz.falsa1, order[2] = &quiz.falsa2;
            break;
        case 1:
            order[0] = &quiz.falsa1, order[1] = &quiz.vera, order[2] = &quiz.falsa2;
            break;
        default:
            order[0] = &quiz.falsa1, order[1] = &quiz.falsa2, order[2] = &quiz.vera;
            break;
    }
    for (int i = 0; i < 3; ++i) {
        if (risposte[i]) risposte[i]->text = *order[i];
    }
    // Colours are set while the borders are about to be hidden, so Answer only needs to enable
    // one.
    if (borders[correctAnswer] && g) borders[correctAnswer]->effectColor = g->green;
    for (auto* b : borders) {
        if (b) b->SetEnabled(false);
    }
}

void CurrentQuiz::Answer(int answerIndex) {
    // After the first answer further taps are ignored until the next Fill, so the quiz manager
    // hears one result per question.
    if (answered || answerIndex < 0 || answerIndex > 2) return;
    const bool right = answerIndex == correctAnswer;
    Show(correctFeedback, right);
    Show(wrongFeedback, !right);
    if (quizManager) {
        if (right) {
            quizManager->OnCorrectAnswer();
        } else {
            quizManager->OnWrongAnswer();
        }
    }
    if (auto* b = borders[static_cast<std::size_t>(answerIndex)]) b->SetEnabled(true);
    Show(nextButton, true);
    answered = true;
}

}  // namespace frontend
