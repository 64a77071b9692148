/*
 * Builds the chat as one object tree: a root with its own canvas, holding the conversation panel,
 * the chat button and the paused label. PlaceChat creates the parts, gives MyChatGui the widgets
 * it works with and hands the parts to the ChatAgent it returns. Panel, button and label start
 * inactive; the agent sits on the root, so it is not switched off with them.
 */
#include "scenes/ChatBuild.h"

#include "frontend/ScreenShapeScaler.h"
#include "online/ChatAgent.h"
#include "online/ChatButton.h"
#include "online/FriendsManager.h"
#include "online/MsgItem.h"
#include "online/MyChatGui.h"
#include "online/inputfieldFocused.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasScaler.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneBuild.h"

namespace scenes {

namespace {

// One bubble: background, text and date.
void BuildMessageItem(engine::GameObject& o) {
    // This function serves as the item template in gui.chatMessageItem, so it gets only the object
    // to fill and takes the game from it.
    auto& game = o.game();
    Rect(o, {0.5f, 1.0f}, {0, 0}, {300, 40});
    auto& item = o.AddComponent<online::MsgItem>();
    item.rect = o.GetComponent<engine::UIRect>();
    item.background = &o.AddComponent<engine::Image>();
    item.text = &Child(game, o, "Text").AddComponent<engine::Text>();
    // The time small in the bubble's lower right corner, clear of the centred lines.
    auto& dateObject = Child(game, o, "Date");
    // Anchor and pivot are both the lower right corner, so the offset is a margin: 4 in from the
    // right edge and 1 up, with the text 13 high.
    Rect(dateObject, {1.0f, 0.0f}, {-4, 1}, {130, 13}, {1.0f, 0.0f});
    auto& date = dateObject.AddComponent<engine::Text>();
    date.fontSize = 10;
    date.minFontSize = 8;
    date.alignment = engine::TextAlignment::Right;
    item.date = &date;
}

}  // namespace

online::ChatAgent& PlaceChat(engine::Game& game) {
    auto& root = game.CreateObject("ChatAgent");
    root.AddComponent<engine::Canvas>();
    // Scaled as the menus are, the panel beside the lists of the challenges screen.
    auto& scaler = root.AddComponent<engine::CanvasScaler>();
    scaler.referenceResolution = {1280.0f, 720.0f};
    scaler.matchWidthOrHeight = 1.0f;
    root.AddComponent<frontend::ScreenShapeScaler>();
    auto& agent = root.AddComponent<online::ChatAgent>();
    root.AddComponent<online::FriendsManager>();

    auto& panel = Child(game, root, "ChatPanel");
    // The reference is kept for inputfieldFocused below, which gets the whole panel's rect, not
    // the input's. On a canvas 1280 wide the panel is centred at 640 + 420 = 1060 and spans 890 to
    // 1230.
    auto& panelRect = Rect(panel, {0.5f, 0.5f}, {420, -20}, {340, 500});
    panel.AddComponent<engine::Image>().color = {1, 1, 1, 0.95f};
    auto& gui = panel.AddComponent<online::MyChatGui>();
    // Whom the conversation is with, along the panel's top.
    auto& receiver = Child(game, panel, "Receiver");
    Rect(receiver, {0.5f, 1.0f}, {0, -20}, {320, 32});
    gui.receiver = &receiver.AddComponent<engine::Text>();
    gui.receiver->fontSize = 20;
    gui.receiver->minFontSize = 15;
    gui.receiver->ellipsis = true;
    // The conversation scrolls between the receiver's name and the input line, kept at its
    // newest (bottom) line unless scrolled back.
    auto& scroll = ScrollView(game, panel, "ChatView", "ChatScroller", {0.5f, 1.0f}, {0, -40},
                              {320, 420}, {0.5f, 1.0f});
    gui.ChatScroller = scroll.content;
    scroll.SetVerticalNormalizedPosition(0.0f);
    auto& input = Child(game, panel, "InputFieldChat");
    Rect(input, {0.0f, 0.0f}, {145, 30}, {270, 40});
    gui.InputFieldChat = &input.AddComponent<engine::InputField>();
    gui.InputFieldChat->characterLimit = 500;
    gui.InputFieldChat->textComponent = &Child(game, input, "Text").AddComponent<engine::Text>();
    auto& send = Child(game, panel, "Send");
    // Measured from their centres, the input line spans x 10 to 280 of the 340 wide panel and this
    // button 285 to 335, which leaves a gap of 5; widening either means moving the other.
    Rect(send, {1.0f, 0.0f}, {-30, 30}, {50, 40});
    send.AddComponent<engine::Image>();
    // Here gui refers to the component, not to a local object, so the capture stays valid after
    // this function returns, for as long as the component exists.
    send.AddComponent<engine::Button>().onClick.Add([&gui] { gui.OnClickSend(); });
    TwoLanguageLabel(game, send, "Label", {0.5f, 0.5f}, {50, 40}, 16, "Send", "Invia");
    gui.chatMessageItem = BuildMessageItem;
    auto& lift = input.AddComponent<online::inputfieldFocused>();
    lift.inputField = gui.InputFieldChat;
    lift.chatRect = &panelRect;
    panel.SetActive(false);

    auto& button = Child(game, root, "ChatButton");
    Rect(button, {1.0f, 1.0f}, {-40, -40}, {60, 60});
    button.AddComponent<engine::Image>();
    button.AddComponent<online::ChatButton>();
    // Filled in place: GCC 12 misreads a short literal assigned here (-Wrestrict).
    Child(game, button, "Badge").AddComponent<engine::Text>().text.assign(1, '0');
    button.SetActive(false);

    auto& paused = Child(game, root, "PausedLabel");
    // Pivot and anchor are the same top left corner, so with no offset the label starts exactly in
    // the canvas corner.
    Rect(paused, {0.0f, 1.0f}, {0, 0}, {500, 200}, {0.0f, 1.0f});
    paused.AddComponent<engine::Text>().text = online::ChatAgent::kPausedLabel;
    paused.SetActive(false);

    agent.chatPanel = &panel;
    agent.pausedLabel = &paused;
    agent.chatGui = &gui;
    agent.chatButton = &button;
    return agent;
}

}  // namespace scenes
