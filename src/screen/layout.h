// The design of the one window: every control with its parent, kind,
// position, size, fixed text, look, initial visibility and enabled state, and
// the handlers its events are bound to. The window is built from this table
// and the game dispatches events through it.
#pragma once

#include <array>
#include <cstdint>

#include "lang/tr.h"
#include "screen/controls.h"
#include "screen/screen.h"

namespace tv {

// clang-format off
enum class Kind : int8_t {
    Window, MenuBar, MenuItem, Separator, Panel, Image, Label, FramedText, GroupBox,
    Button, PictureButton, Memo,
};
// clang-format on

// Bevels of a panel: an outer and an inner bevel, each none, raised or lowered.
enum class Bevel : int8_t { None, Raised, Lowered };

// Where a control hugs its parent's edge ("along the top", "fills the client area").
enum class Align : int8_t { None, Top, Left, Client };

struct Look {
    bool HasBg = false;  // false: the parent shows through
    Rgb Bg{};
    bool HasFg = false;  // false: the system's window-text colour
    Rgb Fg{};
    int8_t FontPx = 11;  // font pixel height
    bool Bold = false;
    bool Italic = false;
    bool Centred = false;
    Bevel Outer = Bevel::None;
    Bevel Inner = Bevel::None;
    int8_t BevelWidth = 0;
    int8_t BorderWidth = 0;     // space between outer and inner bevel
    bool SingleBorder = false;  // a thin line frame around the control
    bool Transparent = false;   // pictures drawn without background
    bool Flat = false;          // group box drawn flat
};

struct LayoutEntry {
    ControlId Id;
    ControlId Parent;  // FTervaniy for top-level; N1/MMenu1 for menu items
    Kind K;
    int16_t Left, Top, Width, Height;
    // Fixed caption, or "" (menu items: their caption), a text of the
    // catalogue; BPereuchit's price is put in by the rules (RetrainingCaption).
    const char* Text;
    Look L;
    bool Visible;
    bool Enabled;
    Handler Click;
    Handler Move;
    const char* Popup;    // pop-up hint, or ""
    const char* Picture;  // resource path of the picture or glyph, or ""
};

// The rows of the table, in ControlId order (Layout below is made of them).
// clang-format off
namespace layout_rows {

using C = ControlId;
using H = Handler;

// A row of the table, built with a few chained modifiers so that every row
// says only what differs from a plain control of its kind.
struct Row {
    LayoutEntry e;
    constexpr Row(C id, C parent, Kind k, int x, int y, int w, int h)
        : e{id, parent, k, int16_t(x), int16_t(y), int16_t(w), int16_t(h), "", Look{}, true, true,
            H::None, H::None, "", ""} {}
    constexpr Row text(const char* t) const { Row r = *this; r.e.Text = t; return r; }
    constexpr Row bg(Rgb c) const { Row r = *this; r.e.L.HasBg = true; r.e.L.Bg = c; return r; }
    constexpr Row fg(Rgb c) const { Row r = *this; r.e.L.HasFg = true; r.e.L.Fg = c; return r; }
    constexpr Row px(int p) const { Row r = *this; r.e.L.FontPx = int8_t(p); return r; }
    constexpr Row bold() const { Row r = *this; r.e.L.Bold = true; return r; }
    constexpr Row italic() const { Row r = *this; r.e.L.Italic = true; return r; }
    constexpr Row centred() const { Row r = *this; r.e.L.Centred = true; return r; }
    constexpr Row bevel(Bevel outer, Bevel inner, int width, int border = 0) const {
        Row r = *this;
        r.e.L.Outer = outer;
        r.e.L.Inner = inner;
        r.e.L.BevelWidth = int8_t(width);
        r.e.L.BorderWidth = int8_t(border);
        return r;
    }
    constexpr Row single() const { Row r = *this; r.e.L.SingleBorder = true; return r; }
    constexpr Row transparent() const { Row r = *this; r.e.L.Transparent = true; return r; }
    constexpr Row flat() const { Row r = *this; r.e.L.Flat = true; return r; }
    constexpr Row hidden() const { Row r = *this; r.e.Visible = false; return r; }
    constexpr Row disabled() const { Row r = *this; r.e.Enabled = false; return r; }
    constexpr Row click(H h) const { Row r = *this; r.e.Click = h; return r; }
    constexpr Row move(H h) const { Row r = *this; r.e.Move = h; return r; }
    constexpr Row popup(const char* t) const { Row r = *this; r.e.Popup = t; return r; }
    constexpr Row pic(const char* p) const { Row r = *this; r.e.Picture = p; return r; }
};

// Plain panels have the toolkit's default: one raised outer bevel.
constexpr Row Panel(C id, C parent, int x, int y, int w, int h) {
    return Row(id, parent, Kind::Panel, x, y, w, h).bevel(Bevel::Raised, Bevel::None, 1);
}
// The game panels: teal, lowered bevel 3, the main window's hint handler.
constexpr Row GamePanel(C id, int x, int y, int w, int h) {
    return Panel(id, C::PGlavnay, x, y, w, h).bg(clTeal).bevel(Bevel::Lowered, Bevel::None, 3).move(H::imHoomMouseMove);
}
constexpr Row Image(C id, C parent, int x, int y, const char* picture, int size = 30) {
    return Row(id, parent, Kind::Image, x, y, size, size).pic(picture);
}
// A building button of the right-hand panel and the count beside it.
constexpr Row BuildButton(C id, int top, const char* picture) {
    return Image(id, C::Panel2, 8, top, picture).click(H::imHoomClick).move(H::imHoomMouseMove);
}
constexpr Row BuildCount(C id, int imageTop) {
    return Row(id, C::Panel2, Kind::Label, 40, imageTop + 8, 28, 16).fg(clWhite).px(13).bold().centred().move(H::imHoomMouseMove);
}
constexpr Row Aqua(C id, C parent, int x, int y, int w, int h) {
    return Row(id, parent, Kind::Label, x, y, w, h).fg(clAqua).move(H::imHoomMouseMove);
}
constexpr Row Framed(C id, C parent, int x, int y, int w, int h) {
    return Row(id, parent, Kind::FramedText, x, y, w, h).centred();
}
// The building dialog's controls all explain themselves through one handler.
constexpr Row Dialog(Row r) { return r.move(H::BPlusMouseMove); }
constexpr Row DialogPanel(C id, int y, int h) {
    return Panel(id, C::GB1, 2, y, 325, h).bg(clOlive).bevel(Bevel::Raised, Bevel::Lowered, 2, 1).single().bold();
}
constexpr Row IncomeLine(C id, int y) {
    return Dialog(Row(id, C::Panel6, Kind::Label, 5, y, 311, 13).bold());
}
constexpr Row Filter(C id, int i, Rgb colour) {
    return Row(id, C::Panel8, Kind::Label, 1, 1 + 13 * i, 91, 13).bg(colour).click(H::LPaharClick).move(H::LPaharMouseMove);
}
constexpr Row Trade(C id, int x, int y, const char* caption) {
    return Row(id, C::Panel9, Kind::Button, x, y, 75, 25).text(caption).click(H::Button3Click);
}
constexpr Row Census(C id, Kind k, int x, int y, int w, int h) { return Row(id, C::Panel7, k, x, y, w, h); }
constexpr Row CensusLine(C id, int y) { return Census(id, Kind::Label, 105, y, 228, 16).px(13).centred(); }
constexpr Row Stock(C id, int x, const char* picture) {
    return Image(id, C::PInfo, x, 0, picture).transparent().move(H::imHoomMouseMove);
}
constexpr Row StockLabel(C id, int x, int w) { return Aqua(id, C::PInfo, x, 8, w, 13); }
constexpr Row Hidden(C id, int x, int y, const char* picture, int size) {
    return Image(id, C::PanImage, x, y, picture, size);
}
constexpr Row MenuItem(C id, C parent, const char* caption, H h) {
    return Row(id, parent, Kind::MenuItem, 0, 0, 0, 0).text(caption).click(h);
}

inline constexpr Row kRows[] = {
    Row(C::FTervaniy, C::FTervaniy, Kind::Window, 0, 0, 792, 554).text(N_("Тервания v2.2")).bg(clOlive),
    Row(C::MMenu1, C::FTervaniy, Kind::MenuBar, 0, 0, 0, 0),
    MenuItem(C::N1, C::MMenu1, N_("Игра"), H::None),
    MenuItem(C::MNew, C::N1, N_("Новая"), H::MNewClick),
    MenuItem(C::MOpen, C::N1, N_("Открыть"), H::MOpenClick),
    MenuItem(C::MSave, C::N1, N_("Сохранить"), H::MSaveClick),
    Row(C::N4, C::N1, Kind::Separator, 0, 0, 0, 0),
    MenuItem(C::MExit, C::N1, N_("Выход"), H::MExitClick),
    MenuItem(C::NHelp, C::MMenu1, N_("Помощь"), H::NHelpClick),

    Panel(C::PGlavnay, C::FTervaniy, 0, 0, 792, 554).bg(clTeal).bevel(Bevel::Raised, Bevel::Raised, 1, 3).single().move(H::imHoomMouseMove),
    Panel(C::PImage, C::PGlavnay, 240, 40, 468, 505).bg(clTeal).move(H::imHoomMouseMove),
    Panel(C::PInfo, C::PGlavnay, 4, 4, 780, 34).bg(clNavy).bevel(Bevel::None, Bevel::None, 0).single(),
    GamePanel(C::Panel1, 8, 40, 228, 132),
    GamePanel(C::Panel2, 710, 40, 74, 505),
    GamePanel(C::Panel3, 8, 175, 228, 60),
    Row(C::GroupBox1, C::PGlavnay, Kind::GroupBox, 8, 352, 228, 165).text(N_("Информационное окно:")).fg(clYellow).bold().flat().move(H::imHoomMouseMove),
    Row(C::BHod, C::PGlavnay, Kind::PictureButton, 58, 521, 121, 25).text(N_("=ХОД=")).px(13).bold().disabled()
        .click(H::BHodClick).move(H::imHoomMouseMove).pic(":/glyphs/turn.svg"),
    Panel(C::PanImage, C::PGlavnay, 368, 456, 225, 89).hidden(),
    GamePanel(C::Panel4, 8, 239, 225, 82),
    Framed(C::LSchet, C::PGlavnay, 8, 328, 225, 20).bg(clBlack).fg(clRed).px(13).bold().move(H::imHoomMouseMove),
    Panel(C::PHelp, C::PGlavnay, 200, 70, 387, 411).bg(clGray).bevel(Bevel::Raised, Bevel::Lowered, 5, 5).hidden(),

    Row(C::imPole, C::PImage, Kind::Image, 1, 1, 466, 466).click(H::imPoleClick).move(H::imPoleMouseMove),
    Row(C::LText, C::PImage, Kind::Label, 1, 471, 464, 16).fg(clWhite).move(H::imHoomMouseMove),
    Row(C::LText2, C::PImage, Kind::Label, 4, 487, 464, 16).fg(clWhite),
    Row(C::GB1, C::PImage, Kind::GroupBox, 72, 80, 329, 281).bg(clOlive).px(13).bold().hidden().move(H::BPlusMouseMove),
    Panel(C::Panel7, C::PImage, 64, 56, 345, 162).bg(clTeal).bevel(Bevel::Raised, Bevel::Lowered, 4).single().hidden(),
    Panel(C::Panel9, C::PImage, 69, 224, 337, 153).bg(clOlive).bevel(Bevel::Raised, Bevel::Lowered, 4).single().hidden(),

    Dialog(Framed(C::infoSrok, C::GB1, 2, 18, 325, 18).bold()),
    Dialog(Framed(C::infoMest, C::GB1, 2, 36, 325, 18).bold()),
    Dialog(Framed(C::infoMaxrab, C::GB1, 2, 54, 325, 18).bold()),
    Dialog(DialogPanel(C::Panel5, 72, 73)),
    DialogPanel(C::Panel6, 145, 96),
    Dialog(Row(C::BOk, C::GB1, Kind::PictureButton, 128, 248, 75, 25).text(N_(" Ok")).click(H::BOkClick).pic(":/glyphs/ok.svg")),
    Dialog(Framed(C::StaticText1, C::Panel5, 5, 5, 311, 18).text(N_("Количество работающих:")).bold()),
    Dialog(Row(C::BMinus, C::Panel5, Kind::Button, 32, 34, 75, 19).text("<<<<<<").click(H::BMinusClick)),
    Dialog(Framed(C::infoRab, C::Panel5, 126, 32, 73, 24).bg(clBlack).fg(clBlue).px(16).bold()),
    Dialog(Row(C::BPlus, C::Panel5, Kind::Button, 216, 34, 75, 19).text(">>>>>>").click(H::BPlusClick)),
    Dialog(Framed(C::StaticText2, C::Panel6, 5, 5, 311, 18).text(N_("Доход:")).bold()),
    IncomeLine(C::infoFood, 23),
    IncomeLine(C::infoDerevo, 36),
    IncomeLine(C::infoKamen, 49),
    IncomeLine(C::infoSchkura, 62),
    IncomeLine(C::infoJelezo, 75),

    Census(C::Panel8, Kind::Panel, 8, 8, 97, 142).bg(clOlive).bevel(Bevel::Raised, Bevel::None, 1).single(),
    Framed(C::LName, C::Panel7, 105, 8, 228, 20).bg(clBlack).fg(clWhite).px(13).bold().italic(),
    CensusLine(C::LLet, 28),
    CensusLine(C::LProf, 43),
    CensusLine(C::LTrueRab, 58),
    Census(C::BPereuchit, Kind::PictureButton, 128, 80, 177, 20).text(N_("Переучить ({0})")).popup(N_("переучить"))
        .click(H::BPereuchitClick).pic(":/glyphs/retrain.svg"),
    Census(C::Button1, Kind::Button, 112, 104, 75, 19).text("<<<<<<").popup(N_("предыдущий")).click(H::Button1Click),
    Framed(C::STNum, C::Panel7, 192, 104, 49, 20).bg(clBlack).fg(clWhite).px(13).bold(),
    Census(C::Button2, Kind::Button, 248, 104, 75, 19).text(">>>>>>").popup(N_("следующий")).click(H::Button2Click),
    Census(C::BUvolit, Kind::Button, 128, 127, 75, 20).text(N_("Уволить")).popup(N_("убрать с работ")).click(H::BUvolitClick),
    Census(C::BitBtn1, Kind::PictureButton, 233, 127, 75, 20).text(N_(" Ok")).popup(N_("закрыть окно"))
        .click(H::BitBtn1Click).pic(":/glyphs/ok.svg"),
    Filter(C::LPahar, 0, clOlive),
    Filter(C::LLesorub, 1, clOlive),
    Filter(C::LKamnetes, 2, clOlive),
    Filter(C::LOhotnik, 3, clOlive),
    Filter(C::LMaster, 4, clOlive),
    Filter(C::LVrach, 5, clOlive),
    Filter(C::LSchahter, 6, clOlive),
    Filter(C::LRaboch, 7, clOlive),
    Filter(C::LPybak, 8, clOlive),
    Filter(C::LVce, 9, clSilver).text(N_("Показывать всех")),

    Framed(C::StaticText3, C::Panel9, 8, 8, 317, 20).text(N_("Выберите профессию терванисту:")).bg(clBlack).fg(clBlue).px(13).bold(),
    Trade(C::Button3, 32, 40, N_("Пахарь")),
    Trade(C::Button4, 128, 40, N_("Лесоруб")),
    Trade(C::Button5, 224, 40, N_("Камнетес")),
    Trade(C::Button6, 32, 72, N_("Охотник")),
    Trade(C::Button7, 128, 72, N_("Мастер")),
    Trade(C::Button8, 224, 72, N_("Врач")),
    Trade(C::Button9, 32, 104, N_("Шахтер")),
    Trade(C::Button10, 128, 104, N_("Рабочий")),
    Trade(C::Button11, 224, 104, N_("Рыбак")),

    Stock(C::imFood, 16, ":/res/food.svg"),
    StockLabel(C::LFood, 48, 113),
    Stock(C::imDerevo, 168, ":/res/wood.svg"),
    StockLabel(C::LDerevo, 200, 121),
    Stock(C::imKamen, 328, ":/res/stone.svg"),
    StockLabel(C::LKamen, 360, 129),
    Stock(C::imSchkura, 496, ":/res/hides.svg"),
    StockLabel(C::LSchkura, 528, 113),
    Stock(C::imJelezo, 648, ":/res/iron.svg"),
    StockLabel(C::LJelezo, 680, 97),

    Image(C::imSol, C::Panel1, 6, 6, ":/sun/sun1.svg", 32).transparent().move(H::imHoomMouseMove),
    Row(C::LGod, C::Panel1, Kind::Label, 46, 11, 137, 20).fg(clWhite).px(16).bold().centred().move(H::imHoomMouseMove),
    Image(C::imSol_2, C::Panel1, 190, 6, ":/sun/sun1.svg", 32).transparent().move(H::imHoomMouseMove),
    Aqua(C::LChel, C::Panel1, 8, 48, 209, 16),
    Aqua(C::LRab, C::Panel1, 8, 64, 209, 16),
    Aqua(C::LSvob, C::Panel1, 8, 80, 209, 16),
    Aqua(C::LKinder, C::Panel1, 8, 96, 209, 16),
    Aqua(C::LBomj, C::Panel1, 8, 112, 209, 16),

    Aqua(C::LRodilos, C::Panel3, 8, 8, 209, 16),
    Aqua(C::LKill, C::Panel3, 8, 24, 209, 16),
    Aqua(C::LLife, C::Panel3, 8, 40, 209, 16),

    BuildButton(C::imHoom, 16, ":/cells/house.svg"),
    BuildCount(C::LHoom, 16),
    BuildButton(C::imPol, 56, ":/cells/field.svg"),
    BuildCount(C::LPole, 56),
    BuildButton(C::imZakroma, 96, ":/cells/granary.svg"),
    BuildCount(C::LZakroma, 96),
    BuildButton(C::imLesopilka, 136, ":/cells/sawmill.svg"),
    BuildCount(C::LLesopilka, 136),
    BuildButton(C::imKamenolomny, 176, ":/cells/quarry.svg"),
    BuildCount(C::LKamenolomny, 176),
    BuildButton(C::imStorojka, 216, ":/cells/lodge.svg"),
    BuildCount(C::LStorojka, 216),
    BuildButton(C::imMasterskay, 256, ":/cells/workshop.svg"),
    BuildCount(C::LMasterskay, 256),
    BuildButton(C::imSchkola, 296, ":/cells/school.svg"),
    BuildCount(C::LSchkola, 296),
    BuildButton(C::imBolnica, 336, ":/cells/hospital.svg"),
    BuildCount(C::LBolnica, 336),
    BuildButton(C::imSchahta, 376, ":/cells/mine.svg"),
    BuildCount(C::LSchahta, 376),
    BuildButton(C::imRabpos, 416, ":/cells/workers_settlement.svg"),
    BuildCount(C::LRabpos, 416),
    BuildButton(C::imRybackay, 456, ":/cells/fishery.svg"),
    BuildCount(C::LRybackay, 456),

    Image(C::imGorcentr, C::Panel4, 16, 8, ":/cells/town_centre.svg").click(H::imHoomClick).move(H::imHoomMouseMove),
    Image(C::imUkrepit, C::Panel4, 66, 8, ":/ui/fortify.svg").click(H::imUkrepitClick).move(H::imHoomMouseMove),
    Image(C::imPusto, C::Panel4, 125, 8, ":/cells/empty.svg").click(H::imPustoClick).move(H::imHoomMouseMove),
    Image(C::imOtmena, C::Panel4, 176, 8, ":/ui/cancel.svg").transparent().click(H::imOtmenaClick).move(H::imOtmenaMouseMove),
    Row(C::BPerepis, C::Panel4, Kind::PictureButton, 64, 48, 89, 25).text(N_("Перепись")).click(H::BPerepisClick).pic(":/glyphs/census.svg"),

    Hidden(C::imsol1, 8, 8, ":/sun/sun1.svg", 32),
    Hidden(C::imsol2, 48, 8, ":/sun/sun2.svg", 32),
    Hidden(C::imsol3, 88, 8, ":/sun/sun3.svg", 32),
    Hidden(C::imsol4, 128, 8, ":/sun/sun4.svg", 32),
    Hidden(C::imGory, 8, 48, ":/cells/mountains.svg", 30),
    Hidden(C::imLes, 48, 48, ":/cells/forest.svg", 30),
    Hidden(C::imOzero, 88, 48, ":/cells/lake.svg", 30),
    Hidden(C::imMogila, 128, 48, ":/cells/cemetery.svg", 30),
    Hidden(C::imLachuga, 168, 48, ":/cells/hut.svg", 30),

    Row(C::MText, C::GroupBox1, Kind::Memo, 3, 16, 222, 145).bg(clGray).fg(clBlack).centred().move(H::imHoomMouseMove),
    Row(C::Memo1, C::PHelp, Kind::Memo, 15, 15, 357, 346).bg(clSilver).fg(clBlack),
    Row(C::BitBtn2, C::PHelp, Kind::PictureButton, 135, 369, 117, 20).text(N_("Понятно!")).px(13).bold()
        .click(H::BitBtn2Click).pic(":/glyphs/understood.svg"),
};
static_assert(std::size(kRows) == ControlCount, "one row per control");

constexpr std::array<LayoutEntry, ControlCount> Build() {
    std::array<LayoutEntry, ControlCount> t{};
    for (int i = 0; i < ControlCount; ++i) t[i] = kRows[i].e;
    return t;
}

constexpr bool RowsInEnumOrder() {
    for (int i = 0; i < ControlCount; ++i)
        if (Idx(kRows[i].e.Id) != i) return false;
    return true;
}
static_assert(RowsInEnumOrder(), "rows follow the ControlId order");

constexpr bool ParentsComeFirst() {
    for (int i = 1; i < ControlCount; ++i)
        if (Idx(kRows[i].e.Parent) >= i) return false;
    return true;
}
static_assert(ParentsComeFirst(), "a control's parent is listed before it");

}  // namespace layout_rows
// clang-format on

// Indexed by ControlId; entry i has Id == ControlId(i). Children come after
// their parent; siblings in stacking order, bottom first.
inline constexpr std::array<LayoutEntry, ControlCount> Layout = layout_rows::Build();

constexpr const LayoutEntry& LayoutOf(ControlId c) { return Layout[Idx(c)]; }

// A control reacts only while it and every control it lies on are visible and
// enabled, as in the window itself.
bool IsLive(const Screen& s, ControlId c);

// A control is on screen while it and every control it lies on are visible;
// only such a control can be under the pointer.
bool IsShown(const Screen& s, ControlId c);

// A panel framed by a thin single border has a sunken client edge this wide,
// and its children are placed inside it.
inline constexpr int ClientEdge = 2;

struct Point {
    int X = 0, Y = 0;
    friend bool operator==(const Point&, const Point&) = default;
};

// Where the client area of `parent` begins, in the parent's own pixels.
constexpr Point ClientOrigin(const LayoutEntry& parent) {
    return parent.K == Kind::Panel && parent.L.SingleBorder ? Point{ClientEdge, ClientEdge} : Point{};
}

// The top-left corner of control `c` in its parent's pixels (the window's
// client area for a top-level control).
constexpr Point PositionInParent(ControlId c) {
    const LayoutEntry& e = LayoutOf(c);
    const Point origin = e.Parent == c ? Point{} : ClientOrigin(LayoutOf(e.Parent));
    return {origin.X + e.Left, origin.Y + e.Top};
}

// A caption a little too long for its label is set a little tighter rather
// than cut off (the stand-in font runs slightly wider than the one the
// window was designed for): its letters move closer by at most this many
// pixels each.
inline constexpr double MaxTightening = 0.6;

// The colours of the window's drawing beyond the table: the classic
// three-dimensional edges, the thin frame line, and the map's field and grid.
inline constexpr Rgb EdgeHighlight{255, 255, 255};
inline constexpr Rgb EdgeShadow{128, 128, 128};
inline constexpr Rgb EdgeDarkShadow{64, 64, 64};
inline constexpr Rgb EdgeLight{212, 208, 200};
inline constexpr Rgb FrameLine{0, 0, 0};
inline constexpr Rgb MapField{0, 128, 0};
inline constexpr Rgb MapGrid{192, 192, 192};

// The four frames of the suns.
inline constexpr std::array<const char*, 4> SunFrames = {
    LayoutOf(ControlId::imsol1).Picture, LayoutOf(ControlId::imsol2).Picture, LayoutOf(ControlId::imsol3).Picture,
    LayoutOf(ControlId::imsol4).Picture};

}  // namespace tv
