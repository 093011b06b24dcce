// The chronicle window: "Вид" → "Летопись" (F2) opens it beside the game, a
// window of its own that the game goes on next to, and it draws the
// chronicle anew after every event that changed it (each "=ХОД=", a new or
// opened game). One tab of charts per subject; the stocks' tab switches
// between the stocks and their yearly incomes. The button at the bottom
// saves the chronicle as a table for spreadsheets.
#pragma once

#include <QString>
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include "rules/game.h"
#include "screen/chronicleview.h"
#include "ui/dialogs.h"

class QButtonGroup;
class QCheckBox;
class QLabel;
class QPushButton;
class QTabWidget;

namespace tv::ui {

class ChronicleChart;
class MainWindow;

class ChronicleWindow : public QWidget {
    Q_OBJECT
public:
    // The charts of `chronicle`: a window of its own, or without one a part
    // of the `parent` window (a reign's summary).
    explicit ChronicleWindow(const Chronicle& chronicle, QWidget* parent = nullptr);
    ~ChronicleWindow() override;

    // Draws the chronicle again if it changed since it was last drawn.
    void Follow();

    // How the export asks for its file and tells of a failure; by default
    // a file dialog and a message box, tests answer in their place.
    void SetExportDialogs(FileDialogRunner run, std::function<void(QWidget*, const QString&)> tell);

    QTabWidget* tabs() const { return tabs_; }
    ChronicleChart* chart(int panel) const { return panels_[size_t(panel)].Chart; }
    // The choice between the stocks and their incomes, and the log scale.
    QButtonGroup* choices(int panel) const { return panels_[size_t(panel)].Choices; }
    QCheckBox* logarithmic(int panel) const { return panels_[size_t(panel)].Logarithmic; }
    QLabel* note() const { return note_; }
    QLabel* status() const { return status_; }
    QPushButton* exportButton() const { return export_; }

protected:
    // The language changed: the window says its captions, legends and axes
    // again in the new one.
    void changeEvent(QEvent* event) override;

private:
    struct Panel {
        QWidget* Page = nullptr;
        ChronicleChart* Chart = nullptr;
        QButtonGroup* Choices = nullptr;
        QCheckBox* Logarithmic = nullptr;
        int View = 0;
        std::optional<uint64_t> Drawn;  // the chronicle's version it shows
    };
    void BuildPanel(int index);
    void ChooseView(int panel, int view);
    void DrawCurrent();
    void Export();
    QString ExportName() const;

    const Chronicle& chron_;
    QTabWidget* tabs_ = nullptr;
    QLabel* note_ = nullptr;
    QLabel* status_ = nullptr;
    QPushButton* export_ = nullptr;
    std::array<Panel, ChroniclePanelCount> panels_{};
    std::optional<uint64_t> followed_;  // the chronicle's version Follow last saw
    uint64_t history_ = 0;              // and its history: the game it belongs to
    FileDialogRunner runDialog_;
    std::function<void(QWidget*, const QString&)> tell_;
};

// Lets "Летопись" of `main` open the chronicle window (made at its first use,
// closed with the main window) and keeps it drawn after every event.
void OfferChronicle(MainWindow& main);
// The chronicle window of `main`, once it has been opened.
ChronicleWindow* ChronicleWindowOf(const MainWindow& main);

}  // namespace tv::ui
