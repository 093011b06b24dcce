// Replays a game that random play wrote when it failed, with every invariant
// checked after every action, and tells where it fails:
//
//   tervania_random_play_replay GAME
//
// GAME is "seed N", then one action a line (tests/actions.h). The exit status
// is 0 when the game plays through, 1 when an action breaks it, 2 when GAME
// cannot be read.
#include <algorithm>
#include <fstream>
#include <iostream>
#include <vector>

#include "random_play.h"

int main(int argc, char** argv) {
    using namespace tv::test::play;
    if (argc != 2) {
        std::cerr << "usage: tervania_random_play_replay GAME\n";
        return 2;
    }
    std::ifstream in(argv[1]);
    const RecordedGame game = ReadGame(in);
    if (!game.Error.empty()) {
        std::cerr << argv[1] << ": " << game.Error << "\n";
        return 2;
    }
    const uint32_t seed = game.Seed;
    const std::vector<Action>& actions = game.Actions;
    const Outcome o = Replay(seed, actions);
    if (o.Failed()) {
        std::cout << "action " << o.FailedAt << " ("
                  << Format(actions[size_t(std::max<int64_t>(o.FailedAt, 0))]) << "): " << o.Why << "\n";
        return 1;
    }
    std::cout << "seed " << seed << ": " << actions.size() << " actions, every invariant held\n";
    return 0;
}
