#include "scenes/TournamentsPanel.h"

#include "frontend/CurrentTournamentButton.h"
#include "frontend/DisplayPrice.h"
#include "frontend/TournamentItem.h"
#include "frontend/TournamentsList.h"
#include "frontend/openInAppPage.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/ui/Button.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/ModalPanel.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "scenes/MenuWidgets.h"
#include "scenes/SceneBuild.h"

namespace scenes {

namespace {

using engine::GameObject;
using shared::Lang;

void TournamentRow(GameObject& row) {
    auto& game = row.game();
    auto& item = row.AddComponent<frontend::TournamentItem>();
    item.rect = &Rect(row, {0.5f, 1.0f}, {0, -50}, {900, 86});
    row.AddComponent<engine::Image>().color = {0.1f, 0.2f, 0.4f, 0.9f};
    // The name and dates on the left, the description in the middle, cost or winner and the
    // controls on the right.
    item.tName = &MenuLabel(game, row, "TournamentTitle", {0.18f, 0.75f}, {300, 30}, 24);
    item.tName->ellipsis = true;
    item.description = &MenuLabel(game, row, "Description", {0.5f, 0.5f}, {270, 60}, 16);
    item.description->ellipsis = true;
    item.dates = &MenuLabel(game, row, "Dates", {0.18f, 0.25f}, {300, 24}, 16);
    item.cost = &MenuLabel(game, row, "Cost", {0.82f, 0.78f}, {280, 24}, 18);
    item.winnerLabel =
        &WordLabel(game, row, "WinnerLabel", {0.75f, 0.5f}, {100, 24}, 16, Lang::words::winner)
             .gameObject();
    item.winner = &MenuLabel(game, row, "Winner", {0.88f, 0.5f}, {140, 24}, 18);
    item.winner->ellipsis = true;
    auto& code = MenuInput(game, row, "AccessCode", {0.735f, 0.28f}, "Access code", "Codice",
                           engine::InputField::ContentType::Standard, {190, 36});
    item.accessCode = &code;
    code.onValueChanged.Add([&item](const std::string&) { item.ChangeEnrollButton(); });
    auto& enrol = MenuButton(game, row, "Enrol", {0.925f, 0.28f}, {120, 40}, "Enrol", "Iscriviti");
    enrol.onClick.Add([&item] { item.Enroll(); });
    item.enrollButton = &enrol;
    auto& enter = MenuButton(game, row, "Enter", {0.925f, 0.28f}, {120, 40}, "Enter", "Entra");
    enter.onClick.Add([&item] { item.OpenTournament(); });
    item.enterButton = &enter.gameObject();
}

GameObject& PricePanel(engine::Game& game, GameObject& content, const char* name) {
    auto& panel = MenuPanel(game, content, name, false);
    panel.AddComponent<engine::ModalPanel>();  // a dialog over the list
    auto& price = MenuLabel(game, panel, "Price", {0.5f, 0.6f}, {600, 40}, 28);
    price.gameObject().AddComponent<frontend::DisplayPrice>().product =
        frontend::InternalShop::Shoppable::tournament;
    return panel;
}

}  // namespace

void AddTournamentsPanel(engine::Game& game, GameObject& content) {
    // The list under the screen's title and over the quiz button's line.
    auto& rows = ScrollView(game, content, "TournamentScroll", "TournamentRows", {0.5f, 1.0f},
                            {0, -40}, {900, 410}, {0.5f, 1.0f})
                     .content->gameObject();
    auto& list = content.AddComponent<frontend::TournamentsList>();
    list.item = TournamentRow;
    list.scrollListMembers = &rows;
    list.noTournamentsYet =
        &MenuLabel(game, content, "NoTournamentsYet", {0.5f, 0.5f}, {600, 40}, 22, "...")
             .gameObject();

    auto& confirm = PricePanel(game, content, "EnrolConfirmPanel");
    WordLabel(game, confirm, "ConfirmText", {0.5f, 0.75f}, {800, 40}, 26, Lang::words::cost);
    MenuButton(game, confirm, "EnrolConfirm", {0.4f, 0.35f}, {200, 56}, "Confirm", "Conferma")
        .onClick.Add([&list] { list.EnrollOnDB(); });
    MenuButton(game, confirm, "EnrolCancel", {0.6f, 0.35f}, {200, 56}, "Cancel", "Annulla")
        .onClick.Add([&confirm] { confirm.SetActive(false); });
    list.confirmPurchasePanel = &confirm;

    auto& insufficient = PricePanel(game, content, "InsufficientPanel");
    WordLabel(game, insufficient, "InsufficientText", {0.5f, 0.75f}, {800, 40}, 26,
              Lang::words::insufficientPoints);
    MenuButton(game, insufficient, "BuyPointsButton", {0.4f, 0.35f}, {200, 56}, "Shop", "Negozio")
        .onClick.Add([&list] { list.BuyPoints(); });
    MenuButton(game, insufficient, "InsufficientClose", {0.6f, 0.35f}, {200, 56}, "Close", "Chiudi")
        .onClick.Add([&insufficient] { insufficient.SetActive(false); });
    list.insufficientCreditsPanel = &insufficient;

    MenuButton(game, content, "QuizButton", {0.85f, 0.05f}, {200, 56}, "Quiz", "Quiz")
        .onClick.Add([&list] { list.EnterQuizPage(); });
}

GameObject& AddCurrentTournamentWidget(engine::Game& game, GameObject& content) {
    auto& widget = Child(game, content, "CurrentTournament");
    Rect(widget, {0.5f, 0.3f}, {0, 0}, {700, 60});
    auto& button = widget.AddComponent<frontend::CurrentTournamentButton>();
    button.text = &MenuLabel(game, widget, "CurrentTournamentText", {0.4f, 0.5f}, {500, 50}, 18);
    button.openInAppPage = &widget.AddComponent<frontend::openInAppPage>();
    MenuButton(game, widget, "TournamentPage", {0.9f, 0.5f}, {120, 44}, "More", "Altro")
        .onClick.Add([page = button.openInAppPage] { page->OpenPage(); });
    return widget;
}

}  // namespace scenes
