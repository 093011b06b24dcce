// The game's core as the web page sees it. The page only draws and forwards:
// everything it needs to know (the layout table, the names of the controls,
// their accessible names and hints, the help text, the pictures) and what the
// window shows after every event (the screen model) comes from here as JSON
// built from the core's own tables, and every click, mouse move, timer tick,
// file answer and closed message box goes back through the core's handlers.
//
// Files live in the module's in-memory file system: the page writes a picked
// file's bytes to OpenPath and hands it to the core's reader, and reads the
// bytes of a save back from SavePath to download them. The chronicle's table
// is written there by the core's writer too, for its export. The kept
// settlements are the core's too, in KeptFolder, which the page mirrors into
// the browser's storage (web/settlements.js).
#include <emscripten/emscripten.h>

#include <algorithm>
#include <array>
#include <exception>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <sys/stat.h>
#include <unistd.h>

#include "lang/phrase.h"
#include "persist/chroniclefile.h"
#include "persist/savefile.h"
#include "persist/settings.h"
#include "rules/accessible.h"
#include "rules/advisor.h"
#include "rules/catalogue.h"
#include "rules/commands/files.h"
#include "rules/commands/opengame.h"
#include "rules/commands/placement.h"
#include "rules/commands/window.h"
#include "rules/events.h"
#include "rules/history.h"
#include "rules/keeping.h"
#include "rules/language.h"
#include "rules/keepingtexts.h"
#include "rules/reign.h"
#include "screen/advice.h"
#include "screen/chronicleview.h"
#include "screen/commands.h"
#include "screen/controlnames.h"
#include "rules/help.h"
#include "screen/layout.h"
#include "screen/reignview.h"
#include "webtexts.h"

namespace tv::web {

namespace {

constexpr const char* Folder = "/tervania";
constexpr const char* SavePath = "/tervania/save.tvn";  // what "Сохранить" writes
constexpr const char* OpenPath = "/tervania/open.tvn";  // the file the player picked
constexpr const char* KeptFolder = "/tervania/settlements";  // the kept settlements
// The game the page kept before it kept settlements, handed over once.
constexpr const char* ImportPath = "/tervania/kept.tvn";
constexpr const char* ExportPath = "/tervania/chronicle.csv";  // the chronicle's export
// The files the game keeps on its own (the top ten and the chronicles of its
// reigns), which the page mirrors in the browser's storage.
constexpr const char* OwnFolder = "/tervania/own";

constexpr std::array<std::string_view, 12> KindNames = {
    "window", "menubar", "menuitem", "separator", "panel", "image",
    "label", "framed", "groupbox", "button", "picturebutton", "memo",
};
static_assert(KindNames.size() == size_t(Kind::Memo) + 1, "a name for every kind of control");

constexpr std::array<std::string_view, 3> BevelNames = {"none", "raised", "lowered"};
static_assert(BevelNames.size() == size_t(Bevel::Lowered) + 1);

constexpr std::array<std::string_view, 3> FileRequestNames = {"none", "save", "open"};
static_assert(FileRequestNames.size() == size_t(FileRequest::Open) + 1);

// A JSON text written front to back. Values after the first in an array or
// object get their comma from the writer.
class Json {
public:
    Json& Begin(char bracket) { Comma(); out_ += bracket; first_ = true; return *this; }
    Json& End(char bracket) { out_ += bracket; first_ = false; return *this; }
    Json& Key(std::string_view k) { Str(k); out_ += ':'; first_ = true; return *this; }
    Json& Str(std::string_view s) {
        Comma();
        out_ += '"';
        for (const char ch : s) {
            const auto u = static_cast<unsigned char>(ch);
            if (ch == '"' || ch == '\\') {
                out_ += '\\';
                out_ += ch;
            } else if (u < 0x20) {
                char esc[8];
                std::snprintf(esc, sizeof esc, "\\u%04x", u);
                out_ += esc;
            } else {
                out_ += ch;
            }
        }
        out_ += '"';
        return *this;
    }
    Json& Int(long long v) { Comma(); out_ += std::to_string(v); return *this; }
    Json& Bool(bool v) { Comma(); out_ += v ? "true" : "false"; return *this; }
    Json& Num(double v) {
        char text[32];
        std::snprintf(text, sizeof text, "%g", v);
        Comma();
        out_ += text;
        return *this;
    }
    Json& Null() { Comma(); out_ += "null"; return *this; }
    Json& Colour(Rgb c) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "#%02x%02x%02x", c.R, c.G, c.B);
        return Str(hex);
    }
    const std::string& Text() const { return out_; }

private:
    void Comma() {
        if (!first_) out_ += ',';
        first_ = false;
    }
    std::string out_;
    bool first_ = true;
};

// A picture's resource path (":/cells/house.svg") as the site serves it.
std::string SitePath(std::string_view resource) {
    if (resource.empty()) return {};
    if (resource.substr(0, 2) == ":/") resource.remove_prefix(2);
    return "assets/" + std::string(resource);
}

void WriteControl(Json& j, const LayoutEntry& e) {
    const Point at = PositionInParent(e.Id);
    const Look& l = e.L;
    j.Begin('{');
    j.Key("name").Str(ControlName(e.Id));
    j.Key("parent").Int(Idx(e.Parent));
    j.Key("kind").Str(KindNames[size_t(e.K)]);
    j.Key("rect").Begin('[').Int(at.X).Int(at.Y).Int(e.Width).Int(e.Height).End(']');
    j.Key("text").Str(e.Text);
    j.Key("bg");
    l.HasBg ? j.Colour(l.Bg) : j.Null();
    j.Key("fg");
    l.HasFg ? j.Colour(l.Fg) : j.Null();
    j.Key("px").Int(l.FontPx);
    j.Key("bold").Bool(l.Bold);
    j.Key("italic").Bool(l.Italic);
    j.Key("centred").Bool(l.Centred);
    j.Key("outer").Str(BevelNames[size_t(l.Outer)]);
    j.Key("inner").Str(BevelNames[size_t(l.Inner)]);
    j.Key("bevelWidth").Int(l.BevelWidth);
    j.Key("borderWidth").Int(l.BorderWidth);
    j.Key("single").Bool(l.SingleBorder);
    j.Key("flat").Bool(l.Flat);
    j.Key("visible").Bool(e.Visible);
    j.Key("enabled").Bool(e.Enabled);
    j.Key("click").Bool(e.Click != Handler::None);
    j.Key("move").Bool(e.Move != Handler::None);
    j.Key("popup").Str(e.Popup);
    j.Key("picture").Str(SitePath(e.Picture));
    j.Key("pictureName").Str(PictureName(e.Id));
    j.Key("introducedName").Str(IntroducedName(e.Id));
    j.Key("description").Str(AccessibleDescription(e.Id));
    j.End('}');
}

Json& WriteKeys(Json& j, const KeyNames& keys) {
    j.Begin('[');
    for (std::string_view k : keys)
        if (!k.empty()) j.Str(k);
    return j.End(']');
}

Json& WriteFigures(Json& j, std::span<const Figure> figures) {
    j.Begin('[');
    for (Figure f : figures) j.Int(static_cast<int>(f));
    return j.End(']');
}

// What the chronicle's charts draw: the figures (the columns of the
// exported table, in its order) with their colours, the tabs and their
// views (each view's figures on either axis, drawn how, which are off at
// first, and what the legend calls each, by the figure's number), the
// window's texts.
void WriteChronicleDesign(Json& j) {
    j.Key("chronicle").Begin('{');
    j.Key("figures").Begin('[');
    for (const FigureSpec& f : Figures)
        j.Begin('{').Key("name").Str(Tr(f.Name)).Key("colour").Colour(FigureColours[static_cast<size_t>(f.Id)]).End('}');
    j.End(']');
    j.Key("panels").Begin('[');
    for (const ChroniclePanel& p : ChroniclePanels) {
        j.Begin('{').Key("tab").Str(Tr(p.Tab)).Key("views").Begin('[');
        for (const ChronicleView& v : p.Views) {
            const ChartLines& l = v.Lines;
            j.Begin('{').Key("choice").Str(Tr(v.Choice)).Key("left");
            WriteFigures(j, l.Left).Key("leftTitle").Str(Tr(l.LeftTitle)).Key("right");
            WriteFigures(j, l.Right).Key("rightTitle").Str(Tr(l.RightTitle));
            j.Key("log").Bool(l.MayBeLogarithmic).Key("stacked").Bool(l.Stacked).Key("steps").Bool(l.Steps);
            j.Key("off");
            WriteFigures(j, l.Off).Key("legend").Begin('{');
            for (std::span<const Figure> side : {l.Left, l.Right})
                for (Figure f : side) j.Key(std::to_string(static_cast<int>(f))).Str(LegendName(l, f));
            j.End('}').End('}');
        }
        j.End(']').End('}');
    }
    j.End(']');
    const std::string_view name = Tr(ChronicleExportName);
    j.Key("texts").Begin('{');
    j.Key("title").Str(Tr(ChronicleTitle)).Key("logScale").Str(Tr(ChronicleLogScale)).Key("total").Str(Tr(ChronicleTotal));
    j.Key("absent").Str(Tr(ChronicleAbsent));
    j.Key("export").Str(Tr(ChronicleExportCaption)).Key("exportTitle").Str(Tr(ChronicleExportTitle));
    j.Key("exportName").Str(name).Key("exportSuffix").Str(name.substr(name.rfind('.')));
    j.End('}');
    j.End('}');
}

// The fixed texts of "Итоги правления" and "Десятка лучших".
void WriteReignDesign(Json& j) {
    namespace t = reign_text;
    j.Key("reign").Begin('{');
    j.Key("summaryTitle").Str(Tr(t::SummaryTitle)).Key("topTenTitle").Str(Tr(t::TopTenTitle));
    j.Key("endQuestion").Str(Tr(t::EndQuestion)).Key("endYes").Str(Tr(t::EndYes)).Key("endNo").Str(Tr(t::EndNo));
    j.Key("namePrompt").Str(Tr(t::NamePrompt)).Key("nameHint").Str(Tr(t::NameHint, RulerNameMaxChars));
    j.Key("maxChars").Int(RulerNameMaxChars).Key("noChronicle").Str(Tr(t::NoChronicle));
    j.Key("newGame").Str(Tr(t::NewGame)).Key("close").Str(Tr(t::Close)).Key("showSummary").Str(Tr(t::ShowSummary));
    j.Key("empty").Str(Tr(t::Empty)).Key("columns").Begin('[');
    for (std::string_view c : t::Columns) j.Str(Tr(c));
    j.End(']').End('}');
}

// The advisor's texts and colours, for its panel and the marks on the map.
void WriteAdvisorDesign(Json& j) {
    namespace T = advice_text;
    j.Key("advisor").Begin('{');
    j.Key("texts").Begin('{');
    j.Key("title").Str(Tr(T::Title)).Key("firstSteps").Str(Tr(T::FirstStepsTitle)).Key("forecast").Str(Tr(T::ForecastTitle));
    j.Key("remedyLead").Str(Tr(T::RemedyLead)).Key("chance").Str(Tr(T::ChanceMark));
    j.Key("stepDone").Str(Tr(T::StepDone)).Key("stepToDo").Str(Tr(T::StepToDo));
    j.Key("severities").Begin('[');
    for (std::string_view name : T::SeverityNames) j.Str(Tr(name));
    j.End(']');
    j.End('}');
    j.Key("colours").Begin('[');
    for (const Rgb& c : SeverityColours) j.Colour(c);
    j.End(']');
    j.Key("placementMark").Colour(PlacementMarkColour);
    j.End('}');
}

std::string DesignJson() {
    Json j;
    j.Begin('{');
    // The language the page speaks, as its document names it.
    j.Key("language").Str(SpecOf(CurrentLanguage()).Code);
    j.Key("controls").Begin('[');
    for (const LayoutEntry& e : Layout) WriteControl(j, e);
    j.End(']');
    j.Key("cellPictures").Begin('[');
    for (const char* p : CellPicture) j.Str(SitePath(p));
    j.End(']');
    j.Key("sunFrames").Begin('[');
    for (const char* p : SunFrames) j.Str(SitePath(p));
    j.End(']');
    j.Key("help").Begin('[');
    const std::string help = HelpText();
    for (size_t at = 0, end; at <= help.size(); at = end + 1) {
        end = std::min(help.find('\n', at), help.size());
        j.Str(std::string_view(help).substr(at, end - at));
    }
    j.End(']');
    j.Key("menuKeys").Begin('[');
    for (const MenuKey& k : MenuKeys) {
        j.Begin('{').Key("item").Int(Idx(k.Item)).Key("keys");
        WriteKeys(j, k.Keys).End('}');
    }
    j.End(']');
    // The commands beyond the window's design that this edition offers.
    j.Key("extras").Begin('[');
    // A command in an added menu names that menu; one in a menu of the
    // design (or on the bar) the item it is placed before. One the game
    // carries out itself ("core") runs through tv_command(id), and the
    // screen tells what it shows.
    for (const ExtraEntry& x : Extras) {
        if (!(x.Editions & Web)) continue;
        j.Begin('{').Key("name").Str(x.Name).Key("caption").Str(x.Caption).Key("isMenu").Bool(x.IsMenu);
        j.Key("id").Int(int(x.Id)).Key("core").Bool(RunByCore(x.Id));
        j.Key("menu").Str(x.Menu == Extra::Count ? std::string_view() : ExtraOf(x.Menu).Name);
        j.Key("before").Int(x.Menu == Extra::Count ? Idx(x.Before) : -1).Key("toggle").Bool(IsToggle(x.Id));
        j.Key("keys");
        WriteKeys(j, x.Keys).End('}');
    }
    j.End(']');
    WriteChronicleDesign(j);
    WriteReignDesign(j);
    WriteAdvisorDesign(j);
    j.Key("colours").Begin('{');
    j.Key("edgeHighlight").Colour(EdgeHighlight).Key("edgeShadow").Colour(EdgeShadow);
    j.Key("edgeDarkShadow").Colour(EdgeDarkShadow).Key("edgeLight").Colour(EdgeLight);
    j.Key("frameLine").Colour(FrameLine).Key("mapField").Colour(MapField).Key("mapGrid").Colour(MapGrid);
    j.End('}');
    j.Key("map").Begin('{').Key("size").Int(MapSize).Key("pitch").Int(CellPitch).Key("pixels").Int(MapPixels).End('}');
    j.Key("clientEdge").Int(ClientEdge);
    j.Key("maxTightening").Num(MaxTightening);
    j.Key("bareGrid").Int(BareGrid);
    j.Key("maxSaveBytes").Int(static_cast<long long>(MaxSaveFileSize));
    j.Key("texts").Begin('{');
    for (const WebText& t : WebTexts) j.Key(t.Key).Str(Tr(t.Text));
    j.Key("kept").Begin('{');
    j.Key("title").Str(Tr(kept_text::Title)).Key("open").Str(Tr(kept_text::OpenButton));
    j.Key("delete").Str(Tr(kept_text::DeleteButton)).Key("close").Str(Tr(kept_text::CloseButton));
    j.Key("cancel").Str(Tr(kept_text::CancelButton)).Key("columns").Begin('[');
    for (const char* c : KeptColumns()) j.Str(Tr(c));
    j.End(']').End('}');
    j.Key("defaultSaveName").Str(std::string(Tr(DefaultSaveStem)) + "." + GameFileSuffix);
    j.Key("suffix").Str(std::string(".") + GameFileSuffix);
    j.End('}');
    j.End('}');
    return j.Text();
}

// A game is in play from a new game or an opened one on: the map comes
// alive with it and stays so.
bool InGame(const Game& g) { return g.Scr[ControlId::imPole].Enabled; }

// "Итоги правления" of `r`: its lines, whether it asks for a name (and
// offers which), whether closing it starts the new game, whether it has
// charts (tv_reign_chronicle).
Json& WriteReign(Json& j, const ReignReport& r) {
    j.Begin('{').Key("lines").Begin('[');
    for (const SummaryLine& l : SummaryLines(r)) j.Begin('[').Str(l.Label).Str(l.Value).End(']');
    j.End(']');
    j.Key("askName").Bool(r.AskName).Key("defaultName").Str(r.DefaultName).Key("endsGame").Bool(r.EndsGame);
    j.Key("place").Int(r.Place).Key("hasChronicle").Bool(r.Chron != nullptr);
    return j.End('}');
}

std::string ScreenJson(const Game& g) {
    const Screen& s = g.Scr;
    Json j;
    j.Begin('{');
    j.Key("controls").Begin('[');
    for (int i = 0; i < ControlCount; ++i) {
        const ControlId c = static_cast<ControlId>(i);
        const ControlState& st = s[c];
        j.Begin('[').Str(st.Text).Bool(st.Visible).Bool(st.Enabled).Bool(IsLive(s, c)).Colour(st.Color).End(']');
    }
    j.End(']');
    j.Key("memoRevision").Int(static_cast<long long>(s.MemoRevision));
    j.Key("memo").Begin('[');
    for (const std::string& line : s.Memo) j.Str(line);
    j.End(']');
    j.Key("mapRevision").Int(static_cast<long long>(s.MapRevision));
    j.Key("cells").Begin('[');
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y) j.Int(s.Cell[x][y]);
    j.End(']');
    // The squares where the waiting building may stand, numbered as "cells" are.
    const SquareMarks marks = PlacementMarks(g);
    j.Key("marks").Begin('[');
    for (int x = 0; x < MapSize; ++x)
        for (int y = 0; y < MapSize; ++y)
            if (marks[x][y]) j.Int(x * MapSize + y);
    j.End(']');
    j.Key("sun").Begin('[').Int(s.SunFrame[0]).Int(s.SunFrame[1]).End(']');
    j.Key("messages").Begin('[');
    for (const PendingMessage& m : s.Messages) j.Str(m.Text);
    j.End(']');
    j.Key("file").Str(FileRequestNames[size_t(s.File)]);
    j.Key("close").Bool(s.CloseRequested);
    j.Key("inGame").Bool(InGame(g));
    // The commands the game carries out itself: name, caption, enabled.
    j.Key("commands").Begin('[');
    for (Extra e : CoreCommands)
        if (const auto c = CoreCommand(g, e); c && (ExtraOf(e).Editions & Web))
            j.Begin('[').Str(ExtraOf(e).Name).Str(c->Caption).Bool(c->Enabled).End(']');
    j.End(']');
    j.Key("year").Int(g.S.C.Year);
    j.Key("settlement").Str(g.Settlement.Empty() ? std::string() : g.Settlement.Text());
    j.Key("kept").Int(static_cast<long long>(g.Kept.Revision));
    j.Key("chronicle").Int(static_cast<long long>(g.Chron.Version()));
    j.Key("canEndReign").Bool(CanEndReign(g));
    j.Key("reign");
    s.Reign ? WriteReign(j, *s.Reign) : j.Null();
    j.End('}');
    return j.Text();
}

// The chronicle's records, oldest first, each a row of the figures in the
// order of the design's "figures" (null for a figure the year lacks), and
// the line over its charts.
std::string ChronicleJson(const Chronicle& c) {
    Json j;
    j.Begin('{');
    j.Key("version").Int(static_cast<long long>(c.Version()));
    j.Key("note").Str(ChronicleNote(c));
    j.Key("years").Begin('[');
    for (const YearFigures& y : c.Years()) {
        j.Begin('[');
        for (int i = 0; i < FigureCount; ++i) y.Absent[i] ? j.Null() : j.Int(y[i]);
        j.End(']');
    }
    j.End(']');
    j.End('}');
    return j.Text();
}

// What the advisor says now: its lines (each with its severity, its squares
// numbered as "cells" are, and what to do), the line over them, and the
// first steps while a game is young.
std::string AdviceJson(const Advice& a) {
    Json j;
    j.Begin('{');
    j.Key("summary").Str(a.Summary);
    j.Key("showFirstSteps").Bool(a.ShowFirstSteps);
    j.Key("firstSteps").Begin('[');
    for (const FirstStep& step : a.FirstSteps) j.Begin('{').Key("text").Str(step.Text).Key("done").Bool(step.Done).End('}');
    j.End(']');
    j.Key("lines").Begin('[');
    for (const AdviceLine& line : a.Lines) {
        j.Begin('{').Key("level").Int(static_cast<int>(line.Level)).Key("text").Str(line.Text);
        j.Key("remedy").Str(line.Remedy).Key("chance").Bool(line.Chance).Key("squares").Begin('[');
        for (const MapSquare& q : line.Squares) j.Int(q.X * MapSize + q.Y);
        j.End(']').End('}');
    }
    j.End(']');
    j.End('}');
    return j.Text();
}

// Which settlements other tabs of the page have in play, as the page last
// learnt from the browser's locks (web/settlements.js); the page holds the
// lock of the settlement in play here itself.
class PageLocks : public SettlementLocks {
public:
    bool Take(const SettlementId& id) override { return !Elsewhere.contains(id); }
    bool HeldElsewhere(const SettlementId& id) override { return Elsewhere.contains(id); }
    std::set<SettlementId> Elsewhere;
};

// The list of kept settlements as the list's dialog shows it.
std::string KeptListJson(const Game& g) {
    const KeptList list = KeptSettlementsList(g);
    Json j;
    j.Begin('{');
    j.Key("rows").Begin('[');
    for (const KeptRow& r : list.Rows) {
        j.Begin('{').Key("id").Str(r.Id.Text()).Key("cells").Begin('[');
        for (const std::string& cell : r.Cells) j.Str(cell);
        j.End(']').Key("open").Bool(r.CanOpen).Key("delete").Bool(r.CanDelete);
        j.Key("question").Str(r.DeleteQuestion).End('}');
    }
    j.End(']');
    j.Key("note").Str(list.Note);
    j.End('}');
    return j.Text();
}

std::unique_ptr<Game> game;
const auto locks = std::make_shared<PageLocks>();
std::string reply;  // the last JSON handed out; valid until the next call
std::optional<std::string> failure;  // what an error inside the core said, until the page asks
Settings settings;  // what the page keeps between visits (see tv_settings_load)
std::optional<ReignReport> past;  // a reign of the top ten looked at again (tv_past_reign)

// The chronicle of the summary shown: the reign just ended, or the one of
// the top ten looked at again; empty when it has none.
const Chronicle& ShownReignChronicle() {
    static const Chronicle none;
    const ReignReport* shown = game->Scr.Reign ? &*game->Scr.Reign : past ? &*past : nullptr;
    return shown && shown->Chron ? *shown->Chron : none;
}

const char* Reply(std::string text) {
    reply = std::move(text);
    return reply.c_str();
}

// The aids the game takes from the settings, as the desktop's window does.
void FollowSettings() {
    // The language the player chose, Russian until then, whatever the browser's.
    const Language l = LanguageFromCode(settings.Language).value_or(Language::Russian);
    if (game && l != CurrentLanguage())
        SetLanguage(*game, l);
    else
        SetCurrentLanguage(l);
    if (game) game->Aid.PlacementMarks = settings.PlacementMarks;
    if (game) game->RulerName = settings.RulerName;
}

// Runs one call of the page into the core. An error the core raises is
// caught here, as the desktop window catches what escapes a handler: its
// text waits for the page (tv_error), which shows it as the desktop shows
// it, and the game goes on. A call with an answer then answers `otherwise`.
template <class F>
void Guarded(F&& call) {
    try {
        call();
    } catch (const std::exception& ex) {
        failure = ex.what();
    } catch (...) {
        failure = std::string();  // an error without a text: an empty box, as on the desktop
    }
}

template <class F, class R = std::invoke_result_t<F>>
R Guarded(F&& call, R otherwise) {
    R result = otherwise;
    Guarded([&] { result = call(); });
    return result;
}

}  // namespace

}  // namespace tv::web

using namespace tv;
using namespace tv::web;

extern "C" {

// The layout table and everything fixed the page draws from.
EMSCRIPTEN_KEEPALIVE const char* tv_design() { return Guarded([] { return Reply(DesignJson()); }, ""); }

// A fresh session, as the program starts: `seed` seeds the generator.
EMSCRIPTEN_KEEPALIVE void tv_start(uint32_t seed) {
    mkdir(Folder, 0700);
    mkdir(KeptFolder, 0700);
    Guarded([seed] {
        game = MakeGame(seed);
        KeepIn(*game, KeptFolder, locks);
        game->Kept.Mirrored = true;
        game->OwnFolder = OwnFolder;
        FollowSettings();
    });
}

// What the window shows now.
EMSCRIPTEN_KEEPALIVE const char* tv_screen() { return Guarded([] { return Reply(ScreenJson(*game)); }, "null"); }

// A click (kind 0) or a mouse move (kind 1) on control `c`, at (x, y) in its pixels.
EMSCRIPTEN_KEEPALIVE void tv_event(int c, int kind, int x, int y) {
    if (c < 0 || c >= ControlCount) return;
    Guarded([=] {
#ifdef TERVANIA_WEB_FAULTS
        // The tests' build: "Помощь" fails inside the core, as an error
        // the core did not foresee would.
        if (c == Idx(ControlId::NHelp) && kind == 0) throw std::runtime_error("Ошибка, вызванная нарочно");
#endif
        Dispatch(*game, static_cast<ControlId>(c), kind == 0 ? EventKind::Click : EventKind::MouseMove, x, y);
    });
}

// A tick of the fast (0) or the slow (1) sun's timer; returns that sun's
// frame, all a tick changes, so the page need not read the whole screen.
EMSCRIPTEN_KEEPALIVE int tv_tick(int which) {
    return Guarded(
        [which] {
            (which == 0 ? TimerSolTimer : TimerSol_2Timer)(*game);
            return int(game->Scr.SunFrame[which == 0 ? 0 : 1]);
        },
        -1);
}

// An added command the game carries out itself ("Отменить", "Вернуть"),
// by its id in the design's extras; as a click on it, refused while a box waits.
EMSCRIPTEN_KEEPALIVE void tv_command(int id) {
    if (id < 0 || id >= ExtraCount || !RunByCore(static_cast<Extra>(id))) return;
    RunCoreCommand(*game, static_cast<Extra>(id));
}

// The oldest message box was closed.
EMSCRIPTEN_KEEPALIVE void tv_message_closed() {
    Guarded([] { MessageClosed(*game); });
}

// The answer to the pending file request: chosen (the page has written the
// picked file to tv_open_path() for an open) or cancelled. For a save,
// returns whether the saved file is ready at tv_save_path().
EMSCRIPTEN_KEEPALIVE int tv_file_chosen(int chosen) {
    const FileRequest request = game->Scr.File;
    if (request == FileRequest::Save) unlink(SavePath);
    Guarded([=] {
        FileChosen(*game, chosen ? std::optional<std::string>(request == FileRequest::Save ? SavePath : OpenPath)
                                 : std::nullopt);
    });
    unlink(OpenPath);
    struct stat st {};
    return request == FileRequest::Save && stat(SavePath, &st) == 0 ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE const char* tv_save_path() { return SavePath; }
EMSCRIPTEN_KEEPALIVE const char* tv_open_path() { return OpenPath; }
EMSCRIPTEN_KEEPALIVE const char* tv_export_path() { return ExportPath; }

// The chronicle of the game in play (see ChronicleJson).
EMSCRIPTEN_KEEPALIVE const char* tv_chronicle() {
    return Guarded([] { return Reply(ChronicleJson(game->Chron)); }, "null");
}

// Writes the chronicle as a table to tv_export_path(); 1 when it is there.
EMSCRIPTEN_KEEPALIVE int tv_export_chronicle() {
    return Guarded([] { return WriteFileAtomically(ExportPath, ChronicleTable(game->Chron.Years())).Ok ? 1 : 0; }, 0);
}

// What the advisor says now (see AdviceJson).
EMSCRIPTEN_KEEPALIVE const char* tv_advisor() {
    return Guarded([] { return Reply(AdviceJson(Advise(*game))); }, "null");
}

// ---- the kept settlements (web/settlements.js)

EMSCRIPTEN_KEEPALIVE const char* tv_kept_folder() { return KeptFolder; }

// Whether `name` is the name of a slot's file in tv_kept_folder(): the page
// writes nothing else there.
EMSCRIPTEN_KEEPALIVE int tv_is_kept_name(const char* name) { return name && KeptFileId(name) ? 1 : 0; }

// The names of the slots' files written or removed since the last call, as
// a JSON array, for the page to store alike.
EMSCRIPTEN_KEEPALIVE const char* tv_kept_changes() {
    Json j;
    j.Begin('[');
    for (const SettlementId& id : game->Kept.Changed) j.Str(KeptFileName(id));
    j.End(']');
    game->Kept.Changed.clear();
    return Reply(j.Text());
}

// How storing those went: 0 when the browser refused them (a full quota).
EMSCRIPTEN_KEEPALIVE void tv_kept_stored(int stored) {
    Guarded([stored] { KeptStored(*game, stored != 0); });
}

// The settlements other tabs have in play: identities joined by commas.
EMSCRIPTEN_KEEPALIVE void tv_held_elsewhere(const char* ids) {
    locks->Elsewhere.clear();
    for (std::string_view rest = ids ? ids : ""; !rest.empty();) {
        const size_t comma = rest.find(',');
        if (const auto id = SettlementId::FromText(rest.substr(0, comma))) locks->Elsewhere.insert(*id);
        rest.remove_prefix(comma == std::string_view::npos ? rest.size() : comma + 1);
    }
}

// Keeps the game in play (the page is hidden or left).
EMSCRIPTEN_KEEPALIVE void tv_keep() {
    Guarded([] { KeepSettlement(*game); });
}

// Whether "Продолжить" has a settlement to open.
EMSCRIPTEN_KEEPALIVE int tv_continue_offered() {
    return Guarded([] { return ContinueTarget(*game) ? 1 : 0; }, 0);
}
// "Продолжить".
EMSCRIPTEN_KEEPALIVE void tv_continue() {
    Guarded([] { ContinueSettlement(*game); });
}

// The list of kept settlements (see KeptListJson), and its two commands.
EMSCRIPTEN_KEEPALIVE const char* tv_kept_list() {
    return Guarded([] { return Reply(KeptListJson(*game)); }, "null");
}
EMSCRIPTEN_KEEPALIVE void tv_open_kept(const char* id) {
    Guarded([id] {
        if (const auto settlement = SettlementId::FromText(id ? id : "")) OpenKeptSettlement(*game, *settlement);
    });
}
EMSCRIPTEN_KEEPALIVE int tv_delete_kept(const char* id) {
    return Guarded(
        [id] {
            const auto settlement = SettlementId::FromText(id ? id : "");
            return settlement && DeleteKeptSettlement(*game, *settlement) ? 1 : 0;
        },
        0);
}

// The game the page kept before it kept settlements, which it has written to
// tv_import_path() with its chronicle's table beside it, kept as a
// settlement of its own; 0 when it is not a saved game.
EMSCRIPTEN_KEEPALIVE const char* tv_import_path() { return ImportPath; }
EMSCRIPTEN_KEEPALIVE const char* tv_import_chronicle_path() {
    static const std::string path = ChronicleFileFor(ImportPath);
    return path.c_str();
}
EMSCRIPTEN_KEEPALIVE int tv_import_kept() {
    return Guarded(
        [] {
            const ReadResult saved = ReadFileAtMost(ImportPath, MaxSaveFileSize);
            const ReadResult table = ReadFileAtMost(tv_import_chronicle_path(), MaxChronicleFileSize);
            if (saved.St != ReadResult::Status::Ok) return 0;
            return KeepSavedGame(*game, saved.Bytes, table.Bytes) ? 1 : 0;
        },
        0);
}

// The text of an error the last call raised inside the core, as JSON (null
// when none), asked once: the answer clears it. It has a buffer of its own,
// so that the page may ask after any call before it reads that call's reply.
EMSCRIPTEN_KEEPALIVE const char* tv_error() {
    static std::string said;
    Json j;
    failure ? j.Str(*failure) : j.Null();
    failure.reset();
    said = j.Text();
    return said.c_str();
}

// The settings the page keeps in the browser's storage: the very text the
// desktop keeps in its settings file, read and written by the same core, so
// that a setting is added once for both editions. The page hands in what
// its storage holds at start (nothing, or anything: what cannot be read is
// left at its default).
EMSCRIPTEN_KEEPALIVE void tv_settings_load(const char* text) {
    const std::string_view t = text ? text : "";
    settings = ParseSettings(std::span(reinterpret_cast<const uint8_t*>(t.data()), t.size()));
    FollowSettings();
}

// The settings' text, for the page to store after a change.
EMSCRIPTEN_KEEPALIVE const char* tv_settings_text() {
    const std::vector<uint8_t> text = SettingsText(settings);
    return Reply(std::string(text.begin(), text.end()));
}

// One setting by its key, as the file writes its value: a JSON string, or
// null for a key no setting has.
EMSCRIPTEN_KEEPALIVE const char* tv_setting(const char* key) {
    const std::optional<std::string> value = SettingValue(settings, key ? key : "");
    Json j;
    value ? j.Str(*value) : j.Null();
    return Reply(j.Text());
}

// Sets one setting from the text its value is written in; 1 when taken.
EMSCRIPTEN_KEEPALIVE int tv_set_setting(const char* key, const char* value) {
    if (!key || !value || !SetSettingValue(settings, key, value)) return 0;
    FollowSettings();
    return 1;
}

// Where the game keeps its own files, for the page to mirror.
EMSCRIPTEN_KEEPALIVE const char* tv_own_folder() { return OwnFolder; }

// "Завершить правление", once the player has said yes: the reign ends
// while a new game may start; "Итоги правления" then waits in the screen.
EMSCRIPTEN_KEEPALIVE void tv_end_reign() {
    Guarded([] { MEndReignClick(*game); });
}

// "Итоги правления" closed with `name` in its name's field: the reign takes
// its place in the top ten and the new game starts. Returns 1 when the
// ruler's name, kept among the settings, changed (the page stores them).
EMSCRIPTEN_KEEPALIVE int tv_reign_closed(const char* name) {
    Guarded([name] { ReignClosed(*game, name ? name : ""); });
    if (settings.RulerName == game->RulerName) return 0;
    settings.RulerName = game->RulerName;
    return 1;
}

// "Десятка лучших": the rows of the table as it is kept now, and each
// reign's settlement to look at its summary again; a table that cannot be
// read waits as a message box in the screen.
EMSCRIPTEN_KEEPALIVE const char* tv_top_ten() {
    return Guarded(
        [] {
            const TopTen table = LookAtTopTen(*game);
            Json j;
            j.Begin('[');
            for (size_t i = 0; i < table.size(); ++i) {
                j.Begin('{').Key("settlement").Str(table[i].Settlement.Text()).Key("cells").Begin('[');
                for (const std::string& cell : TopTenRowOf(table[i], int(i) + 1)) j.Str(cell);
                j.End(']').End('}');
            }
            j.End(']');
            return Reply(j.Text());
        },
        "[]");
}

// "Итоги правления" of the reign of `settlement` in the top ten (see
// WriteReign), or null when it is not there.
EMSCRIPTEN_KEEPALIVE const char* tv_past_reign(const char* settlement) {
    return Guarded(
        [settlement] {
            const std::optional<SettlementId> id = SettlementId::FromText(settlement ? settlement : "");
            past = id ? PastReign(*game, *id) : std::nullopt;
            Json j;
            past ? WriteReign(j, *past) : j.Null();
            return Reply(j.Text());
        },
        "null");
}

// The chronicle of the summary shown (see ShownReignChronicle and
// ChronicleJson).
EMSCRIPTEN_KEEPALIVE const char* tv_reign_chronicle() {
    return Guarded([] { return Reply(ChronicleJson(ShownReignChronicle())); }, "null");
}

// Writes it as a table to tv_export_path(); 1 when it is there.
EMSCRIPTEN_KEEPALIVE int tv_export_reign_chronicle() {
    return Guarded([] { return WriteFileAtomically(ExportPath, ChronicleTable(ShownReignChronicle().Years())).Ok ? 1 : 0; },
                   0);
}

}  // extern "C"
