// The name of every control as the window's objectName: the same short name
// the game uses for it, so automation and tests find a control by its name.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "screen/controls.h"

namespace tv::ui {

// In ControlId order.
inline constexpr std::array<std::string_view, ControlCount> ControlNames = {
    "FTervaniy", "MMenu1", "N1", "MNew", "MOpen", "MSave", "N4", "MExit", "NHelp", "PGlavnay",
    "PImage", "PInfo", "Panel1", "Panel2", "Panel3", "GroupBox1", "BHod", "PanImage", "Panel4",
    "LSchet", "PHelp", "imPole", "LText", "LText2", "GB1", "Panel7", "Panel9", "infoSrok",
    "infoMest", "infoMaxrab", "Panel5", "Panel6", "BOk", "StaticText1", "BMinus", "infoRab",
    "BPlus", "StaticText2", "infoFood", "infoDerevo", "infoKamen", "infoSchkura", "infoJelezo",
    "Panel8", "LName", "LLet", "LProf", "LTrueRab", "BPereuchit", "Button1", "STNum", "Button2",
    "BUvolit", "BitBtn1", "LPahar", "LLesorub", "LKamnetes", "LOhotnik", "LMaster", "LVrach",
    "LSchahter", "LRaboch", "LPybak", "LVce", "StaticText3", "Button3", "Button4", "Button5",
    "Button6", "Button7", "Button8", "Button9", "Button10", "Button11", "imFood", "LFood",
    "imDerevo", "LDerevo", "imKamen", "LKamen", "imSchkura", "LSchkura", "imJelezo", "LJelezo",
    "imSol", "LGod", "imSol_2", "LChel", "LRab", "LSvob", "LKinder", "LBomj", "LRodilos", "LKill",
    "LLife", "imHoom", "LHoom", "imPol", "LPole", "imZakroma", "LZakroma", "imLesopilka",
    "LLesopilka", "imKamenolomny", "LKamenolomny", "imStorojka", "LStorojka", "imMasterskay",
    "LMasterskay", "imSchkola", "LSchkola", "imBolnica", "LBolnica", "imSchahta", "LSchahta",
    "imRabpos", "LRabpos", "imRybackay", "LRybackay", "imGorcentr", "imUkrepit", "imPusto",
    "imOtmena", "BPerepis", "imsol1", "imsol2", "imsol3", "imsol4", "imGory", "imLes", "imOzero",
    "imMogila", "imLachuga", "MText", "Memo1", "BitBtn2",
};

constexpr bool EveryControlNamed() {
    for (std::string_view n : ControlNames)
        if (n.empty()) return false;
    return true;
}
static_assert(EveryControlNamed(), "one name per control");
static_assert(ControlNames[Idx(ControlId::imPole)] == "imPole" &&
                  ControlNames[Idx(ControlId::BitBtn2)] == "BitBtn2",
              "names follow the ControlId order");

constexpr std::string_view ControlName(ControlId c) { return ControlNames[Idx(c)]; }

// The control called `name`, if there is one.
std::optional<ControlId> ControlByName(std::string_view name);

}  // namespace tv::ui
