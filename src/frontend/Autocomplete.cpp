/*
 * Reacts to each change of the search field in one of two modes, chosen by filterResults.
 * Filtering keeps the rows, switches them on or off and restacks them. Suggesting destroys the old
 * entries, looks up the fixed names and builds new entries under the same resultsParent. The
 * connection made in Awake is dropped in OnDestroy, because its callback holds this object.
 */
#include "frontend/Autocomplete.h"

#include "frontend/RowStack.h"
#include "frontend/UserItem.h"
#include "platform/engine/text/UnicodeCase.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/Text.h"

namespace frontend {

namespace {
constexpr const char* kChoices[] = {"Paris",  "Madrid", "London", "Rome",      "Brussels",
                                    "Athens", "Dublin", "Lisbon", "Amsterdam", "Luxembourg"};
}  // namespace

void Autocomplete::Awake() {
    if (inputField) {
        changed_ = inputField->onValueChanged.Connect(
            [this](const std::string& text) { OnInputValueChanged(text); });
    }
}

void Autocomplete::OnDestroy() {
    changed_.Disconnect();
}

// An empty search is found at position 0 of any nick, so clearing the field shows the rows again.
bool Autocomplete::Matches(const std::string& nick, const std::string& search) {
    // Both sides by the same Unicode rules, whatever the phone's language.
    return engine::text::ToLower(nick).find(engine::text::ToLower(search)) != std::string::npos;
}

void Autocomplete::OnInputValueChanged(const std::string& newText) {
    if (filterResults) {
        if (resultsParent) {
            // Rows hidden by an earlier search must be in this list too, or a shorter text could
            // not bring them back.
            FilterResults(resultsParent->GetComponentsInChildren<UserItem>(true), newText);
            StackRows(*resultsParent);
        }
        return;
    }
    ClearResults();
    auto found = GetResults(newText);
    if (choicesPanel) choicesPanel->SetActive(!found.empty());
    FillResults(found);
}

void Autocomplete::FilterResults(const std::vector<UserItem*>& results, const std::string& input) {
    for (auto* row : results) {
        // A row without a nick text counts as an empty nick and stays visible only for an empty
        // search.
        const std::string nick = row->nickTxt ? row->nickTxt->text : std::string();
        row->gameObject().SetActive(Matches(nick, input));
    }
}

void Autocomplete::ClearResults() {
    if (!resultsParent) return;
    for (auto* child : resultsParent->transform().children()) game().Destroy(child->gameObject());
}

std::vector<std::string> Autocomplete::GetResults(const std::string& input) const {
    std::vector<std::string> out;
    for (const char* choice : kChoices) {
        // The comparison is exact: "on" yields London and Lisbon, in list order, and an empty
        // input yields all ten names.
        if (std::string(choice).find(input) != std::string::npos) out.emplace_back(choice);
    }
    return out;
}

void Autocomplete::FillResults(const std::vector<std::string>& results) {
    if (!resultsParent) return;
    for (const auto& name : results) {
        auto& entry = game().Instantiate(resultItem, engine::Vec3(0), engine::Quat(1, 0, 0, 0),
                                         &resultsParent->transform(), "Choice");
        entry.SetActive(true);
        if (auto* label = entry.GetComponentInChildren<engine::Text>(true)) label->text = name;
        entry.transform().localScale = engine::Vec3(1.0f);
    }
}

void Autocomplete::closeChoicePanel() {
    if (!filterResults && choicesPanel) choicesPanel->SetActive(false);
}

}  // namespace frontend
