// One line per member of the static stores, grouped as the game names them. A part that adds
// members to a store adds their lines here.
#include "app/StoresDump.h"

#include "app/DumpWriter.h"
#include "engine/core/World.h"
#include "game/GameManager.h"
#include "game/Modes.h"
#include "game/MyUtility.h"
#include "history/ProgressManager.h"

namespace quorrel {

namespace {

const char* StausName(GameStaus s) {
    switch (s) {
    case GameStaus::Menu: return "Menu";
    case GameStaus::Playing: return "Playing";
    case GameStaus::GameOver: return "GameOver";
    case GameStaus::Highscore: return "Highscore";
    }
    return "?";
}

nlohmann::ordered_json Floats(const std::shared_ptr<std::vector<float>>& list) {
    if (!list) return nullptr;
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (float f : *list) out.push_back(DumpWriter::Number(f));
    return out;
}

} // namespace

nlohmann::ordered_json StoresDump::Build() {
    auto n = DumpWriter::Number;
    nlohmann::ordered_json modes;
    modes["Mode"] = GameTypeName(Modes::Mode);
    modes["Staus"] = StausName(Modes::Staus);

    nlohmann::ordered_json u;
    // records
    u["ElapsedTime"] = n(MyUtility::ElapsedTime);
    u["elapsedTimeList"] = Floats(MyUtility::elapsedTimeList);
    u["EndedProperly"] = MyUtility::EndedProperly;
    u["GameHighscoreText"] = MyUtility::GameHighscoreText;
    u["NewHighscore"] = MyUtility::NewHighscore;
    u["TileHighscore"] = MyUtility::TileHighscore;
    u["TileReached"] = MyUtility::TileReached;
    u["TimeHighscore"] = n(MyUtility::TimeHighscore);
    u["WrongClicks"] = MyUtility::WrongClicks;
    // allowance and ad flags
    u["NetConnection"] = MyUtility::NetConnection;
    u["InterstitialAdLoaded"] = MyUtility::InterstitialAdLoaded;
    u["RewardedAdLoaded"] = MyUtility::RewardedAdLoaded;
    u["InfiniteFreeGames"] = MyUtility::InfiniteFreeGames;
    u["RomanFreeGames"] = MyUtility::RomanFreeGames;
    u["MirrorFreeGames"] = MyUtility::MirrorFreeGames;
    u["InterstetialGameCount"] = MyUtility::InterstetialGameCount;
    // scene flow
    u["MoveLeftToRightSelectMenu"] = MyUtility::MoveLeftToRightSelectMenu;
    u["MoveLeftToRightModeMenuUI"] = MyUtility::MoveLeftToRightModeMenuUI;
    // switches
    u["Vibrate"] = MyUtility::Vibrate;
    u["Sound"] = MyUtility::Sound;

    nlohmann::ordered_json stores = {{"Modes", std::move(modes)}, {"MyUtility", std::move(u)}};
    // the play scene's controller, while the play scene is loaded
    if (const auto* gm = engine::World::Get().FindComponent<GameManager>()) {
        nlohmann::ordered_json fields;
        for (const auto& [name, value] : gm->DescribeFields()) fields[name] = nlohmann::ordered_json::parse(value);
        stores["GameManager"] = std::move(fields);
    }
    // the progress screen's controller, while the progress scene is loaded
    if (const auto* pm = engine::World::Get().FindComponent<ProgressManager>()) {
        nlohmann::ordered_json fields;
        for (const auto& [name, value] : pm->DescribeFields()) fields[name] = nlohmann::ordered_json::parse(value);
        stores["ProgressManager"] = std::move(fields);
    }
    return stores;
}

} // namespace quorrel
