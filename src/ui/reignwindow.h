// The end of a reign on the desktop: "Итоги правления", the summary of a
// reign with the charts of its whole chronicle (and, for a new entry of the
// top ten, the field where the player names the ruler), and "Десятка
// лучших", the table of the ten best reigns, from which each one's summary
// opens again. Both are dialogs beside the game, at its zoom; their texts,
// lines and rows come from the core (screen/reignview.h).
#pragma once

#include <QDialog>
#include <QString>
#include <functional>
#include <optional>
#include <string>

#include "rules/game.h"
#include "screen/screen.h"

class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace tv::ui {

class ChronicleWindow;
class MainWindow;

class ReignDialog : public QDialog {
    Q_OBJECT
public:
    explicit ReignDialog(const ReignReport& report, QWidget* parent = nullptr);

    // What the name's field holds, as UTF-8; empty when it asks for no name.
    std::string RulerName() const;

    QFormLayout* figures() const { return figures_; }
    QLineEdit* nameField() const { return name_; }
    ChronicleWindow* chronicle() const { return chronicle_; }
    QLabel* noChronicle() const { return noChronicle_; }
    QPushButton* closeButton() const { return close_; }

private:
    ReignReport report_;  // the dialog draws from its own copy
    QFormLayout* figures_ = nullptr;
    QLineEdit* name_ = nullptr;
    ChronicleWindow* chronicle_ = nullptr;
    QLabel* noChronicle_ = nullptr;
    QPushButton* close_ = nullptr;
};

// Shows `report` modally at the game's zoom over `parent` and returns the
// name typed (see ReignDialog::RulerName).
std::string ShowReignDialog(QWidget* parent, const ReignReport& report);

class TopTenDialog : public QDialog {
    Q_OBJECT
public:
    // `showPast` opens the summary of the reign of a settlement of the table.
    TopTenDialog(const TopTen& table, std::function<void(const SettlementId& settlement)> showPast,
                 QWidget* parent = nullptr);

    QTableWidget* table() const { return table_; }
    QLabel* empty() const { return empty_; }
    QPushButton* summaryButton() const { return summary_; }

private:
    void ShowSelected();

    TopTen entries_;
    std::function<void(const SettlementId&)> showPast_;
    QTableWidget* table_ = nullptr;
    QLabel* empty_ = nullptr;
    QPushButton* summary_ = nullptr;
};

// Lets "Завершить правление" and "Десятка лучших" of `main` run: the first
// asks once and ends the reign, while a new game may start; the second
// shows the table.
void OfferReign(MainWindow& main);

}  // namespace tv::ui
