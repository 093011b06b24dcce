#include "rules/accessible.h"

#include <array>
#include <optional>
#include <utility>

#include "rules/catalogue.h"
#include "rules/commands/hints.h"
#include "screen/layout.h"

namespace tv {

namespace {

// Pictures that are not named after the cell type whose picture they hold.
constexpr std::array<std::pair<ControlId, std::string_view>, 15> Names = {{
    {ControlId::imPole, N_("Карта")},
    {ControlId::imSol, N_("Солнце")},
    {ControlId::imSol_2, N_("Солнце")},
    {ControlId::imsol1, N_("Солнце")},
    {ControlId::imsol2, N_("Солнце")},
    {ControlId::imsol3, N_("Солнце")},
    {ControlId::imsol4, N_("Солнце")},
    {ControlId::imFood, N_("Еда")},
    {ControlId::imDerevo, N_("Древесина")},
    {ControlId::imKamen, N_("Камень")},
    {ControlId::imSchkura, N_("Шкуры")},
    {ControlId::imJelezo, N_("Железо")},
    {ControlId::imUkrepit, N_("Укрепить")},
    {ControlId::imPusto, N_("Снести")},
    {ControlId::imOtmena, N_("Отмена")},
}};

// Controls with no caption of their own, and the control whose caption
// introduces each of them.
constexpr std::pair<ControlId, ControlId> IntroducedBy[] = {
    {ControlId::MText, ControlId::GroupBox1},  // the information memo in its frame
    {ControlId::Memo1, ControlId::NHelp},      // the help text
    {ControlId::PHelp, ControlId::NHelp},        {ControlId::Panel7, ControlId::BPerepis},  // the census
    {ControlId::Panel9, ControlId::StaticText3},
};

std::string Trimmed(std::string_view s) {
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return std::string(s.substr(first, s.find_last_not_of(' ') - first + 1));
}

}  // namespace

std::string_view PictureName(ControlId c) {
    for (const auto& [id, name] : Names)
        if (id == c) return Tr(name);
    // A building button, or a hidden picture of the terrain, the cemetery or the hut.
    for (const CellTypeSpec& type : CellTypes)
        if (PictureHolder(type) == c) return Tr(type.Name);
    return {};
}

std::string IntroducedName(ControlId c) {
    for (const auto& [control, by] : IntroducedBy) {
        if (control != c) continue;
        std::string caption = Trimmed(Tr(LayoutOf(by).Text));
        if (!caption.empty() && caption.back() == ':') caption.pop_back();
        return caption;
    }
    return {};
}

std::string HintDescription(ControlId c) {
    if (const std::optional<std::string> hint = HintText(c)) return Trimmed(*hint);
    return {};
}

std::string AccessibleDescription(ControlId c) {
    std::string description = HintDescription(c);
    return description.empty() ? std::string(Tr(LayoutOf(c).Popup)) : description;
}

}  // namespace tv
