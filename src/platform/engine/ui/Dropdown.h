#pragma once

#include <string>
#include <vector>

#include "platform/engine/core/Event.h"
#include "platform/engine/ui/PointerEvent.h"
#include "platform/engine/ui/Selectable.h"

namespace engine {

class Text;

// A choice among options by index. SetValue clamps to the options and raises onValueChanged
// when the index changes; captionText shows the chosen option's text.
class Dropdown : public Selectable, public IPointerClickHandler {
  public:
    struct OptionData {
        std::string text;
        std::string image;
    };
    std::vector<OptionData> options;
    Text* captionText = nullptr;
    Event<void(int)> onValueChanged;

    int value() const { return value_; }
    void SetValue(int v);
    void SetValueWithoutNotify(int v);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    void RefreshShownValue();

    // The list of options is open (a click opens it; Choose picks one and closes it).
    bool expanded() const { return expanded_; }
    void Show() {
        if (IsInteractable()) expanded_ = true;
    }
    void Hide() { expanded_ = false; }
    void Choose(int index);

    void OnPointerClick(PointerEvent& e) override;
    void Start() override { RefreshShownValue(); }

  private:
    int Clamp(int v) const;
    int value_ = 0;
    bool expanded_ = false;
};

}  // namespace engine
