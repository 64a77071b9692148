/*
 * Turns what the player types into outgoing chat traffic and rebuilds the list of bubbles of the
 * open conversation. Input runs from the field's end-edit event to OnClickSend, which picks the
 * route: with a receiver set in ChatAgent, a MessageData sent as private JSON; otherwise
 * SendChatMessage, which sorts commands, private channels and public lines. On the view side
 * AddMessage appends one bubble and ShowChannel replaces them all, both laying out through
 * StackItems. selectedChannelName joins the two sides: it steers where a channel line goes and
 * which channel's incoming lines refresh the view.
 */
#include "online/MyChatGui.h"

#include <charconv>

#include "online/ChatAgent.h"
#include "online/MsgItem.h"
#include "platform/chat/ChatChannel.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/text/TextList.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "shared/Globals.h"

namespace online {

namespace {

using engine::Debug;

// Splits at the first blank (or, with comma, the first blank or comma).
std::pair<std::string, std::string> SplitFirst(const std::string& s, bool comma) {
    // Just the one separator is dropped: with comma, "bob, hi" gives "bob" and " hi".
    const auto at = s.find_first_of(comma ? " ," : " ");
    if (at == std::string::npos) return {s, ""};
    return {s.substr(0, at), s.substr(at + 1)};
}

// The agent keeps ownership. The result is null without an agent or a client, so callers fetch it
// anew and test it.
chat::ChatClient* Client() {
    auto* agent = ChatAgent::Instance();
    return agent && agent->chatClient ? agent->chatClient.get() : nullptr;
}

}  // namespace

void MyChatGui::Start() {
    if (InputFieldChat) {
        endEdit_ =
            InputFieldChat->onEndEdit.Connect([this](const std::string& t) { OnEnterSend(t); });
    }
}

// The handler captures this, so the connection must not outlive the panel.
void MyChatGui::OnDestroy() {
    endEdit_.Disconnect();
}

// Sending ----------------------------------------------------------------------------------------

void MyChatGui::OnEnterSend(const std::string&) {
    OnClickSend();
}

// The field is emptied at the end, so a second end-edit event straight after a send finds no text
// and returns here.
void MyChatGui::OnClickSend() {
    if (!InputFieldChat || InputFieldChat->text().empty()) return;
    auto* agent = ChatAgent::Instance();
    const std::string input = InputFieldChat->text();
    if (agent && agent->receiver != 0) {
        MessageData m;
        // Without Globals the sender stays id 0 with no name.
        if (const auto* g = shared::Globals::Instance()) {
            m.senderId = g->userData.user.id;
            m.senderNick = g->userData.user.name;
        }
        m.receiverId = agent->receiver;
        m.receiverNick = agent->receiverName;
        m.time = LocalTimeText();
        m.text = input;
        m.type = msgType::text;
        const std::string json = m.ToJson();
        Debug::Log(json);
        // No target is passed along: the receiver's id travels inside the JSON.
        agent->SendPrivateMessage(json);
    } else {
        SendChatMessage(input);
    }
    InputFieldChat->SetTextWithoutNotify("");
}

void MyChatGui::SendChatMessage(const std::string& inputLine) {
    if (inputLine.empty()) return;
    chat::ChatClient* client = Client();
    const auto* g = shared::Globals::Instance();
    if (inputLine == "test") {
        // A negative TestLength leaves the buffer alone; cast to size_t it would ask for an
        // enormous size.
        if (static_cast<int>(testBytes.size()) != TestLength && TestLength >= 0) {
            testBytes.resize(static_cast<std::size_t>(TestLength));
        }
        if (client && g) client->SendPrivateMessage(g->peerUserId, "test");
    }
    std::string privateTarget;
    if (client) {
        const auto& privates = client->privateChannels();
        if (privates.count(selectedChannelName)) {
            // The target is what follows the first colon: "ann:bob" gives "bob". Without a colon
            // find returns npos, npos + 1 wraps to 0, and the whole name is used.
            privateTarget = selectedChannelName.substr(selectedChannelName.find(':') + 1);
        }
    }
    // Tested before the client, so that a mistyped command is reported in the log even without a
    // connection. front() relies on the empty check at the top.
    if (inputLine.front() == '\\') {
        RunCommand(inputLine, privateTarget);
        return;
    }
    if (!client) return;
    if (!privateTarget.empty()) {
        Debug::Log("private");
        client->SendPrivateMessage(privateTarget, inputLine);
        return;
    }
    std::string channel = selectedChannelName;
    if (channel.empty()) {
        // Nothing shown yet: the first channel joined on connection.
        auto* agent = ChatAgent::Instance();
        if (agent && !agent->ChannelsToJoinOnConnect.empty()) {
            channel = agent->ChannelsToJoinOnConnect.front();
        }
    }
    // A public line is a time mark, "#t#" and the text; ShowChannel takes it apart again with
    // ReadChannelLine.
    client->PublishMessage(channel,
                           ChatAgent::TimeMarkText(ChatAgent::getTime()) + "#t#" + inputLine);
}

void MyChatGui::RunCommand(const std::string& line, const std::string& privateTarget) {
    auto [word, argument] = SplitFirst(line, false);
    chat::ChatClient* client = Client();
    auto* agent = ChatAgent::Instance();
    const int history = agent ? agent->HistoryLengthToFetch : 0;
    const bool known = word == "\\state" || word == "\\subscribe" || word == "\\s" ||
                       word == "\\unsubscribe" || word == "\\u" || word == "\\clear" ||
                       word == "\\msg" || word == "\\join" || word == "\\j";
    if (!known) {
        Debug::Log("The command '" + word + "' is invalid.");
        return;
    }
    if (!client) return;
    // Handled ahead of the argument check because it is the one command that takes no argument. A
    // private channel is removed altogether, a public one just loses its messages.
    if (word == "\\clear") {
        if (!privateTarget.empty()) {
            client->RemovePrivateChannel(selectedChannelName);
        } else if (auto* channel = client->FindChannel(selectedChannelName)) {
            channel->ClearMessages();
        }
        return;
    }
    if (argument.empty()) return;
    if (word == "\\state") {
        int state = 0;
        auto [end, ec] = std::from_chars(argument.data(), argument.data() + argument.size(), state);
        // The whole argument must be a number: "2" passes, "2x" stops before the end and is
        // dropped, and a value too large for int sets ec.
        if (ec != std::errc{} || end != argument.data() + argument.size()) return;
        client->SetOnlineStatus(state, "i am state " + std::to_string(state));
    } else if (word == "\\subscribe" || word == "\\s") {
        client->Subscribe(engine::text::SplitList(argument), history);
    } else if (word == "\\unsubscribe" || word == "\\u") {
        client->Unsubscribe(engine::text::SplitList(argument));
    } else if (word == "\\msg") {
        // Blank or comma ends the name, so "\msg bob hi" and "\msg bob,hi" both send "hi" to bob.
        auto [target, text] = SplitFirst(argument, true);
        if (!target.empty() && !text.empty()) client->SendPrivateMessage(target, text);
    } else if (word == "\\join" || word == "\\j") {
        // Joins the first word alone: "\join a b" subscribes to a, while \subscribe takes the
        // whole list.
        client->Subscribe({SplitFirst(argument, false).first}, history);
    }
}

// The view --------------------------------------------------------------------------------------

void MyChatGui::setReceiverName(const std::string& recname) {
    if (receiver) receiver->text = recname;
}

// Returns a separate list, so callers can destroy items while walking it. Items already marked
// destroyed may still be children and are skipped, otherwise they would be counted and stacked
// again.
std::vector<engine::GameObject*> MyChatGui::shownItems() const {
    std::vector<engine::GameObject*> out;
    if (!ChatScroller) return out;
    for (auto* child : ChatScroller->transform().children()) {
        if (!child->gameObject().destroyed()) out.push_back(&child->gameObject());
    }
    return out;
}

void MyChatGui::Clear() {
    Debug::Log("clear");
    for (auto* item : shownItems()) game().Destroy(*item);
    ScrollTo(0.0f);  // a conversation comes oldest first: its newest line at the bottom
}

// Position 0 is the bottom of the view, 1 the top.
void MyChatGui::ScrollTo(float position) {
    if (!ChatScroller) return;
    if (auto* view = ChatScroller->gameObject().GetComponentInParent<engine::ScrollRect>())
        view->SetVerticalNormalizedPosition(position);
}

// Callers check that chatMessageItem is set before calling. The scale is put back to 1 whatever
// the prefab or its new parent gave it.
engine::GameObject& MyChatGui::NewItem() {
    auto& item =
        game().Instantiate(chatMessageItem, engine::Vec3(0), engine::Quat(1, 0, 0, 0),
                           ChatScroller ? &ChatScroller->transform() : nullptr, "chatMessageItem");
    item.transform().localScale = engine::Vec3(1);
    return item;
}

void MyChatGui::AddMessage(const MessageData& messageData) {
    if (!chatMessageItem) return;
    // As many bubbles as a stored conversation holds: the oldest go first.
    auto shown = shownItems();
    // Leaves room for the bubble about to be added: with as many shown as the limit, just i = 0
    // passes and one is destroyed. Adding to i instead of subtracting from the size avoids
    // unsigned wrap-around when few are shown.
    for (std::size_t i = 0; i + ChatAgent::kMaxStoredMessages <= shown.size(); ++i) {
        game().Destroy(*shown[i]);
    }
    auto& item = NewItem();
    item.SetActive(true);
    // The bubble gets its height here, which StackItems needs next.
    if (auto* bubble = item.GetComponent<MsgItem>()) bubble->SetMsg(messageData);
    StackItems();
}

void MyChatGui::StackItems() {
    if (!ChatScroller) return;
    // One under the other, the scroller as tall as they are (its view scrolls it).
    float height = 0.0f;
    // Heights 40 and 60 with a gap of 5 put the items at y 0 and -45 and make the scroller 110
    // tall, as the last gap is counted too. An item without a rect adds its gap only.
    for (auto* child : shownItems()) {
        auto* r = child->GetComponent<engine::UIRect>();
        if (r) {
            // Anchored and pivoted at top centre, so that y is the distance down from the
            // scroller's top edge.
            r->anchor = r->pivot = {0.5f, 1.0f};
            r->anchoredPosition = {0.0f, -height};
        }
        height += (r ? r->size.y : 0.0f) + kItemGap;
    }
    ChatScroller->size.y = height;
}

void MyChatGui::ShowChannel(const std::string& channelName) {
    if (channelName.empty()) return;
    chat::ChatClient* client = Client();
    const chat::ChatChannel* channel = client ? client->FindChannel(channelName) : nullptr;
    // An unknown channel leaves both the selection and the shown lines as they were.
    if (!channel) {
        Debug::Log("ShowChannel failed to find channel: " + channelName);
        return;
    }
    for (auto* item : shownItems()) game().Destroy(*item);
    selectedChannelName = channelName;
    const auto& lines = channel->messages();
    const auto& senders = channel->senders();
    if (chatMessageItem) {
        // Walks from the last line back to the first, which puts the newest on top. Testing before
        // the decrement lets the unsigned index stop at 0 and copes with an empty channel. Lines
        // and senders are parallel lists sharing this index.
        for (std::size_t i = lines.size(); i-- > 0;) {
            if (IsInstruction(lines[i])) continue;
            if (!ChatAgent::IsUtf8(lines[i]) || !ChatAgent::IsUtf8(senders[i])) continue;
            const auto read = ChatAgent::ReadChannelLine(lines[i]);
            // A line with neither a time mark nor "#t#" is shown whole; otherwise just the body
            // that ReadChannelLine found.
            const std::string body = read.mark < 0.0f && lines[i].find("#t#") == std::string::npos
                                         ? lines[i]
                                         : read.body;
            auto& item = NewItem();
            engine::Text* text = nullptr;
            if (auto* bubble = item.GetComponent<MsgItem>()) text = bubble->text;
            if (!text) text = item.GetComponentInChildren<engine::Text>(true);
            if (text) text->text = "<color=red>" + senders[i] + ":</color> " + body;
        }
        StackItems();
        ScrollTo(1.0f);  // a channel comes newest first, at the top
    }
    // Showing a channel counts as reading it, even when it held no lines to show.
    game().prefs().SetFloat(ChatAgent::kLastChatReadKey, ChatAgent::getTime());
    if (auto* agent = ChatAgent::Instance()) agent->MarkChannelRead();
    Debug::Log("ShowChannel: " + channelName);
}

// The passed lines are not used: ShowChannel rereads the channel's own list, which must already
// hold them. Other channels do not disturb the view.
void MyChatGui::OnGetMessages(const std::string& channelName, const std::vector<std::string>&,
                              const std::vector<std::string>&) {
    if (channelName != selectedChannelName) return;
    Debug::Log("OnGetMessages");
    ShowChannel(channelName);
}

bool MyChatGui::IsInstruction(const std::string& message) {
    return ChatAgent::IsStatusLine(message);
}

}  // namespace online
