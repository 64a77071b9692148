#pragma once

namespace engine {
class Game;
class GameObject;
}  // namespace engine

namespace scenes {

// The tournaments list on the "Tournaments" screen, with its enrolment panels and the quiz
// button.
void AddTournamentsPanel(engine::Game& game, engine::GameObject& content);

// The home screen's widget of the first tournament, with its page link.
engine::GameObject& AddCurrentTournamentWidget(engine::Game& game, engine::GameObject& content);

}  // namespace scenes
