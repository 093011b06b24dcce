// Every control of the window, by its own name. The window is built from the
// layout table (layout.h) indexed by this enum, and the logic addresses
// controls only through it.
#pragma once

#include <cstdint>
#include <string_view>

// Declares `enum class Name : Underlying { the list..., Count }` and beside
// it NameList, the same list as one text ("FTervaniy, MMenu1, ..."), from
// which the names are made (controlnames.h): each name is written once.
#define TV_NAMED_ENUM(Name, Underlying, ...)             \
    enum class Name : Underlying { __VA_ARGS__, Count }; \
    inline constexpr std::string_view Name##List = #__VA_ARGS__

namespace tv {

// clang-format off
TV_NAMED_ENUM(ControlId, int16_t,
    // the window, its menu and its non-visual parts
    FTervaniy, MMenu1, N1, MNew, MOpen, MSave, N4, MExit, NHelp,
    // top level
    PGlavnay, PImage, PInfo, Panel1, Panel2, Panel3, GroupBox1, BHod, PanImage, Panel4, LSchet, PHelp,
    // the map and the panels over it
    imPole, LText, LText2, GB1, Panel7, Panel9,
    // building dialog
    infoSrok, infoMest, infoMaxrab, Panel5, Panel6, BOk,
    StaticText1, BMinus, infoRab, BPlus,
    StaticText2, infoFood, infoDerevo, infoKamen, infoSchkura, infoJelezo,
    // census
    Panel8, LName, LLet, LProf, LTrueRab, BPereuchit, Button1, STNum, Button2, BUvolit, BitBtn1,
    LPahar, LLesorub, LKamnetes, LOhotnik, LMaster, LVrach, LSchahter, LRaboch, LPybak, LVce,
    // retraining
    StaticText3, Button3, Button4, Button5, Button6, Button7, Button8, Button9, Button10, Button11,
    // stock line
    imFood, LFood, imDerevo, LDerevo, imKamen, LKamen, imSchkura, LSchkura, imJelezo, LJelezo,
    // year and population
    imSol, LGod, imSol_2, LChel, LRab, LSvob, LKinder, LBomj,
    // births, deaths, life expectancy
    LRodilos, LKill, LLife,
    // building buttons and their counts
    imHoom, LHoom, imPol, LPole, imZakroma, LZakroma, imLesopilka, LLesopilka,
    imKamenolomny, LKamenolomny, imStorojka, LStorojka, imMasterskay, LMasterskay,
    imSchkola, LSchkola, imBolnica, LBolnica, imSchahta, LSchahta, imRabpos, LRabpos,
    imRybackay, LRybackay,
    // town centre, fortify, demolish, cancel, census
    imGorcentr, imUkrepit, imPusto, imOtmena, BPerepis,
    // hidden picture holder
    imsol1, imsol2, imsol3, imsol4, imGory, imLes, imOzero, imMogila, imLachuga,
    // information memo and help
    MText, Memo1, BitBtn2);
// clang-format on
inline constexpr int ControlCount = static_cast<int>(ControlId::Count);
constexpr int Idx(ControlId c) { return static_cast<int>(c); }

// The handlers that controls bind their events to, named after the control
// and the event as the window's design names them; what each serves is said
// where it is declared, and the dispatch (rules/events.cpp) runs each.
// clang-format off
TV_NAMED_ENUM(Handler, int8_t,
    None,
    // clicks
    MNewClick, MOpenClick, MSaveClick, MExitClick, NHelpClick, BitBtn2Click,
    BHodClick, imPoleClick, imHoomClick, imPustoClick, imUkrepitClick, imOtmenaClick,
    BPerepisClick, BitBtn1Click, Button1Click, Button2Click, LPaharClick, BUvolitClick,
    BPereuchitClick, Button3Click, BPlusClick, BMinusClick, BOkClick,
    // mouse moves
    imHoomMouseMove, BPlusMouseMove, LPaharMouseMove, imPoleMouseMove, imOtmenaMouseMove);
// clang-format on
inline constexpr int HandlerCount = static_cast<int>(Handler::Count);

}  // namespace tv
