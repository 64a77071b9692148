/*
 * Fills the shared state at start-up, finds shop items, converts between user ids and service ids,
 * and derives the opponent, display texts and wear from that state. The opponent getters rely on
 * currentChallenge and isChallenged, which SetChallengeResult sets as a pair from the logged-in
 * user. The duration text and both wear updates look their item up through FindById, so
 * shoppableList has to be filled before they run; when the item is absent they log a warning and
 * return.
 */
#include "shared/Globals.h"

#include <cctype>
#include <charconv>

#include "platform/engine/core/Game.h"
#include "platform/engine/io/Log.h"
#include "shared/Lang.h"

namespace shared {

namespace {

constexpr const char* kDifficultyKey = "difficultyLevel";

// to_chars writes the shortest text that reads back to the same float, so 30.0f gives "30". It
// adds no terminating zero, hence the string is built from the range up to end.
std::string FloatText(float value) {
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
}

std::string Upper(std::string text) {
    // toupper is undefined for negative values, which a plain char above 127 can have, so each
    // byte goes through unsigned char first.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

void Globals::Awake() {
    // An object that fails to claim the instance leaves here, before it touches settings or prefs.
    if (!ClaimInstance()) return;

    auto& settings = game().settings();
    if (auto configured = settings.Get(siteSetting)) {
        site = *configured;
    } else {
        engine::Debug::LogWarning(std::string("Globals: setting ") + siteSetting + " is not set");
    }
    friendsIds.clear();

    auto& prefs = game().prefs();
    // The stored login and its credential belong in the protected store.
    prefs.MarkProtected("userdata");
    prefs.MarkProtected("password");
    if (prefs.HasKey(kDifficultyKey)) {
        difficultyLevel = prefs.GetInt(kDifficultyKey);
    } else {
        difficultyLevel = 0;
        // Storing the default makes the key exist, so the next start takes the branch above.
        prefs.SetInt(kDifficultyKey, 0);
    }
}

// Linear search in which the first match wins. The result is a copy, so it stays valid when
// shoppableList changes.
std::optional<ShoppableData> Globals::FindById(int i) const {
    for (const auto& item : shoppableList) {
        if (item.id == i) return item;
    }
    return std::nullopt;
}

std::optional<ShoppableData> Globals::FindBySlug(std::string_view n) const {
    for (const auto& item : shoppableList) {
        if (item.slug == n) return item;
    }
    return std::nullopt;
}

std::string Globals::GetPeerIdFrom(int id) {
    return "sail" + std::to_string(id);
}

int Globals::GetIdFromPeerId(std::string_view peerId) {
    // The id is the piece between the first and the second letter l ("sail42" -> "42").
    auto first = peerId.find('l');
    if (first != std::string_view::npos) {
        auto rest = peerId.substr(first + 1);
        auto piece = rest.substr(0, rest.find('l'));
        int id = 0;
        auto [end, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), id);
        // The whole piece must be a number: "sail" leaves an empty piece, "sail4x" stops early and
        // an id too big for int sets ec, so all three end in the warning and 0.
        if (!piece.empty() && ec == std::errc{} && end == piece.data() + piece.size()) return id;
    }
    engine::Debug::LogWarning("GetIdFromPeerId: not a service id: " + std::string(peerId));
    return 0;
}

int Globals::GetOpponentId() const {
    if (!currentChallenge) {
        engine::Debug::LogWarning("GetOpponentId: no current challenge");
        return 0;
    }
    return isChallenged ? currentChallenge->challenger_id : currentChallenge->challenged_id;
}

std::string Globals::GetOpponentName() const {
    if (!currentChallenge) {
        engine::Debug::LogWarning("GetOpponentName: no current challenge");
        return {};
    }
    return isChallenged ? currentChallenge->challenger_nick : currentChallenge->challenged_nick;
}

std::string Globals::GetOpponentPeerId() const {
    return GetPeerIdFrom(GetOpponentId());
}

bool Globals::InsideTournament() const {
    return currentTournament.id != 0;
}

// Compares against userData at the time of the call, so the login record must be in place first.
void Globals::SetChallengeResult(const ChallengeData& challengeData) {
    currentChallenge = challengeData;
    isChallenged = challengeData.challenged_id == userData.user.id;
}

std::string Globals::GetDurationStringByShoppableId(int i) const {
    auto item = FindById(i);
    if (!item) {
        engine::Debug::LogWarning("GetDurationStringByShoppableId: no shop item " +
                                  std::to_string(i));
        return {};
    }
    // Only the unit "R" counts in regattas; every other value is shown as days.
    auto unit = item->udm == "R" ? Lang::words::regattas : Lang::words::days;
    return Upper(Lang::Translate(Lang::words::duration)) + ": " + std::to_string(item->duration) +
           " " + Lang::Translate(unit);
}

std::string Globals::newLineReplace(std::string_view InText) {
    std::string out;
    out.reserve(InText.size());
    for (std::size_t i = 0; i < InText.size(); ++i) {
        // The bound check keeps a lone backslash at the end of the text as it is.
        if (InText[i] == '\\' && i + 1 < InText.size() && InText[i + 1] == 'n') {
            out += '\n';
            ++i;
        } else {
            out += InText[i];
        }
    }
    return out;
}

void Globals::updateHullStatus() {
    const UserInfo& user = userData.user;
    const int daysLeft = user.lighthull ? user.day_ligth_hull : user.day_make_hull;
    const int itemId = user.lighthull ? ShopItem::lightHull : ShopItem::cleanHull;
    // A negative count means fully worn, decided without needing the shop item.
    if (daysLeft < 0) {
        hullStatus = 1.0f;
        return;
    }
    auto item = FindById(itemId);
    if (!item || item->duration == 0) {
        engine::Debug::LogWarning("updateHullStatus: shop item " + std::to_string(itemId) +
                                  (item ? " has no duration" : " is not in the shop list"));
        return;
    }
    const float daysTotal = static_cast<float>(item->duration);
    engine::Debug::Log("remaining = dayMakeHull(" + std::to_string(daysLeft) + " / daysTotal" +
                       FloatText(daysTotal));
    // With 12 of 30 days left the wear is 1 - 12/30 = 0.6.
    hullStatus = 1.0f - static_cast<float>(daysLeft) / daysTotal;
}

void Globals::updateSailStatus() {
    const UserInfo& user = userData.user;
    const int regattasLeft = user.carbonsails ? user.regatta_carbon_sail : user.regatta_change_sail;
    const int itemId = user.carbonsails ? ShopItem::carbonSails : ShopItem::changeSails;
    auto item = FindById(itemId);
    if (!item || item->duration == 0) {
        engine::Debug::LogWarning("updateSailStatus: shop item " + std::to_string(itemId) +
                                  (item ? " has no duration" : " is not in the shop list"));
        return;
    }
    // No clamping: more regattas left than the item lasts gives a negative wear.
    const auto used = static_cast<long long>(item->duration) - regattasLeft;
    // An item lasting 10 regattas with 4 left gives 6/10 = 0.6; with 12 left it gives -0.2.
    sailStatus = static_cast<float>(used) / static_cast<float>(item->duration);
}

}  // namespace shared
