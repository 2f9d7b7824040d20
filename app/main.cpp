// quorrel: the game's executable.
#include "app/GameApp.h"

int main(int argc, char** argv) {
    quorrel::Options options;
    if (auto code = quorrel::ParseOptions(argc, argv, options)) return *code;
    return quorrel::RunGame(options);
}
