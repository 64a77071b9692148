#include "scenes/SystemAlertsBuild.h"

#include "online/ImmediateMatchManager.h"
#include "online/SystemAlerts.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/Text.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneBuild.h"
#include "shared/Lang.h"

namespace scenes {

online::SystemAlerts& PlaceSystemAlerts(engine::Game& game) {
    using Word = shared::Lang::words;
    // Above the screen's own canvas, so an invitation covers what is under it.
    auto& canvas = MenuCanvas(game, "SystemAlerts", 10);
    auto& alerts = canvas.AddComponent<online::SystemAlerts>();

    auto& badge = Child(game, canvas, "NoticeBadge");
    Rect(badge, {0.06f, 0.9f}, {0, 0}, {70, 70});
    alerts.chatIcon = &badge.AddComponent<engine::Image>();
    alerts.chatIcon->sprite = "chat";
    badge.AddComponent<engine::Button>().onClick.Add([&alerts] { alerts.ShowSystemMsgs(); });
    alerts.unreadMessages = &MenuLabel(game, badge, "Unread", {0.8f, 0.8f}, {40, 30}, 18);
    badge.SetActive(false);
    alerts.mainPanel = &badge;

    auto& wait = MenuPanel(game, canvas, "OpponentWaitPanel", false);
    WordLabel(game, wait, "Waiting", {0.5f, 0.62f}, {600, 40}, 26,
              Word::youSentImmediateChallengeTo);
    alerts.opponentNameText = &MenuLabel(game, wait, "OpponentName", {0.5f, 0.52f}, {600, 40}, 30);
    WordButton(game, wait, "CancelImmediate", {0.5f, 0.36f}, {220, 60}, Word::cancel)
        .onClick.Add([&alerts] { alerts.CancelImmediateMatch(); });
    alerts.opponentWaitPanel = &wait;

    auto& invitation = MenuPanel(game, canvas, "ImmediateMatchPanel", false);
    auto& manager = invitation.AddComponent<online::ImmediateMatchManager>();
    manager.opponentName = &MenuLabel(game, invitation, "Opponent", {0.5f, 0.64f}, {600, 40}, 30);
    WordLabel(game, invitation, "Invitation", {0.5f, 0.54f}, {600, 40}, 26,
              Word::sentImmediateChallenge);
    WordButton(game, invitation, "AcceptImmediate", {0.38f, 0.36f}, {220, 60}, Word::accept)
        .onClick.Add([&manager] { manager.AcceptImmediateChallenge(); });
    WordButton(game, invitation, "RefuseImmediate", {0.62f, 0.36f}, {220, 60}, Word::refuse)
        .onClick.Add([&manager] { manager.RefuseImmediateChallenge(); });
    alerts.immediateMatchPanel = &invitation;
    return alerts;
}

}  // namespace scenes
