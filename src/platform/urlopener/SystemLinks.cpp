#include "platform/urlopener/SystemLinks.h"

#include "platform/urlopener/DesktopUrlOpener.h"

namespace urlopener {

UrlOpener& SystemLinks::opener() {
    if (!opener_) opener_ = std::make_shared<DesktopUrlOpener>();
    return *opener_;
}

ShareSheet& SystemLinks::shareSheet() {
    if (!sheet_)
        sheet_ = std::make_shared<MailDraftShareSheet>([this]() -> UrlOpener& { return opener(); });
    return *sheet_;
}

}  // namespace urlopener
