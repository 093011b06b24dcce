// The worst year at 9999 settlers, timed by the program itself, so that the
// same source runs natively and as WebAssembly (under Node.js) and the two
// figures can be set side by side (bench/web.sh). The year comes from a
// saved game (bench/make_full_save FILE worst), opened through the game's own
// "Открыть", so that both builds turn exactly the same year: the tests'
// state generator draws differently with another standard library. Each run
// turns a fresh copy of the opened game, made outside the timing; prints the
// median and what the year did.
//
//   worst_year FILE [RUNS]     (default 21 runs)
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "rules/events.h"
#include "rules/rules.h"

int main(int argc, char** argv) {
    using namespace tv;
    if (argc < 2) {
        std::fprintf(stderr, "usage: worst_year FILE [RUNS]\n");
        return 2;
    }
    const int runs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 21;
    const std::unique_ptr<Game> start = MakeGame(1);
    Dispatch(*start, ControlId::MOpen, EventKind::Click);
    FileChosen(*start, std::string(argv[1]));
    if (!start->Scr.Messages.empty()) {
        std::fprintf(stderr, "worst_year: %s: %s\n", argv[1], start->Scr.Messages.front().Text.c_str());
        return 1;
    }
    auto game = std::make_unique<Game>(*start);
    std::vector<double> us;
    for (int i = 0; i < runs; ++i) {
        *game = *start;
        const auto t0 = std::chrono::steady_clock::now();
        Dispatch(*game, ControlId::BHod, EventKind::Click);
        const auto t1 = std::chrono::steady_clock::now();
        us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    std::printf("median %.0f us, fastest %.0f us over %d runs; %d settlers, %d died, %d memo lines\n",
                us[us.size() / 2], us.front(), runs, start->S.C.Population, game->S.C.DiedThisYear,
                int(game->Scr.Memo.size()));
    return 0;
}
