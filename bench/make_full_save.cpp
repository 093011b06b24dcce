// Writes a saved game of the largest size the rules allow (225 buildings,
// 9999 settlers) to the path given, for measuring the window with a full game.
//
// Usage: make_full_save out.tvn [worst]
//   worst: the state just before the heaviest year (a famine in which about a
//          third die and the first cemetery is put up), instead of a typical one.
#include <cstdio>
#include <cstring>

#include "games.h"
#include "persist/savefile.h"

int main(int argc, char** argv) {
    if (argc < 2 || argc > 3 || (argc == 3 && std::strcmp(argv[2], "worst") != 0)) {
        std::fprintf(stderr, "usage: %s out.tvn [worst]\n", argv[0]);
        return 2;
    }
    using namespace tv;
    const auto g = argc == 3 ? bench::WorstYearGame() : bench::TypicalYearGame(bench::FullSettlement);
    const std::vector<uint8_t> bytes = SerializeGame(g->S);
    const WriteResult written = WriteFileAtomically(argv[1], bytes);
    if (!written.Ok) {
        std::fprintf(stderr, "make_full_save: %s\n", written.Error.c_str());
        return 1;
    }
    std::printf("%s: %zu bytes, %d buildings, %d settlers\n", argv[1], bytes.size(), g->S.BuildingCount,
                g->S.C.Population);
    return 0;
}
