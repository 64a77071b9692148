#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Game.h"

namespace engine {
class GameObject;
class InputField;
}  // namespace engine

namespace frontend {

class UserItem;

// The search box of the users list: filters the rows under resultsParent by nick (a
// case-blind containment test), or, without filterResults, offers suggestions from a fixed
// list of names.
class Autocomplete : public engine::Component {
  public:
    engine::InputField* inputField = nullptr;
    engine::GameObject* resultsParent = nullptr;
    // Builds a suggestion entry; its first text child shows the suggestion.
    engine::Prefab resultItem;
    engine::GameObject* choicesPanel = nullptr;
    bool filterResults = true;

    void Awake() override;
    void OnDestroy() override;

    void OnInputValueChanged(const std::string& newText);
    void FilterResults(const std::vector<UserItem*>& results, const std::string& input);
    void ClearResults();
    std::vector<std::string> GetResults(const std::string& input) const;
    void FillResults(const std::vector<std::string>& results);
    void closeChoicePanel();

    // Whether a nick contains the search text, letters compared without case.
    static bool Matches(const std::string& nick, const std::string& search);

  private:
    engine::Event<void(const std::string&)>::Connection changed_;
};

}  // namespace frontend
