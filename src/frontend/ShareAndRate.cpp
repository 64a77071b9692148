/*
 * Sharing runs as a coroutine: it waits for the end of the frame, fills the message from the
 * shared globals and hands it to the system's share sheet. Rating needs no wait: it reads the
 * store page from the settings and passes it to the system's opener. On both paths a failure is
 * logged and also reported to the player.
 */
#include "frontend/ShareAndRate.h"

#include "frontend/PanelControls.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/urlopener/SystemLinks.h"
#include "shared/Globals.h"
#include "shared/Lang.h"

namespace frontend {

void ShareAndRate::OnTextSharingClick() {
    StartCoroutine(ShareAtEndOfFrame());
}

void ShareAndRate::OnAndroidTextSharingClick() {
    StartCoroutine(ShareAtEndOfFrame());
}

void ShareAndRate::OniOSTextSharingClick() {}

engine::Routine ShareAndRate::ShareAtEndOfFrame() {
    co_await engine::WaitForEndOfFrame{};
    urlopener::ShareText share;
    // Without globals the share is still attempted, with subject and text left at their defaults.
    if (auto* globals = shared::Globals::Instance()) {
        share.subject = globals->subjectText;
        share.text = globals->inviteText;
    }
    share.chooserTitle = kChooserTitle;
    if (!game().Service<urlopener::SystemLinks>().shareSheet().Share(share)) {
        engine::Debug::LogWarning("the share sheet could not be opened");
        Toast(shared::Lang::InForce("The mail program could not be opened",
                                    "Impossibile aprire il programma di posta"));
    }
}

void ShareAndRate::RateUs() {
    auto page = game().settings().Get(kStorePageSetting);
    // A missing setting and an empty one are treated alike: the opener is not called.
    if (!page || page->empty()) {
        engine::Debug::LogWarning(std::string("no store page set (") + kStorePageSetting + ")");
        ToastPageNotOpened();
        return;
    }
    if (!game().Service<urlopener::SystemLinks>().opener().Open(*page)) {
        engine::Debug::LogWarning("the store page could not be opened");
        ToastPageNotOpened();
    }
}

}  // namespace frontend
