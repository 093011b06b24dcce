/*
 * Packs a settlement's heading, game and chronicle into one slot file, takes such files apart, and
 * manages the folder that holds them. Listing reads only the start of a slot, while opening checks
 * its sizes against the whole length; both pass through ReadLines and then HeadingAt, which ties
 * the contents to the identity asked for. Locks live in separate files beside the slots. WriteKept
 * does not ask them and RemoveKept looks at them only after unlinking the slot, so a caller takes
 * the settlement first.
 */
#include "persist/keptgames.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <filesystem>
#include <utility>

#include "persist/ownfile.h"

namespace tv {

namespace {

constexpr std::string_view Suffix = ".kept";
constexpr std::string_view LockSuffix = ".lock";
constexpr std::string_view Format = "tervania-kept";
constexpr std::array<std::string_view, 3> SizeKeys = {"heading", "game", "chronicle"};

void Line(std::vector<uint8_t>& out, std::string_view key, std::string_view value) {
    out.insert(out.end(), key.begin(), key.end());
    out.push_back(' ');
    out.insert(out.end(), value.begin(), value.end());
    out.push_back('\n');
}

// A size as the writer writes it: digits without a leading zero (0 alone).
bool Size(std::string_view text, size_t& value) {
    if (text.empty() || (text[0] == '0' && text.size() > 1)) return false;
    // For an unsigned type from_chars takes no sign or space, and it reports overflow; the test of
    // `end` refuses trailing characters, as in "12x".
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

// The four lines in front of the heading: the format and the three sizes.
// Where the heading begins, or nothing.
struct Lines {
    size_t Heading = 0, Game = 0, Chronicle = 0;
    size_t Start = 0;  // the heading's first byte
};
std::optional<Lines> ReadLines(std::span<const uint8_t> bytes) {
    // The four lines take 42 bytes without the digits of the sizes, which leaves 22 digits for the
    // three together. The clip also keeps the search for a line feed from running through a large
    // file.
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), std::min(bytes.size(), KeptLinesMaxBytes));
    size_t at = 0;
    const auto next = [&](std::string_view key, std::string_view& value) {
        const size_t end = text.find('\n', at);
        if (end == std::string_view::npos) return false;
        const std::string_view line = text.substr(at, end - at);
        at = end + 1;
        if (line.size() <= key.size() + 1 || !line.starts_with(key) || line[key.size()] != ' ') return false;
        value = line.substr(key.size() + 1);
        return true;
    };
    std::string_view value;
    if (!next(Format, value) || value != std::to_string(KeptFileVersion)) return std::nullopt;
    Lines l;
    size_t* const sizes[] = {&l.Heading, &l.Game, &l.Chronicle};
    for (size_t i = 0; i < SizeKeys.size(); ++i)
        if (!next(SizeKeys[i], value) || !Size(value, *sizes[i])) return std::nullopt;
    // With this limit Start + Heading cannot exceed KeptHeadBytes, so the start that ListKept
    // reads is long enough for any heading passed here. The other two sizes are left to
    // ParseKeptFile.
    if (l.Heading > MaxSettlementFileSize) return std::nullopt;
    l.Start = at;
    return l;
}

std::optional<SettlementHeading> HeadingAt(std::span<const uint8_t> bytes, const Lines& l, const SettlementId& id) {
    if (bytes.size() < l.Start + l.Heading) return std::nullopt;
    auto h = ParseSettlementText(bytes.subspan(l.Start, l.Heading));
    if (!h || h->Id != id) return std::nullopt;
    return h;
}

std::string LockPath(const std::string& folder, const SettlementId& id) {
    return (std::filesystem::path(folder) / (id.Text() + std::string(LockSuffix))).string();
}

template <class Each>
void ForEachKeptFile(const std::string& folder, Each each) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir))
        if (const auto id = KeptFileId(entry->d_name)) each(*id);
    ::closedir(dir);
}

// Holds at most one lock, through the descriptor fd_. A flock belongs to the opened file, not to
// the program: closing the descriptor frees it, and a second open of the same file meets it as a
// stranger would.
class FolderLockSet : public SettlementLocks {
public:
    explicit FolderLockSet(std::string folder) : folder_(std::move(folder)) {}
    ~FolderLockSet() override { Release(); }
    FolderLockSet(const FolderLockSet&) = delete;
    FolderLockSet& operator=(const FolderLockSet&) = delete;

    // A lock that cannot be made (no folder, no rights) cannot be held by
    // another game either: the settlement is taken.
    bool Take(const SettlementId& id) override {
        if (id == held_ && fd_ >= 0) return true;
        Release();
        if (!MakeOwnFolders(folder_)) return true;
        // O_CLOEXEC matters for the lock: a program started from this one would otherwise inherit
        // the descriptor and keep the settlement locked after Release.
        const int fd =
            ::open(LockPath(folder_, id).c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
        if (fd < 0) return true;
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            // errno is read before close can change it. Only a lock held by another counts as a
            // refusal; after any other failure the answer is true although fd_ stays -1.
            const bool busy = errno == EWOULDBLOCK;
            ::close(fd);
            return !busy;
        }
        fd_ = fd;
        held_ = id;
        return true;
    }

    bool HeldElsewhere(const SettlementId& id) override {
        // Must come first: the probe below opens the file anew and would find this game's own lock
        // busy.
        if (id == held_ && fd_ >= 0) return false;
        const int fd = ::open(LockPath(folder_, id).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) return false;
        // A shared lock is enough to meet an exclusive one, and two games asking at once do not
        // take each other for the holder.
        const bool held = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        ::close(fd);
        return held;
    }

private:
    void Release() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
        held_ = {};
    }
    std::string folder_;
    int fd_ = -1;
    SettlementId held_;
};

}  // namespace

std::string KeptFileName(const SettlementId& id) { return id.Text() + std::string(Suffix); }

std::optional<SettlementId> KeptFileId(std::string_view name) {
    if (!name.ends_with(Suffix)) return std::nullopt;
    name.remove_suffix(Suffix.size());
    return SettlementId::FromText(name);
}

std::vector<uint8_t> KeptFile(const SettlementHeading& h, std::span<const uint8_t> game,
                              std::span<const uint8_t> chronicle) {
    const std::vector<uint8_t> heading = SettlementText(h);
    std::vector<uint8_t> out;
    out.reserve(KeptLinesMaxBytes + heading.size() + game.size() + chronicle.size());
    Line(out, Format, std::to_string(KeptFileVersion));
    Line(out, SizeKeys[0], std::to_string(heading.size()));
    Line(out, SizeKeys[1], std::to_string(game.size()));
    Line(out, SizeKeys[2], std::to_string(chronicle.size()));
    out.insert(out.end(), heading.begin(), heading.end());
    out.insert(out.end(), game.begin(), game.end());
    out.insert(out.end(), chronicle.begin(), chronicle.end());
    return out;
}

std::optional<SettlementHeading> ParseKeptHeading(std::span<const uint8_t> start, const SettlementId& id) {
    const auto lines = ReadLines(start);
    if (!lines) return std::nullopt;
    return HeadingAt(start, *lines, id);
}

std::optional<KeptSlot> ParseKeptFile(std::span<const uint8_t> bytes, const SettlementId& id) {
    if (bytes.size() > MaxKeptFileSize) return std::nullopt;
    const auto l = ReadLines(bytes);
    // Each size is capped before the sum, which therefore cannot wrap. With sizes 100, 2000 and
    // 300 the lines take 52 bytes, the game starts at 152, the chronicle at 2152, and only a file
    // of 2452 bytes passes.
    if (!l || l->Game > MaxSaveFileSize || l->Chronicle > MaxChronicleFileSize ||
        bytes.size() != l->Start + l->Heading + l->Game + l->Chronicle)
        return std::nullopt;
    auto heading = HeadingAt(bytes, *l, id);
    if (!heading) return std::nullopt;
    const auto game = bytes.subspan(l->Start + l->Heading, l->Game);
    const auto chronicle = bytes.subspan(l->Start + l->Heading + l->Game, l->Chronicle);
    return KeptSlot{*heading, {game.begin(), game.end()}, {chronicle.begin(), chronicle.end()}};
}

std::string KeptSettlementsFolder() {
    const std::string data = DataFolder();
    return data.empty() ? data : data + "/settlements";
}

std::string KeptPath(const std::string& folder, const SettlementId& id) {
    return (std::filesystem::path(folder) / KeptFileName(id)).string();
}

std::vector<SettlementHeading> ListKept(const std::string& folder) {
    std::vector<SettlementHeading> list;
    ForEachKeptFile(folder, [&](const SettlementId& id) {
        const ReadResult start = ReadOwnFileStart(KeptPath(folder, id), KeptHeadBytes);
        if (start.St != ReadResult::Status::Ok) return;
        if (auto h = ParseKeptHeading(start.Bytes, id)) list.push_back(*h);
    });
    std::sort(list.begin(), list.end(), [](const SettlementHeading& a, const SettlementHeading& b) {
        return a.Played != b.Played ? a.Played > b.Played : a.Id < b.Id;
    });
    return list;
}

size_t CountKeptFiles(const std::string& folder) {
    size_t count = 0;
    ForEachKeptFile(folder, [&](const SettlementId&) { ++count; });
    return count;
}

ReadResult ReadKept(const std::string& folder, const SettlementId& id) {
    return ReadOwnFile(KeptPath(folder, id), MaxKeptFileSize);
}

WriteResult WriteKept(const std::string& folder, const SettlementId& id, std::span<const uint8_t> bytes) {
    return WriteOwnFile(KeptPath(folder, id), bytes);
}

bool RemoveKept(const std::string& folder, const SettlementId& id) {
    const std::string path = KeptPath(folder, id);
    // A slot that was never there counts as gone. The answer is fixed here, so what happens to the
    // lock file does not change it.
    const bool gone = ::unlink(path.c_str()) == 0 || errno == ENOENT;
    // The lock goes too while no game holds it.
    const int fd = ::open(LockPath(folder, id).c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd >= 0) {
        // Any holder, this game included, makes the attempt fail and the file stay. Removing a
        // held file would let another game create and lock a new one of the same name, giving the
        // settlement two holders.
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0) ::unlink(LockPath(folder, id).c_str());
        ::close(fd);
    }
    return gone;
}

// Sets made by separate calls exclude each other even within one program, since each opens the
// lock file itself.
std::shared_ptr<SettlementLocks> FolderLocks(const std::string& folder) {
    return std::make_shared<FolderLockSet>(folder);
}

}  // namespace tv
