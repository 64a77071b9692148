#include "platform/urlopener/ShareSheet.h"

#include "platform/urlopener/UrlOpener.h"
#include "platform/web/FormEncoding.h"

namespace urlopener {

std::string MailDraftShareSheet::DraftAddress(const ShareText& share) {
    return "mailto:?subject=" + web::PercentEncode(share.subject) +
           "&body=" + web::PercentEncode(share.text);
}

bool MailDraftShareSheet::Share(const ShareText& share) {
    return opener_().Open(DraftAddress(share));
}

}  // namespace urlopener
