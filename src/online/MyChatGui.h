#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "online/MessageData.h"
#include "platform/engine/core/Component.h"
#include "platform/engine/core/Event.h"
#include "platform/engine/core/Game.h"

namespace engine {
class InputField;
class Text;
class UIRect;
}  // namespace engine

namespace online {

// The chat panel: shows one conversation (a player, the system notices or a public channel)
// and sends what the player types, as a typed line to the open one-to-one conversation or as
// a public channel line (or command) otherwise. The chat agent drives it.
class MyChatGui : public engine::Component {
  public:
    static constexpr float kItemGap = 5.0f;

    engine::InputField* InputFieldChat = nullptr;
    // The partner's name.
    engine::Text* receiver = nullptr;
    // The container of the shown lines and bubbles.
    engine::UIRect* ChatScroller = nullptr;
    // One line or bubble: an object with a MsgItem (and its texts).
    engine::Prefab chatMessageItem;
    std::string selectedChannelName;
    int TestLength = 2048;
    std::vector<std::uint8_t> testBytes = std::vector<std::uint8_t>(2048);

    void Start() override;
    void OnDestroy() override;

    void OnClickSend();
    void OnEnterSend(const std::string& text);
    void SendChatMessage(const std::string& inputLine);

    void setReceiverName(const std::string& recname);
    void Clear();
    void AddMessage(const MessageData& messageData);
    void ShowChannel(const std::string& channelName);
    void OnGetMessages(const std::string& channelName, const std::vector<std::string>& senders,
                       const std::vector<std::string>& messages);
    static bool IsInstruction(const std::string& message);

    // The lines and bubbles shown now (children of ChatScroller not being destroyed).
    std::vector<engine::GameObject*> shownItems() const;

  private:
    void RunCommand(const std::string& line, const std::string& privateTarget);
    engine::GameObject& NewItem();
    // Lays the shown items out from ChatScroller's top and sizes it to them.
    void StackItems();
    // Puts the scroll view around ChatScroller (if any) at a vertical position.
    void ScrollTo(float position);
    engine::Event<void(const std::string&)>::Connection endEdit_;
};

}  // namespace online
