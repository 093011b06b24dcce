// One game session: the saved state, the interaction in progress, the screen
// model and the random generator. The window holds one; tests hold as many as
// they like. Every rule that writes to the screen or draws a random number
// takes the session; one that only reads and writes the game takes its state.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "persist/keptgames.h"
#include "rules/history.h"
#include "screen/screen.h"
#include "state/chronicle.h"
#include "state/random.h"
#include "state/reign.h"
#include "state/settlement.h"
#include "state/state.h"

namespace tv {

// The aids the player may switch off ("Вид"), as the front end's settings
// keep them; a new or opened game leaves them as they are.
struct Aids {
    bool PlacementMarks = true;  // the squares where a waiting building may stand, and why others refuse
};

// Where and what this session keeps of its settlement (rules/keeping.h).
struct Keeping {
    std::string Folder;                      // where the slots lie; empty: nothing is kept
    std::shared_ptr<SettlementLocks> Locks;  // the other running games; null: none to meet
    std::vector<uint8_t> Image;              // the game as it was last kept or opened, and
    uint64_t ChronicleVersion = 0;           // its chronicle's version: nothing new to keep while so
    bool FailureTold = false;                // a failure was told, and keeping has failed since
    bool Mirrored = false;                   // the front end stores the slots too and tells how (KeptStored)
    uint64_t Revision = 0;                   // grows with every slot written or removed
    std::vector<SettlementId> Changed;       // those slots, each once, until the front end takes them
};

struct Game {
    TGameState S;
    TInteraction I;
    Aids Aid;
    Screen Scr;
    Rng Rand;
    Chronicle Chron;          // the figures of every year of this game
    History Hist;             // the player's actions of the year, to take back
    SettlementId Settlement;  // the settlement this game is (rules/settlement.h); none before the first game
    Keeping Kept;
    int32_t SunFrameIndex = 0;   // next frame of the fast sun
    int32_t SunFrameIndex2 = 0;  // next frame of the slow sun
    // The time now, in milliseconds since 1970; empty: the system's clock.
    // Tests set it to play at a time of their choosing.
    std::function<int64_t()> Clock;

    // Where the game keeps its own files (the top ten); empty: nowhere,
    // and the top ten lasts as long as the session (TopTenKept).
    std::string OwnFolder;
    TopTen TopTenKept;
    // The name the ruler gave last, offered for the next entry of the top ten.
    std::string RulerName;
};

// A new session in the state of a freshly started program: constant geometry
// set up, the game reset, the screen as designed, the generator seeded with
// `seed` (the program passes the clock).
std::unique_ptr<Game> MakeGame(uint32_t seed);

// 0..n-1, or 0 without drawing when n is 0.
int32_t Random(Game& g, int32_t n);

// An empty game (ResetGameState): the counters, map, buildings and settlers
// cleared (the square under the pointer kept, the selection on square (1, 1)),
// and any pending action or open dialog dropped. The census filters stay.
void ResetGameState(Game& g);

}  // namespace tv
