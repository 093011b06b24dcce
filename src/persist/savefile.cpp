#include "persist/savefile.h"

#include <dirent.h>
#include <fcntl.h>
#include <pthread.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string_view>
#include <utility>

#include "state/fill.h"

namespace tv {

// ---------------------------------------------------------------- the format

namespace {

// Writes little-endian fields one byte at a time, whatever the host's layout.
class Writer {
public:
    explicit Writer(std::vector<uint8_t>& out) : out_(out) {}
    void I32(int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) out_.push_back(static_cast<uint8_t>(u >> shift));
    }
    void U8(uint8_t v) { out_.push_back(v); }

private:
    std::vector<uint8_t>& out_;
};

// Reads what the writer wrote. The caller has checked the size first.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> in, size_t pos = 0) : in_(in), pos_(pos) {}
    int32_t I32() {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u |= static_cast<uint32_t>(in_[pos_ + i]) << (8 * i);
        pos_ += 4;
        return static_cast<int32_t>(u);
    }
    uint8_t U8() { return in_[pos_++]; }

private:
    std::span<const uint8_t> in_;
    size_t pos_;
};

constexpr size_t PopulationOffset = 17 * 4;
constexpr size_t BuildingCountOffset = SaveCounterBytes + SaveMapBytes;

void WriteBuilding(Writer& w, const TBuilding& b) {
    for (int32_t v : {b.Type, b.Housing, b.Lifetime, b.Age, b.CellX, b.CellY, b.MaxWorkers, b.Workers}) w.I32(v);
    for (int32_t v : b.Income) w.I32(v);
}

TBuilding ReadBuilding(Reader& r) {
    TBuilding b;
    for (int32_t* f : {&b.Type, &b.Housing, &b.Lifetime, &b.Age, &b.CellX, &b.CellY, &b.MaxWorkers, &b.Workers})
        *f = r.I32();
    for (int32_t& v : b.Income) v = r.I32();
    return b;
}

void WriteSettler(Writer& w, const TSettler& s) {
    w.I32(s.Name);
    w.U8(s.Male);
    w.I32(s.LifeSpan);
    w.I32(s.Age);
    w.I32(s.Profession);
    w.I32(s.Employed);
}

TSettler ReadSettler(Reader& r) {
    TSettler s;
    s.Name = r.I32();
    s.Male = r.U8();
    s.LifeSpan = r.I32();
    s.Age = r.I32();
    s.Profession = r.I32();
    s.Employed = r.I32();
    return s;
}

}  // namespace

std::vector<uint8_t> SerializeGame(const TGameState& s) {
    std::vector<uint8_t> out;
    out.reserve(SaveFileSize(s.BuildingCount, s.C.Population));
    Writer w(out);
    for (int32_t word : CounterWordsOf(s.C)) w.I32(word);
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            w.I32(s.Map[x][y].Type);
            w.I32(s.Map[x][y].Building);
        }
    w.I32(s.BuildingCount);
    for (int k = 0; k < s.BuildingCount; ++k) WriteBuilding(w, s.Buildings[k]);
    for (int k = 0; k < s.C.Population; ++k) WriteSettler(w, s.Settlers[k]);
    return out;
}

// ---------------------------------------------------------------- validation

namespace {

constexpr std::string_view Refused = "Игру открыть нельзя: ";
constexpr std::string_view Sad = "! :(";

// A count the file gives that no game can have is told in words; the number
// read, which may be any 32 bits of a damaged file, follows on a line of its
// own with the range a game keeps to.
constexpr std::string_view NegativeBuildings = "в файле записано отрицательное число построек";
constexpr std::string_view TooManyBuildings = "в файле записано больше построек, чем умещается на карте";
constexpr std::string_view NegativePopulation = "в файле записана отрицательная численность тервании";
constexpr std::string_view TooManySettlers = "в файле записано больше жителей, чем бывает в тервании";
constexpr std::string_view CountRead = "Записано: {0}, а бывает от 0 до {1}.";

std::string Why(std::string_view reason) {
    std::string m(Refused);
    m += reason;
    m += Sad;
    return m;
}

// A count out of 0…`most`: in words, then what was read.
std::string WrongCount(int32_t read, int32_t most, std::string_view below, std::string_view above) {
    return Why(read < 0 ? below : above) + "\n" + Fill(CountRead, {Num(read), Num(most)});
}

// Texts number squares, buildings and settlers from 1, as the player sees them.
std::string Square(int x, int y) { return "(" + std::to_string(x + 1) + ", " + std::to_string(y + 1) + ")"; }
std::string Number(int k) { return "№" + std::to_string(k + 1); }

bool OnMap(int32_t v) { return v >= 0 && v < MapSize; }

// The size and the two counts. Empty when the file's length fits its counts.
std::string CheckSize(std::span<const uint8_t> bytes, int32_t& buildings, int32_t& population) {
    if (bytes.size() < SaveHeaderBytes) return Why("файл слишком короткий для сохраненной игры");
    buildings = Reader(bytes, BuildingCountOffset).I32();
    population = Reader(bytes, PopulationOffset).I32();
    if (buildings < 0 || buildings > MaxBuildings)
        return WrongCount(buildings, MaxBuildings, NegativeBuildings, TooManyBuildings);
    if (population < 0 || population > MaxSavedPopulation)
        return WrongCount(population, MaxSavedPopulation, NegativePopulation, TooManySettlers);
    const size_t expected = SaveFileSize(buildings, population);
    if (bytes.size() < expected) return Why("файл обрывается, не все постройки и жители на месте");
    if (bytes.size() > expected) return Why("в конце файла лишние данные");
    return {};
}

std::string CheckCells(const TCounters& c) {
    if (!OnMap(c.HoverCellX) || !OnMap(c.HoverCellY)) return Why("клетка под указателем лежит за краем карты");
    if (!OnMap(c.SelCellX) || !OnMap(c.SelCellY)) return Why("выбранная клетка лежит за краем карты");
    // The census may point past the last settler after deaths (the panel
    // limits it), but never outside the settler table.
    if (c.CensusIndex < 0 || c.CensusIndex >= MaxSettlers) return Why("перепись указывает на несуществующего жителя");
    return {};
}

// Every record stands on a square of the map that shows its type and points
// back at it; every building square points at such a record; every other
// square points at nothing, as the game leaves it.
template <class State>
std::string CheckBuildings(const State& s) {
    for (int k = 0; k < s.BuildingCount; ++k) {
        const TBuilding& b = s.Buildings[k];
        if (!IsBuildingType(b.Type)) return Why("постройка " + Number(k) + " непонятного типа");
        if (!OnMap(b.CellX) || !OnMap(b.CellY)) return Why("постройка " + Number(k) + " стоит за краем карты");
    }
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            const TMapCell& cell = s.Map[x][y];
            if (cell.Type < 0 || cell.Type >= CellTypeCount)
                return Why("неизвестно, что стоит на клетке " + Square(x, y));
            if (!IsBuildingType(cell.Type)) {
                if (cell.Building != 0)
                    return Why("клетка " + Square(x, y) + " ссылается на постройку, которой там нет");
                continue;
            }
            const int32_t k = cell.Building;
            if (k < 0 || k >= s.BuildingCount || s.Buildings[k].Type != cell.Type || s.Buildings[k].CellX != x ||
                s.Buildings[k].CellY != y)
                return Why("постройка на клетке " + Square(x, y) + " не найдена среди построек");
        }
    for (int k = 0; k < s.BuildingCount; ++k) {
        const TBuilding& b = s.Buildings[k];
        if (s.Map[b.CellX][b.CellY].Building != k) return Why("постройки " + Number(k) + " нет на карте");
    }
    return {};
}

std::string CheckSettlers(std::span<const uint8_t> bytes, int32_t buildings, int32_t population) {
    Reader r(bytes, SaveHeaderBytes + SaveBuildingBytes * static_cast<size_t>(buildings));
    for (int k = 0; k < population; ++k) {
        const TSettler p = ReadSettler(r);
        if (p.Male > 1) return Why("у жителя " + Number(k) + " непонятный пол");
        const int32_t names =
            p.Male ? static_cast<int32_t>(MaleNames.size()) : static_cast<int32_t>(FemaleNames.size());
        if (p.Name < 0 || p.Name >= names) return Why("у жителя " + Number(k) + " неизвестное имя");
        if (p.Profession < 0 || p.Profession >= ProfessionCount)
            return Why("у жителя " + Number(k) + " неизвестная профессия");
    }
    return {};
}

}  // namespace

namespace {

// Everything in front of the settler records: small enough to be read and
// checked beside the game in progress. The settlers, most of a large file,
// are checked where they lie in the file and read only into the game that
// takes them, so that opening a game builds no second copy of them.
struct SavedHead {
    TCounters C;
    TMapCell Map[MapSize][MapSize];
    int32_t BuildingCount = 0;
    TBuilding Buildings[MaxBuildings];
};

// Reads the counters, the squares' types and buildings (their pixel geometry
// is not in the file and stays as it is), the building count and the
// building records in use. Returns the reader at the first settler record.
template <class State>
Reader ReadHead(std::span<const uint8_t> bytes, State& s) {
    Reader r(bytes);
    std::array<int32_t, CounterWords> words{};
    for (int32_t& word : words) word = r.I32();
    s.C = CountersFromWords(words);
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            s.Map[x][y].Type = r.I32();
            s.Map[x][y].Building = r.I32();
        }
    s.BuildingCount = r.I32();
    for (int k = 0; k < s.BuildingCount; ++k) s.Buildings[k] = ReadBuilding(r);
    return r;
}

}  // namespace

std::string CheckSavedGame(std::span<const uint8_t> bytes) {
    int32_t buildings = 0, population = 0;
    if (std::string e = CheckSize(bytes, buildings, population); !e.empty()) return e;
    const auto head = std::make_unique<SavedHead>();
    ReadHead(bytes, *head);
    if (std::string e = CheckCells(head->C); !e.empty()) return e;
    if (std::string e = CheckBuildings(*head); !e.empty()) return e;
    return CheckSettlers(bytes, buildings, population);
}

void LoadSavedGame(std::span<const uint8_t> bytes, TGameState& s) {
    Reader r = ReadHead(bytes, s);
    for (int k = 0; k < s.C.Population; ++k) s.Settlers[k] = ReadSettler(r);
}

ParseResult ParseGame(std::span<const uint8_t> bytes) {
    ParseResult result;
    result.Error = CheckSavedGame(bytes);
    if (!result.Error.empty()) return result;
    result.State = std::make_unique<TGameState>();
    LoadSavedGame(bytes, *result.State);
    return result;
}

// ---------------------------------------------------------------- file descriptors

namespace {

// A file descriptor, closed when it goes out of scope.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    Fd& operator=(Fd&& other) noexcept {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    int Get() const { return fd_; }
    explicit operator bool() const { return fd_ >= 0; }
    // Closes now, for a caller who must know whether it worked.
    bool Close() { return ::close(std::exchange(fd_, -1)) == 0; }

private:
    int fd_;
};

}  // namespace

// ---------------------------------------------------------------- reading

ReadResult ReadSaveFile(const std::string& path) { return ReadFileAtMost(path, MaxSaveFileSize); }

ReadResult ReadFileAtMost(const std::string& path, size_t limit) {
    ReadResult result;
    // Non-blocking, so that a pipe without a writer cannot hang the game; it
    // is refused as not a regular file right after.
    const Fd fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
    if (!fd) return result;
    struct stat st {};
    if (::fstat(fd.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return result;
    if (static_cast<uint64_t>(st.st_size) > limit) return {ReadResult::Status::TooLarge, {}};
    // Read to the end, but never more than one byte past the limit:
    // the file may have grown since fstat.
    std::vector<uint8_t> bytes(static_cast<size_t>(st.st_size) + 1);
    size_t got = 0;
    for (;;) {
        if (got == bytes.size()) {
            if (bytes.size() > limit) return {ReadResult::Status::TooLarge, {}};
            bytes.resize(std::min(bytes.size() * 2, limit + 1));
        }
        const ssize_t n = ::read(fd.Get(), bytes.data() + got, bytes.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return result;
        if (n == 0) break;
        got += static_cast<size_t>(n);
    }
    bytes.resize(got);
    result.St = ReadResult::Status::Ok;
    result.Bytes = std::move(bytes);
    return result;
}

// ---------------------------------------------------------------- writing

namespace {

namespace fs = std::filesystem;

std::string Failure(std::string_view what, const std::string& path) {
    std::string m(what);
    m += " ";
    m += path;
    m += ": ";
    m += std::strerror(errno);
    return m;
}

// A write past the file size limit (ulimit -f) fails with EFBIG, and the
// system also sends the writing thread SIGXFSZ, whose default action ends the
// program and loses the game. While a save writes, the signal is held back
// in this thread and then taken, so that the limit is a failed save like any
// other, whatever the program does with the signal.
class FileSizeSignalHeld {
public:
    FileSizeSignalHeld() {
        sigemptyset(&signal_);
        sigaddset(&signal_, SIGXFSZ);
        pthread_sigmask(SIG_BLOCK, &signal_, &before_);
    }
    ~FileSizeSignalHeld() {
        const int saved = errno;
        const timespec now{};
        while (sigtimedwait(&signal_, nullptr, &now) < 0 && errno == EINTR) {
        }
        pthread_sigmask(SIG_SETMASK, &before_, nullptr);
        errno = saved;
    }
    FileSizeSignalHeld(const FileSizeSignalHeld&) = delete;
    FileSizeSignalHeld& operator=(const FileSizeSignalHeld&) = delete;

private:
    sigset_t signal_{};
    sigset_t before_{};
};

bool WriteAll(int fd, std::span<const uint8_t> bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            if (n == 0) errno = EIO;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// A temporary of ours is named `.tervania-PID-N.tmp`: short, whatever the
// target's name, and telling which process made it.
constexpr std::string_view TempPrefix = ".tervania-";
constexpr std::string_view TempSuffix = ".tmp";

std::string TempName(long pid, int n) {
    return std::string(TempPrefix) + std::to_string(pid) + "-" + std::to_string(n) + std::string(TempSuffix);
}

// The process that made the temporary `name`, or 0 when the name is not
// exactly one we make.
long TempMaker(std::string_view name) {
    if (!name.starts_with(TempPrefix)) return 0;
    const char* const end = name.data() + name.size();
    long pid = 0;
    int n = 0;
    const auto [dash, e1] = std::from_chars(name.data() + TempPrefix.size(), end, pid);
    if (e1 != std::errc() || dash == end || *dash != '-') return 0;
    if (std::from_chars(dash + 1, end, n).ec != std::errc() || pid <= 0 || n < 0) return 0;
    return TempName(pid, n) == name ? pid : 0;
}

// A save killed between naming its temporary and renaming it leaves the
// temporary behind. Those of ours in `folder` whose process is gone are
// removed; nothing else is touched: not another user's, not a link or a
// folder, not one of a process still running.
void RemoveStaleTemporaries(const fs::path& folder) {
    DIR* dir = ::opendir(folder.c_str());
    if (dir == nullptr) return;
    while (const dirent* entry = ::readdir(dir)) {
        const long pid = TempMaker(entry->d_name);
        if (pid == 0 || ::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        struct stat st {};
        if (::fstatat(::dirfd(dir), entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            st.st_uid == ::geteuid())
            ::unlinkat(::dirfd(dir), entry->d_name, 0);
    }
    ::closedir(dir);
}

// The new content on its way to the target's folder: an unnamed file where
// the file system can make one, so that a save killed while it writes leaves
// nothing; else a file under a name of ours. It is named just before the
// rename; a name it still has when it goes out of scope is removed.
struct Temporary {
    Fd File;
    std::string Name;
    Temporary() = default;
    Temporary(const Temporary&) = delete;
    Temporary& operator=(const Temporary&) = delete;
    ~Temporary() {
        if (!Name.empty()) ::unlink(Name.c_str());
    }
};

// Gives the temporary a free name of ours in `folder`: `place` makes the
// file under a name (creating it, or linking the unnamed one in) and fails
// with EEXIST while the name is taken.
template <class Place>
bool NameTemporary(Temporary& temp, const fs::path& folder, Place place) {
    RemoveStaleTemporaries(folder);
    for (int n = 0; n < 100; ++n) {
        std::string name = (folder / TempName(::getpid(), n)).string();
        if (place(name)) {
            temp.Name = std::move(name);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

// An unnamed temporary in `folder`, or where the file system has none, a
// named one. Made with `mode`, narrowed by the umask.
bool MakeTemporary(Temporary& temp, const fs::path& folder, mode_t mode) {
    temp.File = Fd(::open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode));
    if (temp.File || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return bool(temp.File);
    return NameTemporary(temp, folder, [&](const std::string& name) {
        temp.File = Fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
        return bool(temp.File);
    });
}

// Links the unnamed temporary into `folder`, ready to be renamed.
bool LinkTemporary(Temporary& temp, const fs::path& folder) {
    if (!temp.Name.empty()) return true;
    const std::string self = "/proc/self/fd/" + std::to_string(temp.File.Get());
    return NameTemporary(temp, folder, [&](const std::string& name) {
        return ::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0;
    });
}

// The new file takes the old one's owner and group where the system lets the
// saver give them (root saving a player's file leaves it his; a player may
// give it a group of his), then its exact permissions, which a change of
// owner may have cut.
void KeepOwnerAndPermissions(int fd, const struct stat& old) {
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) ::fchown(fd, static_cast<uid_t>(-1), old.st_gid);
    ::fchmod(fd, old.st_mode & 07777);
}

// The folder will not take a new name from the player: he may not write it,
// or its sticky bit keeps the file, which is not his, from being replaced.
bool FolderRefuses(int error) { return error == EACCES || error == EPERM; }

// A file the player may write, in a folder that takes no new file from him,
// is written over where it stands: not atomic, but what writing that file
// means there. A file size limit the save would pass is found before anything
// is written, so the old content is kept then.
bool WriteInPlace(int fd, std::span<const uint8_t> bytes) {
    rlimit limit{};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY && bytes.size() > limit.rlim_cur) {
        errno = EFBIG;
        return false;
    }
    return WriteAll(fd, bytes) && ::ftruncate(fd, static_cast<off_t>(bytes.size())) == 0 && ::fsync(fd) == 0;
}

// Makes the rename itself durable. Some file systems cannot sync a folder;
// the file is in place by then, so this is done as well as the system allows.
void SyncFolder(const fs::path& folder) {
    const Fd fd(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (fd) ::fsync(fd.Get());
}

}  // namespace

WriteResult WriteFileAtomically(const std::string& path, std::span<const uint8_t> bytes) {
    const FileSizeSignalHeld held;
    WriteResult result;
    const auto fail = [&result](std::string_view what, const std::string& where) {
        result.Error = Failure(what, where);
        return result;
    };

    // An existing target must be a regular file: renaming over a device, a
    // folder or a pipe would replace it rather than write to it. A link to a
    // file is followed, so that the link stays and the file behind it is
    // saved. The file is opened for writing first: the save goes ahead
    // exactly when the player may write it himself.
    fs::path target(path);
    Fd old;
    struct stat st {};
    const auto notAFile = [&] {
        errno = EINVAL;
        return fail("not a regular file:", path);
    };
    if (::stat(path.c_str(), &st) == 0) {
        if (!S_ISREG(st.st_mode)) return notAFile();
        char real[PATH_MAX];
        if (::realpath(path.c_str(), real) == nullptr) return fail("cannot resolve", path);
        target = real;
        old = Fd(::open(real, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (!old) return fail("may not write", path);
        if (::fstat(old.Get(), &st) != 0 || !S_ISREG(st.st_mode)) return notAFile();  // swapped meanwhile
    } else if (errno != ENOENT) {
        return fail("cannot look at", path);
    }

    fs::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    const auto inPlace = [&] {
        if (!WriteInPlace(old.Get(), bytes)) return fail("cannot write in place", target.string());
        result.Ok = true;
        return result;
    };

    Temporary temp;
    if (!MakeTemporary(temp, folder, old ? 0600 : 0666)) {
        if (old && FolderRefuses(errno)) return inPlace();
        return fail("cannot create a temporary file in", folder.string());
    }
    if (old) KeepOwnerAndPermissions(temp.File.Get(), st);
    if (!WriteAll(temp.File.Get(), bytes)) return fail("cannot write a temporary file in", folder.string());
    if (::fsync(temp.File.Get()) != 0) return fail("cannot flush a temporary file in", folder.string());
    if (!LinkTemporary(temp, folder)) return fail("cannot name a temporary file in", folder.string());
    if (!temp.File.Close()) return fail("cannot close", temp.Name);
    if (::rename(temp.Name.c_str(), target.c_str()) != 0) {
        if (old && FolderRefuses(errno)) return inPlace();
        return fail("cannot rename to " + target.string() + ":", temp.Name);
    }
    temp.Name.clear();
    SyncFolder(folder);
    result.Ok = true;
    return result;
}

}  // namespace tv
