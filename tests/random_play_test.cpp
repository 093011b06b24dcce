// Random play through the window's controls, every invariant checked after
// every action (see random_play.h for what is checked and why it holds).
//
// Environment:
//   TERVANIA_RANDOM_PLAY_ACTIONS   actions in all (default 8000), shared by the seeds
//   TERVANIA_RANDOM_PLAY_SEED      the first seed (default 1)
//   TERVANIA_RANDOM_PLAY_SEEDS     how many seeds, counting up from the first (default 4)
//   TERVANIA_RANDOM_PLAY_SHRINK_SECONDS  time to shrink a failing game (default 60)
// A failure prints the seed, the failing action and a shrunk list of actions,
// and writes the whole game and the shrunk one, which the tool
// tervania_random_play_replay plays again (tests/tools/random_play_replay.cpp).
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "random_play.h"

namespace tv {
namespace {

using namespace test::play;

int64_t Setting(const char* name, int64_t fallback) {
    const char* v = std::getenv(name);
    if (!v || !*v) return fallback;
    char* end = nullptr;
    const long long n = std::strtoll(v, &end, 10);
    return end && *end == '\0' && n >= 0 ? n : fallback;
}

std::string Tail(const std::vector<Action>& actions, size_t n) {
    std::string text;
    for (size_t i = actions.size() > n ? actions.size() - n : 0; i < actions.size(); ++i)
        text += "  " + std::to_string(i) + ": " + Format(actions[i]) + "\n";
    return text;
}

std::string WriteGame(const std::string& name, uint32_t seed, const std::vector<Action>& actions) {
    const std::filesystem::path path = std::filesystem::temp_directory_path() / name;
    std::ofstream(path) << FormatGame(seed, actions);
    return path.string();
}

TEST(RandomPlay, EveryActionKeepsTheGameWhole) {
    const int64_t total = Setting("TERVANIA_RANDOM_PLAY_ACTIONS", 8000);
    const auto first = uint32_t(Setting("TERVANIA_RANDOM_PLAY_SEED", 1));
    const int64_t seeds = std::max<int64_t>(1, Setting("TERVANIA_RANDOM_PLAY_SEEDS", 4));
    const auto shrinkFor = std::chrono::seconds(Setting("TERVANIA_RANDOM_PLAY_SHRINK_SECONDS", 60));

    Stats all;
    for (int64_t n = 0; n < seeds; ++n) {
        const uint32_t seed = first + uint32_t(n);
        const int64_t count = total / seeds + (n < total % seeds ? 1 : 0);
        std::cout << "random play: seed " << seed << ", " << count << " actions" << std::endl;
        std::vector<Action> actions;
        const Outcome o = Play(seed, count, actions);
        const Stats& s = o.Numbers;
        std::cout << "  " << s.Years << " years, up to " << s.MostSettlers << " settlers and " << s.MostBuildings
                  << " buildings, " << s.Built << " built, " << s.Hired << " hired, " << s.Retrained
                  << " retrained, died out " << s.DiedOut << " times, ended by the ruler " << s.Ended << " times; " << s.Saved << " saves, " << s.Opened
                  << " opens (" << s.DamagedOpened << " of damaged files), " << s.OpenRefused << " refused, "
                  << s.RoundTrips << " round trips, " << s.BlockedInputs << " inputs under a modal box; "
                  << s.Undone << " steps undone, " << s.Redone << " redone" << std::endl;
        if (o.Failed()) {
            const std::string whole = WriteGame("tervania-random-play-" + std::to_string(seed) + ".txt", seed, actions);
            const std::vector<Action> shrunk = Shrink(seed, actions, shrinkFor);
            const std::string small =
                WriteGame("tervania-random-play-" + std::to_string(seed) + "-shrunk.txt", seed, shrunk);
            const Outcome again = Replay(seed, shrunk);
            FAIL() << "seed " << seed << ", action " << o.FailedAt << " (" << Format(actions[size_t(o.FailedAt)])
                   << "): " << o.Why << "\nlast actions:\n" << Tail(actions, 12) << "shrunk to " << shrunk.size()
                   << " actions, failing with: " << again.Why << "\n" << FormatGame(seed, shrunk)
                   << "whole game: " << whole << "\nshrunk game: " << small
                   << "\nreplay with: tervania_random_play_replay <file>";
        }
        all.Years += s.Years;
        all.MostSettlers = std::max(all.MostSettlers, s.MostSettlers);
        all.MostBuildings = std::max(all.MostBuildings, s.MostBuildings);
        all.Built += s.Built;
        all.Hired += s.Hired;
        all.Retrained += s.Retrained;
        all.DiedOut += s.DiedOut;
        all.Ended += s.Ended;
        all.DamagedOpened += s.DamagedOpened;
        all.OpenRefused += s.OpenRefused;
        all.RoundTrips += s.RoundTrips;
        all.Undone += s.Undone;
        all.Redone += s.Redone;
    }
    // The default run must reach what it is for: settlements that are built
    // up and staffed, grow and die out over hundreds of years; files saved,
    // opened, damaged and refused; actions taken back and done again.
    if (total >= 8000) {
        EXPECT_GE(all.Years, 300);
        EXPECT_GE(all.MostSettlers, 50);
        EXPECT_GE(all.MostBuildings, 25);
        EXPECT_GE(all.Built, 50);
        EXPECT_GE(all.Hired, 100);
        EXPECT_GE(all.DiedOut, 1);
        EXPECT_GE(all.Ended, 1);
        EXPECT_GE(all.DamagedOpened, 1);
        EXPECT_GE(all.OpenRefused, 1);
        EXPECT_GE(all.RoundTrips, 10);
        EXPECT_GE(all.Undone, 50);
        EXPECT_GE(all.Redone, 10);
    }
}

// The text of a game is all it takes to play it again, action for action.
TEST(RandomPlay, AGameReplaysFromItsText) {
    std::vector<Action> actions;
    const Outcome played = Play(7, 1500, actions);
    ASSERT_FALSE(played.Failed()) << played.Why;
    std::istringstream text(FormatGame(7, actions));
    std::string line;
    std::getline(text, line);
    EXPECT_EQ(line, "seed 7");
    std::vector<Action> parsed;
    while (std::getline(text, line)) {
        const auto a = Parse(line);
        ASSERT_TRUE(a) << line;
        parsed.push_back(*a);
    }
    ASSERT_EQ(parsed, actions);
    const Outcome replayed = Replay(7, parsed);
    EXPECT_FALSE(replayed.Failed());
    EXPECT_EQ(replayed.Numbers.Years, played.Numbers.Years);
    EXPECT_EQ(replayed.Numbers.MostSettlers, played.Numbers.MostSettlers);
    EXPECT_EQ(replayed.Numbers.Built, played.Numbers.Built);
}

}  // namespace
}  // namespace tv
