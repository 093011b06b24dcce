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

// TRANSLATORS: {0} is a building's name, {1} its price in food, wood, stone, hides and iron.
constexpr std::string_view BuildHint = N_(" Щелкни, чтобы построить: {0} ({1})");
// TRANSLATORS: the field's own, without the leading space.
constexpr std::string_view PloughHint = N_("Щелкни, чтобы распахать: {0} ({1})");
// The hint of a control the table does not list: the building hint's opening words.
constexpr std::string_view BareBuildHint = N_(" Щелкни, чтобы построить: ");
constexpr std::string_view CountText = N_(" Количество соответствующих построек в нашей тервании.");

// The main window's controls. A sender not listed keeps the bare building
// prefix, which is where the text starts.
// clang-format off
constexpr Hint MainHints[] = {
    {C::LSchet, N_(" Ваш счет игры! Оценка Ваших способностей, как старосты.")},
    {C::imPusto, N_(" Снести постройку. Ресурсов не требуется, ломать - не строить! :)")},
    // its years and the resources it needs are put in by MainHint
    // TRANSLATORS: {0} is the years fortifying adds, {1} the resources it needs.
    {C::imUkrepit, N_(" Укрепить постройку на {0} лет ({1})")},
    {C::imFood, N_(" Это кол.еды в нашей тервании, + [кол.еды которое мы получим за год].")},
    {C::LFood, N_(" Это кол.еды в нашей тервании, + [кол.еды которое мы получим за год].")},
    {C::imDerevo, N_(" Это кол.древесины в нашей тервании, + [кол.древесины которое мы получим за год].")},
    {C::LDerevo, N_(" Это кол.древесины в нашей тервании, + [кол.древесины которое мы получим за год].")},
    {C::imKamen, N_(" Это кол.камней в нашей тервании, + [кол.камней которое мы получим за год].")},
    {C::LKamen, N_(" Это кол.камней в нашей тервании, + [кол.камней которое мы получим за год].")},
    {C::imSchkura, N_(" Это кол.шкур в нашей тервании, + [кол.шкур которое мы получим за год].")},
    {C::LSchkura, N_(" Это кол.шкур в нашей тервании, + [кол.шкур которое мы получим за год].")},
    {C::imJelezo, N_(" Это кол.железа в нашей тервании, + [кол.железа которое мы получим за год].")},
    {C::LJelezo, N_(" Это кол.железа в нашей тервании, + [кол.железа которое мы получим за год].")},
    {C::imSol, N_(" Ну-у-у, это же солнышко! :) ишь как светит!!! :)))")},
    {C::imSol_2, N_(" Ну-у-у, это же солнышко! :) ишь как светит!!! :)))")},
    {C::LGod, N_(" Столько лет прошло со дня основания!")},
    {C::LChel, N_(" Здесь Вы можете видеть общую численность нашей тервании")},
    {C::LRab, N_(" Количество работающих(занятых) людей в тервании")},
    {C::LSvob, N_(" Вот столько у нас нахлебников. Сэр, заставьте их работать!")},
    {C::LKinder, N_(" Количество детей в тервании.")},
    {C::LBomj, N_(" Количество БОМЖей в тервании. Лучше бы их не было, а то, знаете ли, какие они...угу-гу-у-у")},
    {C::LRodilos, N_(" Количество новорожденных за год! Дети - цветы жизни! :) Господа, дарите их женщинам! :)")},
    {C::LKill, N_(" Количество умерших за год. :(  Неприятная статистика, когда больше нуля.")},
    {C::LLife, N_(" Средняя продолжительность жизни людей в тервании.")},
    // over a bare panel the line is cleared
    {C::Panel1, ""}, {C::PImage, ""}, {C::LText, ""}, {C::Panel3, ""}, {C::Panel4, ""}, {C::Panel2, ""},
    {C::PGlavnay, ""},
    {C::BHod, N_(" Щелкни на эту кнопочку, если все указания на следующий год даны...")},
    {C::GroupBox1, N_(" Окно информации")},
    {C::MText, N_(" Окно информации")},
    {C::LHoom, CountText}, {C::LPole, CountText}, {C::LZakroma, CountText}, {C::LLesopilka, CountText},
    {C::LKamenolomny, CountText}, {C::LStorojka, CountText}, {C::LMasterskay, CountText},
    {C::LSchkola, CountText}, {C::LBolnica, CountText}, {C::LSchahta, CountText}, {C::LRabpos, CountText},
    {C::LRybackay, CountText},
};

// The building dialog's controls; any other sender clears the line.
constexpr Hint DialogHints[] = {
    {C::BMinus, N_(" Нажмите сюда, чтобы уволить работника.")},
    {C::BPlus, N_(" Нажмите сюда, чтобы принять на работу работника.")},
    {C::BOk, N_(" Нажмите сюда, чтобы закрыть это окно.")},
    {C::GB1, ""}, {C::StaticText1, ""}, {C::Panel5, ""}, {C::StaticText2, ""},
    {C::infoSrok, N_(" Показывает, сколько простоит выбранное строение лет.")},
    {C::infoMest, N_(" Показывает, могут ли жители нашей тервании селиться в выбранном строении.")},
    {C::infoMaxrab, N_(" Показывает, сколько в выбранном строении может работать терванистов.")},
    {C::infoRab, N_(" Количество работающих терванистов в выбранном строении.")},
    {C::infoFood, N_(" Показывает, доход еды.")},
    {C::infoDerevo, N_(" Показывает, доход древесины.")},
    {C::infoKamen, N_(" Показывает, доход камня.")},
    {C::infoSchkura, N_(" Показывает, доход шкурок.")},
    {C::infoJelezo, N_(" Показывает, доход железа.")},
};
// clang-format on

constexpr std::string_view CensusFilterText = N_(" Щелкайте на профессии, которые Вы хотите просматривать в переписи!");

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
Phrase BuildingButtonHint(int32_t type) {
    const CellTypeSpec& t = CellTypes[type];
    return Phrase(type == ctField ? PloughHint : BuildHint, t.Name, Dashed(t.Cost));
}

}  // namespace

Phrase MainHint(ControlId sender) {
    if (const int32_t type = TypeOfButton(sender); type != ctEmpty) return BuildingButtonHint(type);
    if (sender == C::imUkrepit) return Phrase(Find(MainHints, sender)->Text, FortifyYears, Dashed(FortifyRequired));
    if (const Hint* h = Find(MainHints, sender)) return h->Text;
    return BareBuildHint;
}

Phrase DialogHint(ControlId sender) {
    const Hint* h = Find(DialogHints, sender);
    return h ? Phrase(h->Text) : Phrase();
}

Phrase CensusFilterHint() { return CensusFilterText; }

std::optional<std::string> HintText(ControlId c) {
    switch (LayoutOf(c).Move) {
        case Handler::imHoomMouseMove: return MainHint(c).Text();
        case Handler::BPlusMouseMove: return DialogHint(c).Text();
        case Handler::LPaharMouseMove: return CensusFilterHint().Text();
        case Handler::imOtmenaMouseMove: return std::string(Tr(CancelHint));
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
void imOtmenaMouseMove(Game& g) { SetText(g.Scr, C::LText, CancelHint); }

}  // namespace tv
