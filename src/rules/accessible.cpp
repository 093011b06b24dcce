#include "rules/accessible.h"

#include <array>
#include <memory>
#include <optional>
#include <utility>

#include "rules/catalogue.h"
#include "rules/hints.h"
#include "rules/rules.h"
#include "screen/layout.h"

namespace tv {

namespace {

// Pictures with no building behind them.
constexpr std::array<std::pair<ControlId, std::string_view>, 20> Names = {{
    {ControlId::imPole, "Карта"},
    {ControlId::imSol, "Солнце"},
    {ControlId::imSol_2, "Солнце"},
    {ControlId::imsol1, "Солнце"},
    {ControlId::imsol2, "Солнце"},
    {ControlId::imsol3, "Солнце"},
    {ControlId::imsol4, "Солнце"},
    {ControlId::imFood, "Еда"},
    {ControlId::imDerevo, "Древесина"},
    {ControlId::imKamen, "Камень"},
    {ControlId::imSchkura, "Шкуры"},
    {ControlId::imJelezo, "Железо"},
    {ControlId::imUkrepit, "Укрепить"},
    {ControlId::imPusto, "Снести"},
    {ControlId::imOtmena, "Отмена"},
    {ControlId::imGory, "Горы"},
    {ControlId::imLes, "Лес"},
    {ControlId::imOzero, "Озеро"},
    {ControlId::imMogila, "Кладбище"},
    {ControlId::imLachuga, "Лачуга"},
}};

// Controls with no caption of their own, and the control whose caption
// introduces each of them.
constexpr std::pair<ControlId, ControlId> IntroducedBy[] = {
    {ControlId::MText, ControlId::GroupBox1},  // the information memo in its frame
    {ControlId::Memo1, ControlId::NHelp},      // the help text
    {ControlId::PHelp, ControlId::NHelp},
    {ControlId::Panel7, ControlId::BPerepis},  // the census
    {ControlId::Panel9, ControlId::StaticText3},
};

std::string Trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

// The cancel button writes its own hint, outside the hint tables; it is read
// once from a game of its own, so no game in play is ever touched.
const std::string& CancelHint() {
    static const std::string text = [] {
        const std::unique_ptr<Game> scratch = MakeGame(0);
        imOtmenaMouseMove(*scratch);
        return scratch->Scr[ControlId::LText].Text;
    }();
    return text;
}

}  // namespace

std::string_view PictureName(ControlId c) {
    if (const int32_t type = TypeOfButton(c); type != ctEmpty) return CellTypeNames[type];
    for (const auto& [id, name] : Names)
        if (id == c) return name;
    return {};
}

std::string IntroducedName(ControlId c) {
    for (const auto& [control, by] : IntroducedBy) {
        if (control != c) continue;
        std::string caption = Trimmed(LayoutOf(by).Text);
        if (!caption.empty() && caption.back() == ':') caption.pop_back();
        return caption;
    }
    return {};
}

std::string HintDescription(ControlId c) {
    if (const std::optional<std::string> hint = HintText(c)) return Trimmed(*hint);
    if (LayoutOf(c).Move == Handler::imOtmenaMouseMove) return Trimmed(CancelHint());
    return {};
}

std::string AccessibleDescription(ControlId c) {
    std::string description = HintDescription(c);
    return description.empty() ? std::string(LayoutOf(c).Popup) : description;
}

}  // namespace tv
