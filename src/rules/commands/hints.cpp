// The texts are tables keyed by the sending control; the building buttons
// assemble theirs from the type's name and its price.
#include "rules/commands/hints.h"

#include <string>
#include <string_view>

#include "rules/catalogue.h"
#include "rules/text.h"
#include "screen/layout.h"

namespace tv {

namespace {

struct Hint {
    ControlId Sender;
    std::string_view Text;
};

using C = ControlId;

constexpr std::string_view BuildPrefix = " Щелкни, чтобы построить: ";
constexpr std::string_view PloughPrefix = "Щелкни, чтобы распахать: ";  // the field's own, without the space
constexpr std::string_view CountText = " Количество соответствующих построек в нашей тервании.";

// The main window's controls. A sender not listed keeps the bare building
// prefix, which is where the text starts.
// clang-format off
constexpr Hint MainHints[] = {
    {C::LSchet, " Ваш счет игры! Оценка Ваших способностей, как старосты."},
    {C::imPusto, " Снести постройку. Ресурсов не требуется, ломать - не строить! :)"},
    {C::imUkrepit, " Укрепить постройку на 30 лет (10000-3000-2000-500-250)"},
    {C::imFood, " Это кол.еды в нашей тервании, + [кол.еды которое мы получим за год]."},
    {C::LFood, " Это кол.еды в нашей тервании, + [кол.еды которое мы получим за год]."},
    {C::imDerevo, " Это кол.древесины в нашей тервании, + [кол.древесины которое мы получим за год]."},
    {C::LDerevo, " Это кол.древесины в нашей тервании, + [кол.древесины которое мы получим за год]."},
    {C::imKamen, " Это кол.камней в нашей тервании, + [кол.камней которое мы получим за год]."},
    {C::LKamen, " Это кол.камней в нашей тервании, + [кол.камней которое мы получим за год]."},
    {C::imSchkura, " Это кол.шкур в нашей тервании, + [кол.шкур которое мы получим за год]."},
    {C::LSchkura, " Это кол.шкур в нашей тервании, + [кол.шкур которое мы получим за год]."},
    {C::imJelezo, " Это кол.железа в нашей тервании, + [кол.железа которое мы получим за год]."},
    {C::LJelezo, " Это кол.железа в нашей тервании, + [кол.железа которое мы получим за год]."},
    {C::imSol, " Ну-у-у, это же солнышко! :) ишь как светит!!! :)))"},
    {C::imSol_2, " Ну-у-у, это же солнышко! :) ишь как светит!!! :)))"},
    {C::LGod, " Столько лет прошло со дня основания!"},
    {C::LChel, " Здесь Вы можете видеть общую численность нашей тервании"},
    {C::LRab, " Количество работающих(занятых) людей в тервании"},
    {C::LSvob, " Вот столько у нас нахлебников. Сэр, заставьте их работать!"},
    {C::LKinder, " Количество детей в тервании."},
    {C::LBomj, " Количество БОМЖей в тервании. Лучше бы их не было, а то, знаете ли, какие они...угу-гу-у-у"},
    {C::LRodilos, " Количество новорожденных за год! Дети - цветы жизни! :) Господа, дарите их женщинам! :)"},
    {C::LKill, " Количество умерших за год. :(  Неприятная статистика, когда больше нуля."},
    {C::LLife, " Средняя продолжительность жизни людей в тервании."},
    // over a bare panel the line is cleared
    {C::Panel1, ""}, {C::PImage, ""}, {C::LText, ""}, {C::Panel3, ""}, {C::Panel4, ""}, {C::Panel2, ""},
    {C::PGlavnay, ""},
    {C::BHod, " Щелкни на эту кнопочку, если все указания на следующий год даны..."},
    {C::GroupBox1, " Окно информации"},
    {C::MText, " Окно информации"},
    {C::LHoom, CountText}, {C::LPole, CountText}, {C::LZakroma, CountText}, {C::LLesopilka, CountText},
    {C::LKamenolomny, CountText}, {C::LStorojka, CountText}, {C::LMasterskay, CountText},
    {C::LSchkola, CountText}, {C::LBolnica, CountText}, {C::LSchahta, CountText}, {C::LRabpos, CountText},
    {C::LRybackay, CountText},
};

// The building dialog's controls; any other sender clears the line.
constexpr Hint DialogHints[] = {
    {C::BMinus, " Нажмите сюда, чтобы уволить работника."},
    {C::BPlus, " Нажмите сюда, чтобы принять на работу работника."},
    {C::BOk, " Нажмите сюда, чтобы закрыть это окно."},
    {C::GB1, ""}, {C::StaticText1, ""}, {C::Panel5, ""}, {C::StaticText2, ""},
    {C::infoSrok, " Показывает, сколько простоит выбранное строение лет."},
    {C::infoMest, " Показывает, могут ли жители нашей тервании селиться в выбранном строении."},
    {C::infoMaxrab, " Показывает, сколько в выбранном строении может работать терванистов."},
    {C::infoRab, " Количество работающих терванистов в выбранном строении."},
    {C::infoFood, " Показывает, доход еды."},
    {C::infoDerevo, " Показывает, доход древесины."},
    {C::infoKamen, " Показывает, доход камня."},
    {C::infoSchkura, " Показывает, доход шкурок."},
    {C::infoJelezo, " Показывает, доход железа."},
};
// clang-format on

constexpr std::string_view CensusFilterText = " Щелкайте на профессии, которые Вы хотите просматривать в переписи!";

template <size_t N>
constexpr const Hint* Find(const Hint (&table)[N], ControlId sender) {
    for (const Hint& h : table)
        if (h.Sender == sender) return &h;
    return nullptr;
}

// A table lists exactly the controls whose moves the layout binds to its
// handler, each once; the building buttons are not listed: their texts come
// from the catalogue.
template <size_t N>
constexpr bool ListsItsControls(const Hint (&table)[N], Handler h) {
    for (const LayoutEntry& e : Layout) {
        int listed = 0;
        for (const Hint& hint : table) listed += hint.Sender == e.Id;
        const bool bound = e.Move == h && TypeOfButton(e.Id) == ctEmpty;
        if (listed != (bound ? 1 : 0)) return false;
    }
    return true;
}
static_assert(ListsItsControls(MainHints, Handler::imHoomMouseMove), "every control of the main hint handler");
static_assert(ListsItsControls(DialogHints, Handler::BPlusMouseMove), "every control of the building dialog");

// "Дом (5000-300-80-80-3)": the name, then the price in resource order.
std::string BuildingButtonHint(int32_t type) {
    const CellTypeSpec& t = CellTypes[type];
    return Join(type == ctField ? PloughPrefix : BuildPrefix, t.Name, Join(" (", Dashed(t.Cost), ")"));
}

}  // namespace

std::string MainHint(ControlId sender) {
    if (const int32_t type = TypeOfButton(sender); type != ctEmpty) return BuildingButtonHint(type);
    if (const Hint* h = Find(MainHints, sender)) return std::string(h->Text);
    return std::string(BuildPrefix);
}

std::string DialogHint(ControlId sender) {
    const Hint* h = Find(DialogHints, sender);
    return h ? std::string(h->Text) : std::string();
}

std::string CensusFilterHint() { return std::string(CensusFilterText); }

std::optional<std::string> HintText(ControlId c) {
    switch (LayoutOf(c).Move) {
        case Handler::imHoomMouseMove: return MainHint(c);
        case Handler::BPlusMouseMove: return DialogHint(c);
        case Handler::LPaharMouseMove: return CensusFilterHint();
        case Handler::imOtmenaMouseMove: return std::string(CancelHint);
        default: return std::nullopt;
    }
}

void imHoomMouseMove(Game& g, ControlId sender) {
    SetText(g.Scr, C::LText2, "");
    SetText(g.Scr, C::LText, MainHint(sender));
}

void BPlusMouseMove(Game& g, ControlId sender) {
    SetText(g.Scr, C::LText2, "");
    SetText(g.Scr, C::LText, DialogHint(sender));
}

// The census filter labels leave the second line as it was.
void LPaharMouseMove(Game& g, ControlId) { SetText(g.Scr, C::LText, CensusFilterHint()); }

// The cancel button leaves the second line as it was too.
void imOtmenaMouseMove(Game& g) { SetText(g.Scr, C::LText, std::string(CancelHint)); }

}  // namespace tv
