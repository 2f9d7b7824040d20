// The share texts, put together piece by piece. "InRoman" (no space) and "Common!!!." are the
// texts as the game words them, not slips to tidy up.
#include "results/ShareTexts.h"

#include "engine/platform/App.h"
#include "game/BuildSettings.h"
#include "game/NumberFormat.h"

namespace quorrel {

std::string ShareTexts::StoreLink() { return std::string(BuildSettings::StorePageAddress) + engine::App::PackageId(); }

std::string ShareTexts::Result(GameType game, float elapsedTime, std::int32_t tileReached) {
    std::string text = "Hey Guys check this out, ";
    switch (game) {
    case GameType::Normal:
    case GameType::Reverse:
    case GameType::Mirror:
        text += "I reached Tile 50 in ";
        text += NumberFormat::ThreeDecimals(elapsedTime) + " s. In ";
        text += GameTypeName(game);
        text += " 50 Game. Get the game at ";
        break;
    case GameType::Roman:
        text += "I reached Tile \"L\" in ";
        text += NumberFormat::ThreeDecimals(elapsedTime) + " s. In";
        text += GameTypeName(game);
        text += " Numerals Game. ";
        text += "Get the game at ";
        break;
    case GameType::Timed:
        text += "I reached Tile " + NumberFormat::Integer(tileReached) + " in 60 seconds";
        text += ". Get the game at ";
        break;
    case GameType::Infinite:
        text += "I reached Tile " + NumberFormat::Integer(tileReached) + " in Infinite Mode Game";
        text += ". Get the game at ";
        break;
    default:
        // No sentence for a value that is no game; the invitation still stands.
        text += "Get the game at ";
        break;
    }
    text += StoreLink();
    return text;
}

std::string ShareTexts::Highscores() {
    std::string text = "Hey guys this is my records in QUORREL. I challenge you to beat them all. Common!!!";
    text += ". Get the game at ";
    text += StoreLink();
    return text;
}

} // namespace quorrel
