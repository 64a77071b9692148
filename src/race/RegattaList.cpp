/*
 * Fills the results panel from the challenge held in Globals when the backend link reports an
 * ending. Start connects the two handlers and OnDestroy drops them. The challenge handler runs the
 * regatta handler first and then replaces the headline, so names and rows are built in one place.
 * Old rows are marked for destruction, new ones are instantiated, and StackRows then lays out
 * those still alive.
 */
#include "race/RegattaList.h"

#include <string>
#include <vector>

#include "platform/engine/core/Transform.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/math/Quaternion.h"
#include "platform/engine/ui/Text.h"
#include "platform/engine/ui/UIRect.h"
#include "race/RaceLink.h"
#include "race/RegattaItem.h"
#include "shared/Globals.h"
#include "shared/Lang.h"

namespace race {

namespace {

void SetText(engine::Text* t, const std::string& value) {
    if (t) t->text = value;
}

// Each row below the one before from the content's top, the content as tall as they are, so
// that its scroll view reaches the last.
void StackRows(engine::Transform& content) {
    constexpr float kGap = 5.0f;
    float y = 0.0f;
    for (engine::Transform* t : content.children()) {
        // Rows destroyed in this same frame are still children here; counting them would push the
        // new rows down by the height of the old list.
        if (t->gameObject().destroyed()) continue;
        auto* r = t->gameObject().GetComponent<engine::UIRect>();
        if (!r) continue;
        // With anchor and pivot at the top centre, the offset runs from the content's top edge to
        // the row's: three rows 40 high land at 0, -45 and -90, and the content becomes 135 high,
        // the last gap included.
        r->anchor = r->pivot = {0.5f, 1.0f};
        r->anchoredPosition = {0.0f, -y};
        y += r->size.y + kGap;
    }
    if (auto* box = content.gameObject().GetComponent<engine::UIRect>()) box->size.y = y;
}

}  // namespace

void RegattaList::Start() {
    RaceBackendLink* backend = RaceLinks::Backend();
    if (!backend) return;
    regattaEnded_ = backend->OnRegattaEnded.Connect([this] { OnRegattaEnded(); });
    challengeEnded_ = backend->OnChallengeEnded.Connect([this] { OnChallengeEnded(); });
}

// The handlers capture this, so they must not outlive the component.
void RegattaList::OnDestroy() {
    regattaEnded_.Disconnect();
    challengeEnded_.Disconnect();
}

void RegattaList::OnRegattaEnded() {
    auto* globals = shared::Globals::Instance();
    if (!globals || !globals->currentChallenge) {
        engine::Debug::LogWarning("regatta results without a current challenge");
        return;
    }
    const shared::ChallengeData& challenge = *globals->currentChallenge;
    SetText(challengerNickTxt, challenge.challenger_nick);
    SetText(challengedNickTxt, challenge.challenged_nick);

    if (scrollListMembers) {
        // Copied first: destroying leaves the children in place until the end of the frame.
        const std::vector<engine::Transform*> old = scrollListMembers->children();
        for (engine::Transform* row : old) game().Destroy(row->gameObject());
    }
    for (const shared::RegattaData& regatta : challenge.regattas) {
        // A winner_id of 0 means the regatta has no winner, so it gets no row.
        if (regatta.winner_id == 0 || !listItem || !scrollListMembers) continue;
        const std::string& nick = regatta.winner_id == challenge.challenger_id
                                      ? challenge.challenger_nick
                                      : challenge.challenged_nick;
        engine::GameObject& row = game().Instantiate(
            listItem, engine::Vec3(0.0f), engine::Quaternion::Identity(), nullptr, "RegattaItem");
        row.SetActive(true);
        auto* item = row.GetComponentInChildren<RegattaItem>(true);
        // Checked before parenting, so a row without the component never enters the list.
        if (!item) {
            engine::Debug::LogError("the regatta row template carries no RegattaItem");
            game().Destroy(row);
            continue;
        }
        item->AssignValues(regatta, nick);
        row.transform().SetParent(scrollListMembers, false);
    }
    if (scrollListMembers) StackRows(*scrollListMembers);

    const int ownId = globals->userData.user.id;
    // The test against 0 keeps an undecided regatta from matching a user id of 0.
    const bool won = globals->currentRegatta && globals->currentRegatta->winner_id != 0 &&
                     globals->currentRegatta->winner_id == ownId;
    SetText(regattaResult, shared::Lang::Translate(won ? shared::Lang::words::youWonRegatta
                                                       : shared::Lang::words::youLostRegatta));
}

void RegattaList::OnChallengeEnded() {
    // Must come first, since it writes the regatta headline into the same text. It gives no sign
    // of having stopped for lack of a challenge, hence the second check below.
    OnRegattaEnded();
    auto* globals = shared::Globals::Instance();
    if (!globals || !globals->currentChallenge) return;
    const bool won = globals->currentChallenge->winner_id == globals->userData.user.id;
    SetText(regattaResult, shared::Lang::Translate(won ? shared::Lang::words::youWonChallenge
                                                       : shared::Lang::words::youLostChallenge));
}

}  // namespace race
