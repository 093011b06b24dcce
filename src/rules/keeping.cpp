/*
 * Writes the game in play to a slot of its own in the folder set by KeepIn, and lists, opens and
 * deletes such slots. KeepSettlement compares the serialized game and the chronicle version with
 * those in g.Kept, which MarkKept also sets once a slot is opened, so an unchanged game costs no
 * write. Each slot written or removed here is reported through Changed. With an empty folder
 * nothing is kept, listed or deleted.
 */
#include "rules/keeping.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <memory>
#include <utility>

#include "lang/phrase.h"
#include "persist/chroniclefile.h"
#include "persist/savefile.h"
#include "rules/chronicle.h"
#include "rules/commands/files.h"
#include "rules/events.h"
#include "rules/keepingtexts.h"
#include "rules/settlement.h"

namespace tv {

namespace {

// The front end that mirrors the slots elsewhere (the page, in the browser's
// storage) learns which changed.
void Changed(Game& g, const SettlementId& id) {
    Keeping& k = g.Kept;
    // Revision grows on every call, even when the id is already in the list, so a second write to
    // the same slot still moves it.
    ++k.Revision;
    if (std::find(k.Changed.begin(), k.Changed.end(), id) == k.Changed.end()) k.Changed.push_back(id);
}

bool HeldElsewhere(const Game& g, const SettlementId& id) { return g.Kept.Locks && g.Kept.Locks->HeldElsewhere(id); }

// The settlements played longest ago go while more than the limit are kept;
// one in play, here or in another running game, stays.
void DropOldest(Game& g) {
    const std::string& folder = g.Kept.Folder;
    if (CountKeptFiles(folder) <= KeptLimit) return;
    const std::vector<SettlementHeading> kept = ListKept(folder);
    size_t left = kept.size();
    // ListKept puts the most recently played first, so walking backwards meets the oldest. With 12
    // listed and a limit of 10, left goes 12, 11, 10 and the loop stops. A slot that is skipped or
    // cannot be removed does not lower left, so a newer one goes instead.
    for (auto h = kept.rbegin(); h != kept.rend() && left > KeptLimit; ++h) {
        if (h->Id == g.Settlement || HeldElsewhere(g, h->Id)) continue;
        if (!RemoveKept(folder, h->Id)) continue;
        Changed(g, h->Id);
        --left;
    }
}

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

bool Missing(const std::string& path) {
    struct stat st {};
    // Only ENOENT counts as missing; after any other lstat failure the slot is reported as
    // damaged, not gone. lstat does not follow links, so a dangling link is still present.
    return ::lstat(path.c_str(), &st) != 0 && errno == ENOENT;
}

}  // namespace

void KeepIn(Game& g, std::string folder, std::shared_ptr<SettlementLocks> locks) {
    g.Kept.Folder = std::move(folder);
    g.Kept.Locks = std::move(locks);
    // A settlement already in play must take its lock among the new locks, and may come out with a
    // new id if that is refused.
    if (!g.Settlement.Empty()) BecomeSettlement(g, g.Settlement);
}

void KeepSettlement(Game& g) {
    Keeping& k = g.Kept;
    if (k.Folder.empty() || g.Settlement.Empty()) return;
    std::vector<uint8_t> image = SerializeGame(g.S);
    // The chronicle lies outside g.S, so a change in it alone shows only in its version.
    if (image == k.Image && g.Chron.Version() == k.ChronicleVersion) return;
    const std::vector<uint8_t> file =
        KeptFile(HeadingOf(g.Settlement, g.S.C, Now(g)), image, ChronicleTable(g.Chron.Years()));
    // On failure Image and ChronicleVersion keep their old values, so the next call tries again
    // even if the game has not changed.
    if (!WriteKept(k.Folder, g.Settlement, file).Ok) return KeptStored(g, false);
    // With a mirroring front end a written file is not yet success: only KeptStored(g, true)
    // clears the flag then, or a failing mirror would be told of after every write.
    if (!k.Mirrored) k.FailureTold = false;
    k.Image = std::move(image);
    k.ChronicleVersion = g.Chron.Version();
    Changed(g, g.Settlement);
    DropOldest(g);
}

void KeptStored(Game& g, bool stored) {
    if (stored)
        g.Kept.FailureTold = false;
    else if (!std::exchange(g.Kept.FailureTold, true))
        QueueMessage(g.Scr, kept_text::Failed);
}

bool KeepSavedGame(Game& g, std::span<const uint8_t> game, std::span<const uint8_t> chronicle) {
    if (g.Kept.Folder.empty() || !CheckSavedGame(game).empty()) return false;
    TCounters c;
    {
        // The full state is needed only for its counters, so it lives on the heap and is freed at
        // the end of this block.
        auto s = std::make_unique<TGameState>();
        LoadSavedGame(game, *s);
        c = s->C;
    }
    const SettlementId id = NewSettlementId();
    const bool ours = ChronicleOfGame(chronicle, c).has_value();  // else it begins again with the year
    const std::vector<uint8_t> file =
        KeptFile(HeadingOf(id, c, Now(g)), game, ours ? chronicle : std::span<const uint8_t>());
    if (!WriteKept(g.Kept.Folder, id, file).Ok) return false;
    Changed(g, id);
    DropOldest(g);
    return true;
}

void MarkKept(Game& g) {
    if (g.Kept.Folder.empty()) return;
    g.Kept.Image = SerializeGame(g.S);
    g.Kept.ChronicleVersion = g.Chron.Version();
}

std::optional<SettlementId> ContinueTarget(const Game& g) {
    if (g.Kept.Folder.empty()) return std::nullopt;
    for (const SettlementHeading& h : ListKept(g.Kept.Folder)) {
        // Reaching the settlement in play first means no free one was played later. With A held
        // elsewhere, B in play and C free, in that order, the answer is nothing, not C.
        if (h.Id == g.Settlement) return std::nullopt;
        if (!HeldElsewhere(g, h.Id)) return h.Id;
    }
    return std::nullopt;
}

void ContinueSettlement(Game& g) {
    if (const auto id = ContinueTarget(g)) OpenKeptSettlement(g, *id);
}

// Opening is refused exactly when "Открыть" is: the command asks for its
// dialog or refuses, and the dialog is then answered here.
void OpenKeptSettlement(Game& g, const SettlementId& id) {
    Dispatch(g, ControlId::MOpen, EventKind::Click);
    if (g.Scr.File != FileRequest::Open) return;
    g.Scr.File = FileRequest::None;
    const ReadResult file = ReadKept(g.Kept.Folder, id);
    if (file.St != ReadResult::Status::Ok) {
        const bool gone = Missing(KeptPath(g.Kept.Folder, id));
        // The slot vanished without this session deleting it, so a mirror has to be told here.
        if (gone) Changed(g, id);
        return QueueMessage(g.Scr, gone ? kept_text::Gone : kept_text::Damaged);
    }
    const std::optional<KeptSlot> slot = ParseKeptFile(file.Bytes, id);
    if (!slot) return QueueMessage(g.Scr, kept_text::Damaged);
    // Reading and parsing come before this, so a damaged slot leaves the game in play untouched.
    // MarkKept comes last because it records the state and chronicle version as loaded.
    if (!OpenGameImage(g, slot->Game)) return;
    OpenChronicleFrom(g, slot->Chronicle);
    BecomeSettlement(g, id);
    MarkKept(g);
}

bool DeleteKeptSettlement(Game& g, const SettlementId& id) {
    if (g.Kept.Folder.empty() || id == g.Settlement || HeldElsewhere(g, id)) return false;
    if (!RemoveKept(g.Kept.Folder, id)) return false;
    Changed(g, id);
    return true;
}

KeptList KeptSettlementsList(const Game& g) {
    KeptList list;
    if (!g.Kept.Folder.empty())
        for (const SettlementHeading& h : ListKept(g.Kept.Folder)) {
            const bool here = h.Id == g.Settlement, elsewhere = !here && HeldElsewhere(g, h.Id);
            const std::string year = std::to_string(h.Year), people = std::to_string(h.Population),
                              score = std::to_string(h.Score);
            KeptRow row;
            row.Id = h.Id;
            row.Cells = {year, people, score, PlayedAt(h.Played),
                         std::string(here        ? Tr(kept_text::Here)
                                     : elsewhere ? Tr(kept_text::Elsewhere)
                                                 : "")};
            row.CanOpen = row.CanDelete = !here && !elsewhere;
            row.DeleteQuestion = Tr(kept_text::DeleteQuestion, year, people, score);
            list.Rows.push_back(std::move(row));
        }
    list.Note = list.Rows.empty() ? std::string(Tr(kept_text::None)) : Tr(kept_text::Note, KeptLimit);
    return list;
}

const std::array<const char*, KeptColumnCount>& KeptColumns() {
    static constexpr std::array<const char*, KeptColumnCount> columns = {
        kept_text::Year, kept_text::Population, kept_text::Score, kept_text::Played, kept_text::Where};
    return columns;
}

std::string PlayedAt(int64_t ms) {
    const std::time_t seconds = static_cast<std::time_t>(ms / 1000);
    std::tm local{};
    // tm_mon counts from 0 and tm_year from 1900: 5 March 2024, 9:07 is held as 5, 2, 124, 9, 7
    // and gives "05", "03", "2024", "09", "07". A time that cannot be converted gives an empty
    // string.
    if (::localtime_r(&seconds, &local) == nullptr) return {};
    return Format(Tr(kept_text::PlayedAt),
                  {TwoDigits(local.tm_mday), TwoDigits(local.tm_mon + 1), std::to_string(local.tm_year + 1900),
                   TwoDigits(local.tm_hour), TwoDigits(local.tm_min)});
}

}  // namespace tv
