#include "rules/settlement.h"

#include <chrono>

#include "persist/ownfile.h"
#include "persist/settlementfile.h"

namespace tv {

void StartSettlement(Game& g) { BecomeSettlement(g, NewSettlementId()); }

void BecomeSettlement(Game& g, const SettlementId& id) {
    g.Settlement = id;
    const std::shared_ptr<SettlementLocks>& locks = g.Kept.Locks;
    for (int tries = 0; locks && tries < 4 && !locks->Take(g.Settlement); ++tries) g.Settlement = NewSettlementId();
}

// The heading is a file of the game's own beside the player's: its name comes
// from the game's, and the folder may be open to others, so it is never read
// or written through a link someone left under that name.
void SaveSettlementBeside(Game& g, const std::string& gamePath) {
    if (g.Settlement.Empty()) return;  // saved before the first game: no settlement yet
    WriteOwnFile(SettlementFileFor(gamePath), SettlementText(HeadingOf(g.Settlement, g.S.C, Now(g))));
}

void OpenSettlementBeside(Game& g, const std::string& gamePath) {
    const ReadResult file = ReadOwnFile(SettlementFileFor(gamePath), MaxSettlementFileSize);
    const auto heading = file.St == ReadResult::Status::Ok ? ParseSettlementText(file.Bytes) : std::nullopt;
    BecomeSettlement(g, heading && Describes(*heading, g.S.C) ? heading->Id : NewSettlementId());
}

int64_t Now(const Game& g) {
    if (g.Clock) return g.Clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace tv
