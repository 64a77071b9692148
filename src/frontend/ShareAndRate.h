#pragma once

#include <string>

#include "platform/engine/core/Component.h"

namespace frontend {

// Shares the invitation text through the system's share sheet and opens the application's
// store page.
class ShareAndRate : public engine::Component {
  public:
    static constexpr const char* kChooserTitle = "Share Via";
    // The setting that holds the store page of the application (its address with the id).
    static constexpr const char* kStorePageSetting = "share.store_page";

    // Kept for the scene data; the share takes Globals.subjectText and Globals.inviteText.
    std::string subject;
    std::string body;

    void OnTextSharingClick();
    void OnAndroidTextSharingClick();
    void OniOSTextSharingClick();
    void RateUs();

  private:
    engine::Routine ShareAtEndOfFrame();
};

}  // namespace frontend
