// quorrel: the game's executable.
#include "app/GameApp.h"

#include <clocale>

int main(int argc, char** argv) {
    quorrel::Options options;
    // The command line is read in the C locale first: its numbers always take a decimal point
    // (`--frame-step 0.5`), whatever the player's locale says.
    if (auto code = quorrel::ParseOptions(argc, argv, options)) return *code;
    // Then the player's locale (LC_ALL, LC_NUMERIC, LANG), so the texts show its decimal
    // separator ("12,50s"). Stored files never follow it: the preferences and the dumps write and
    // read their numbers with the locale-free std::to_chars and std::from_chars.
    std::setlocale(LC_ALL, "");
    return quorrel::RunGame(options);
}
