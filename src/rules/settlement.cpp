#include "rules/settlement.h"

#include <chrono>

#include "persist/savefile.h"
#include "persist/settlementfile.h"

namespace tv {

void StartSettlement(Game& g) { g.Settlement = NewSettlementId(); }

void SaveSettlementBeside(Game& g, const std::string& gamePath) {
    if (g.Settlement.Empty()) return;  // saved before the first game: no settlement yet
    WriteFileAtomically(SettlementFileFor(gamePath), SettlementText(HeadingOf(g.Settlement, g.S.C, Now(g))));
}

void OpenSettlementBeside(Game& g, const std::string& gamePath) {
    const ReadResult file = ReadFileAtMost(SettlementFileFor(gamePath), MaxSettlementFileSize);
    const auto heading = file.St == ReadResult::Status::Ok ? ParseSettlementText(file.Bytes) : std::nullopt;
    g.Settlement = heading && Describes(*heading, g.S.C) ? heading->Id : NewSettlementId();
}

int64_t Now(const Game& g) {
    if (g.Clock) return g.Clock();
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

}  // namespace tv
