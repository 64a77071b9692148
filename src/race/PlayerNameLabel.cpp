#include "race/PlayerNameLabel.h"

#include <cctype>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "platform/engine/media/Renderer.h"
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
    std::string lower = nickName;
    for (char& ch : lower) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return lower;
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
    const BoatOwner* owner = OwnerOf(gameObject());
    const bool shown = !(DisableOnOwnObjects && owner && owner->isMine());
    if (textGo) textGo->SetActive(shown);
    if (!shown || !tm) return;
    tm->text = owner && owner->hasOwner() ? LabelFor(owner->ownerNickName(), owner->ownerUserId())
                                          : std::string();
}

}  // namespace race
