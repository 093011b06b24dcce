// Writes the new game that "Новая" makes from a seed to a file: a saved game
// for the end-to-end tests to open.
//
// Usage: tervania_write_game FILE SEED
#include <cstdio>
#include <cstdlib>
#include <string>

#include "persist/savefile.h"
#include "rules/events.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s FILE SEED\n", argv[0]);
        return 2;
    }
    auto game = tv::MakeGame(static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)));
    tv::Dispatch(*game, tv::ControlId::MNew, tv::EventKind::Click);
    return tv::WriteFileAtomically(argv[1], tv::SerializeGame(game->S)).Ok ? 0 : 1;
}
