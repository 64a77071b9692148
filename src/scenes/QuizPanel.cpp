/*
 * Builds the quiz card and links its two components both ways: CurrentQuiz on the card points to
 * QuizManager on the content object, and the manager points back to the form. Answer presses go to
 * the form, while the next button asks the manager for a new quiz. The manager also receives the
 * progress marks' images.
 */
#include "scenes/QuizPanel.h"

#include <string>

#include "frontend/CurrentQuiz.h"
#include "frontend/QuizManager.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Outline.h"
#include "platform/engine/ui/Text.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneBuild.h"

namespace scenes {

void AddQuizPanel(engine::Game& game, engine::GameObject& content) {
    auto& quiz = content.AddComponent<frontend::QuizManager>();
    auto& card = Child(game, content, "QuizCard");
    Rect(card, {0.5f, 0.55f}, {0, 0}, {900, 420});
    // The card starts hidden; the manager sits on its parent, so it isn't deactivated along with
    // the card.
    card.SetActive(false);
    auto& form = card.AddComponent<frontend::CurrentQuiz>();
    form.quizManager = &quiz;
    form.domanda = &MenuLabel(game, card, "Question", {0.5f, 0.85f}, {860, 60}, 28);
    for (int i = 0; i < 3; ++i) {
        // The answers are the quiz's own texts: a plain label, not a translated one.
        auto& slot = Child(game, card, "Answer" + std::to_string(i));
        // Each answer sits 0.15 lower than the one before: anchor heights 0.6, 0.45 and 0.3.
        Rect(slot, {0.5f, 0.6f - 0.15f * static_cast<float>(i)}, {0, 0}, {700, 56});
        slot.AddComponent<engine::Image>().color = {0.16f, 0.42f, 0.86f, 1.0f};
        auto& answer = slot.AddComponent<engine::Button>();
        form.risposte[static_cast<std::size_t>(i)] =
            &MenuLabel(game, slot, "Label", {0.5f, 0.5f}, {700, 56}, 22);
        form.borders[static_cast<std::size_t>(i)] =
            &answer.gameObject().AddComponent<engine::Outline>();
        // The index is copied because the loop variable is gone when a press arrives; the form is
        // held by reference and must outlive this handler.
        answer.onClick.Add([&form, i] { form.Answer(i); });
    }
    form.correctFeedback = &TwoLanguageLabel(game, card, "RightFeedback", {0.3f, 0.08f}, {300, 40},
                                             24, "Right!", "Giusto!")
                                .gameObject();
    form.wrongFeedback = &TwoLanguageLabel(game, card, "WrongFeedback", {0.3f, 0.08f}, {300, 40},
                                           24, "Wrong", "Sbagliato")
                              .gameObject();
    auto& next = MenuButton(game, card, "NextQuestion", {0.8f, 0.08f}, {200, 56}, "Next", "Avanti");
    next.onClick.Add([&quiz] { quiz.newQuiz(); });
    form.nextButton = &next.gameObject();
    quiz.quizForm = &form;
    for (int i = 0; i < frontend::QuizManager::kQuestions; ++i) {
        // Parented to the content, not the card, so hiding the card leaves the marks shown.
        auto& mark = Child(game, content, "Progress" + std::to_string(i));
        Rect(mark, {0.4f + 0.05f * static_cast<float>(i), 0.02f}, {0, 0}, {24, 24});
        quiz.answer.push_back(&mark.AddComponent<engine::Image>());
    }
}

}  // namespace scenes
