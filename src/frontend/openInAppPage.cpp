#include "frontend/openInAppPage.h"

#include "frontend/PanelControls.h"
#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/urlopener/SystemLinks.h"
#include "platform/urlopener/UrlOpener.h"

namespace frontend {

void openInAppPage::OpenPage() {
    // The address comes from the backend: only web and mail addresses are opened.
    if (!urlopener::IsOpenableUrl(url)) {
        engine::Debug::LogWarning("page link refused: not a web address");
        ToastPageNotOpened();
        return;
    }
    if (!game().Service<urlopener::SystemLinks>().opener().Open(url)) {
        engine::Debug::LogWarning("the page could not be opened");
        ToastPageNotOpened();
    }
}

}  // namespace frontend
