#pragma once

#include <functional>
#include <string>

namespace urlopener {

class UrlOpener;

// A plain text to share, as a phone's share sheet takes it.
struct ShareText {
    std::string subject;
    std::string text;
    std::string chooserTitle;
};

// The system's way of sharing a text.
class ShareSheet {
  public:
    virtual ~ShareSheet() = default;
    virtual bool Share(const ShareText& share) = 0;
};

// The desktop's share sheet: a mail draft with the subject and the text, opened through the
// URL opener (the player picks the recipients there). The chooser title has no use here.
class MailDraftShareSheet : public ShareSheet {
  public:
    explicit MailDraftShareSheet(std::function<UrlOpener&()> opener) : opener_(std::move(opener)) {}
    bool Share(const ShareText& share) override;

    // "mailto:?subject=...&body=..." with both values percent-encoded.
    static std::string DraftAddress(const ShareText& share);

  private:
    std::function<UrlOpener&()> opener_;
};

}  // namespace urlopener
