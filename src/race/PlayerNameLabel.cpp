#include "race/PlayerNameLabel.h"

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/media/Renderer.h"
#include "platform/engine/text/UnicodeCase.h"
#include "platform/engine/ui/TextMesh.h"
#include "race/BoatOwner.h"
#include "race/CameraFacing.h"

namespace race {

namespace {
const BoatOwner* OwnerOf(const engine::GameObject& o) {
    for (const auto& c : o.components()) {
        if (auto* owner = dynamic_cast<const BoatOwner*>(c.get())) return owner;
    }
    return nullptr;
}
}  // namespace

std::string PlayerNameLabel::LabelFor(const std::string& nickName, int userId) {
    if (nickName.empty()) return "player" + std::to_string(userId);
    return engine::text::ToLower(nickName);
}

void PlayerNameLabel::Start() {
    if (font.empty()) {
        font = kFirstLoadedFont;
        engine::Debug::LogWarning("No font defined. Found font: " + font);
    }
    if (!tm) {
        textGo = &game().CreateObject("3d text", &transform());
        textGo->transform().localPosition = engine::Vec3(0);
        textGo->AddComponent<engine::MeshRenderer>().SetSharedMaterial(
            std::make_shared<engine::Material>(font));
        textGo->AddComponent<CameraFacing>();
        tm = &textGo->AddComponent<engine::TextMesh>();
        tm->font = font;
        tm->anchor = engine::TextMesh::Anchor::MiddleCenter;
        tm->alignment = engine::TextMesh::Alignment::Center;
        if (CharacterSize > 0.0f) tm->characterSize = CharacterSize;
    }
}

void PlayerNameLabel::Update() {
    if (!owner_) owner_ = OwnerOf(gameObject());
    const bool shown = !(DisableOnOwnObjects && owner_ && owner_->isMine());
    if (textGo) textGo->SetActive(shown);
    if (!shown || !tm) return;
    if (!owner_ || !owner_->hasOwner()) {
        tm->text.clear();
        labelled_ = false;
        return;
    }
    // The label is worked out again only when the owner's name or id changes.
    std::string nick = owner_->ownerNickName();
    const int id = owner_->ownerUserId();
    if (!labelled_ || nick != labelledNick_ || id != labelledId_) {
        tm->text = LabelFor(nick, id);
        labelledNick_ = std::move(nick);
        labelledId_ = id;
        labelled_ = true;
    }
}

}  // namespace race
