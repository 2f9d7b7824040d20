#include "game/Challenges.h"

#include "engine/platform/App.h"
#include "game/BuildSettings.h"
#include "game/ChallengeCode.h"
#include "game/Modes.h"

namespace quorrel {

void Challenges::Accept(const Challenge& challenge) {
    Open = challenge;
    Modes::Mode = challenge.Game;
}

std::optional<Challenge> Challenges::For(GameType game) {
    if (Open && Open->Game == game) return Open;
    return std::nullopt;
}

std::string Challenges::Link(const Challenge& challenge) {
    // In the browser the page's own address, so the friend opens the copy it was shared from.
    std::string page = engine::App::PageAddress();
    if (page.empty()) page = BuildSettings::WebGamePage;
    return page + (page.find('?') == std::string::npos ? "?" : "&") + ChallengeCode::LinkKey + "=" +
           ChallengeCode::Encode(challenge);
}

void Challenges::ResetForTests() {
    Open.reset();
    Played.reset();
    LastSeed = 0;
}

} // namespace quorrel
