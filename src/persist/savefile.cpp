#include "persist/savefile.h"

#include <array>
#include <string_view>

#include "lang/phrase.h"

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

// The refusal, in the current language: "Игру открыть нельзя: <reason>! :(".
std::string Why(const Phrase& reason) { return Phrase(N_("Игру открыть нельзя: {0}! :("), reason).Text(); }

// A count the file gives that no game can have is told in words; the number
// read, which may be any 32 bits of a damaged file, follows on a line of its
// own with the range a game keeps to.
constexpr std::string_view NegativeBuildings = N_("в файле записано отрицательное число построек");
constexpr std::string_view TooManyBuildings = N_("в файле записано больше построек, чем умещается на карте");
constexpr std::string_view NegativePopulation = N_("в файле записана отрицательная численность тервании");
constexpr std::string_view TooManySettlers = N_("в файле записано больше жителей, чем бывает в тервании");
constexpr std::string_view CountRead = N_("Записано: {0}, а бывает от 0 до {1}.");

// A count out of 0…`most`: in words, then what was read.
std::string WrongCount(int32_t read, int32_t most, std::string_view below, std::string_view above) {
    return Why(read < 0 ? below : above) + "\n" + Tr(CountRead, read, most);
}

// Texts number squares, buildings and settlers from 1, as the player sees them.
std::string Square(int x, int y) { return "(" + std::to_string(x + 1) + ", " + std::to_string(y + 1) + ")"; }
// TRANSLATORS: the number of a building or a settler in the saved file.
Phrase Number(int k) { return Phrase(N_("№{0}"), k + 1); }

bool OnMap(int32_t v) { return v >= 0 && v < MapSize; }

// The size and the two counts. Empty when the file's length fits its counts.
std::string CheckSize(std::span<const uint8_t> bytes, int32_t& buildings, int32_t& population) {
    if (bytes.size() < SaveHeaderBytes) return Why(N_("файл слишком короткий для сохраненной игры"));
    buildings = Reader(bytes, BuildingCountOffset).I32();
    population = Reader(bytes, PopulationOffset).I32();
    if (buildings < 0 || buildings > MaxBuildings)
        return WrongCount(buildings, MaxBuildings, NegativeBuildings, TooManyBuildings);
    if (population < 0 || population > MaxSavedPopulation)
        return WrongCount(population, MaxSavedPopulation, NegativePopulation, TooManySettlers);
    const size_t expected = SaveFileSize(buildings, population);
    if (bytes.size() < expected) return Why(N_("файл обрывается, не все постройки и жители на месте"));
    if (bytes.size() > expected) return Why(N_("в конце файла лишние данные"));
    return {};
}

std::string CheckCells(const TCounters& c) {
    if (!OnMap(c.HoverCellX) || !OnMap(c.HoverCellY)) return Why(N_("клетка под указателем лежит за краем карты"));
    if (!OnMap(c.SelCellX) || !OnMap(c.SelCellY)) return Why(N_("выбранная клетка лежит за краем карты"));
    // The census may point past the last settler after deaths (the panel
    // limits it), but never outside the settler table.
    if (c.CensusIndex < 0 || c.CensusIndex >= MaxSettlers)
        return Why(N_("перепись указывает на несуществующего жителя"));
    return {};
}

// Every record stands on a square of the map that shows its type and points
// back at it; every building square points at such a record; every other
// square points at nothing, as the game leaves it.
template <class State>
std::string CheckBuildings(const State& s) {
    for (int k = 0; k < s.BuildingCount; ++k) {
        const TBuilding& b = s.Buildings[k];
        if (!IsBuildingType(b.Type)) return Why(Phrase(N_("постройка {0} непонятного типа"), Number(k)));
        if (!OnMap(b.CellX) || !OnMap(b.CellY)) return Why(Phrase(N_("постройка {0} стоит за краем карты"), Number(k)));
    }
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) {
            const TMapCell& cell = s.Map[x][y];
            if (cell.Type < 0 || cell.Type >= CellTypeCount)
                return Why(Phrase(N_("неизвестно, что стоит на клетке {0}"), Square(x, y)));
            if (!IsBuildingType(cell.Type)) {
                if (cell.Building != 0)
                    return Why(Phrase(N_("клетка {0} ссылается на постройку, которой там нет"), Square(x, y)));
                continue;
            }
            const int32_t k = cell.Building;
            if (k < 0 || k >= s.BuildingCount || s.Buildings[k].Type != cell.Type || s.Buildings[k].CellX != x ||
                s.Buildings[k].CellY != y)
                return Why(Phrase(N_("постройка на клетке {0} не найдена среди построек"), Square(x, y)));
        }
    for (int k = 0; k < s.BuildingCount; ++k) {
        const TBuilding& b = s.Buildings[k];
        if (s.Map[b.CellX][b.CellY].Building != k) return Why(Phrase(N_("постройки {0} нет на карте"), Number(k)));
    }
    return {};
}

std::string CheckSettlers(std::span<const uint8_t> bytes, int32_t buildings, int32_t population) {
    Reader r(bytes, SaveHeaderBytes + SaveBuildingBytes * static_cast<size_t>(buildings));
    for (int k = 0; k < population; ++k) {
        const TSettler p = ReadSettler(r);
        if (p.Male > 1) return Why(Phrase(N_("у жителя {0} непонятный пол"), Number(k)));
        const int32_t names =
            p.Male ? static_cast<int32_t>(MaleNames.size()) : static_cast<int32_t>(FemaleNames.size());
        if (p.Name < 0 || p.Name >= names) return Why(Phrase(N_("у жителя {0} неизвестное имя"), Number(k)));
        if (p.Profession < 0 || p.Profession >= ProfessionCount)
            return Why(Phrase(N_("у жителя {0} неизвестная профессия"), Number(k)));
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

// ---------------------------------------------------------------- names

namespace {

bool EndsWithIgnoringCase(std::string_view s, std::string_view suffix) {
    if (s.size() <= suffix.size()) return false;
    s.remove_prefix(s.size() - suffix.size());
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i] >= 'A' && s[i] <= 'Z' ? static_cast<char>(s[i] - 'A' + 'a') : s[i];
        if (c != suffix[i]) return false;
    }
    return true;
}

}  // namespace

std::string BesideSavedGame(const std::string& gamePath, std::string_view suffix) {
    const std::string gameSuffix = std::string(".") + GameFileSuffix;
    std::string base = gamePath;
    if (EndsWithIgnoringCase(base, gameSuffix)) base.resize(base.size() - gameSuffix.size());
    base += suffix;
    return base;
}

// ---------------------------------------------------------------- reading

ReadResult ReadSaveFile(const std::string& path) { return ReadFileAtMost(path, MaxSaveFileSize); }

}  // namespace tv
