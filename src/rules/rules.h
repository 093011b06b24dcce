// The game's operations and event handlers. Each reads and writes the game
// state and writes what the player must see into the screen model.
#pragma once

#include <optional>
#include <string>

#include "screen/controls.h"
#include "state/game.h"

namespace tv {

// ---- statistics and income (stats.cpp)
void RecountBuildings(Game& g);
void RecountProfessions(Game& g);
void RecountPopulation(Game& g);
void RecomputeIncome(Game& g);
void RefreshStatusPanel(Game& g);  // calls RecomputeIncome first

// ---- map view (mapview.cpp): marks squares as painted in the screen model
void DrawCell(Game& g, int x, int y);
void RedrawMap(Game& g);
void DrawGrid(Game& g);  // the bare grid: no square painted

// ---- main window (window.cpp)
void FormCreate(Game& g, uint32_t seed);
void NHelpClick(Game& g);
void BitBtn2Click(Game& g);
void TimerSolTimer(Game& g);
void TimerSol_2Timer(Game& g);

// ---- new game (newgame.cpp)
void MNewClick(Game& g);

// ---- building catalogue (catalogue.h / catalogue.cpp)
// ---- build mode (buildmode.cpp)
void ShowNoResources(Game& g);
void imHoomClick(Game& g, ControlId sender);
void imPustoClick(Game& g);
void imUkrepitClick(Game& g);
void imOtmenaClick(Game& g);
void imOtmenaMouseMove(Game& g);

// ---- cell information (cellinfo.cpp)
void imPoleMouseMove(Game& g, int X, int Y);

// ---- building wear (wear.cpp)
void DestroyBuilding(Game& g);
void AgeBuildings(Game& g);        // year turn: every Age +1 but the cemetery's
void CollapseWornOut(Game& g);     // year turn: the collapse scan

// ---- placement (placement.cpp)
void AddBuilding(Game& g, const TBuilding& record);
void imPoleClick(Game& g);

// ---- building dialog (buildingdialog.cpp)
int32_t BuildingTrade(int32_t cellType);  // the trade that works there, or -1
void FillBuildingDialog(Game& g);
void BPlusClick(Game& g);
void BMinusClick(Game& g);
void BOkClick(Game& g);

// ---- population (population.cpp)
void ReleaseWorker(Game& g, int32_t k);  // the bookkeeping when settler k leaves work
void RemoveSettler(Game& g, int32_t k);
void AddBirths(Game& g, int32_t n);

// ---- year turn (yearturn.cpp)
void BHodClick(Game& g);

// ---- census (census.cpp)
void FillCensusPanel(Game& g);
void BPerepisClick(Game& g);
void BitBtn1Click(Game& g);
void Button1Click(Game& g);
void Button2Click(Game& g);
void LPaharClick(Game& g, ControlId sender);
void BUvolitClick(Game& g);

// ---- retraining (retraining.cpp)
void BPereuchitClick(Game& g);
void Button3Click(Game& g, ControlId sender);

// ---- hints (hints.cpp)
void imHoomMouseMove(Game& g, ControlId sender);
void BPlusMouseMove(Game& g, ControlId sender);
void LPaharMouseMove(Game& g, ControlId sender);

// ---- saved games (persist/, files.cpp)
// The menu commands only ask the window for a file dialog (Screen::File);
// the window then hands the chosen path, or nothing when cancelled, here.
void MSaveClick(Game& g);
void MOpenClick(Game& g);
void FileChosen(Game& g, const std::optional<std::string>& path);
// Opens the saved game at `path` as "Открыть" does with a file the player
// chose: refused while opening is, with the same messages. The program's
// command line opens its file so.
void OpenGameFile(Game& g, const std::string& path);
// A game from the list of recent games: as OpenGameFile, but a file that is
// no longer there is reported gone (Screen::LastFile) with a message.
void OpenRecentGame(Game& g, const std::string& path);

// ---- chronicle (chronicle.cpp)
void StartChronicle(Game& g);  // a new game: its chronicle begins with year 0
void RecordYear(Game& g);      // the last step of a year turn
// Beside the game just saved to, or opened from, `gamePath`.
void SaveChronicleBeside(Game& g, const std::string& gamePath);
void OpenChronicleBeside(Game& g, const std::string& gamePath);

// ---- message boxes: the window calls this when the oldest pending box closes
void MessageClosed(Game& g);

}  // namespace tv
