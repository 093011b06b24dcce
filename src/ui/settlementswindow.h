// "Игра" → "Продолжить" and "Игра" → "Сохраненные поселения…" on the
// desktop: the first opens the most recently played settlement, the second a
// window beside the game with the list of kept settlements (year,
// population, score, when last played), to open or delete any of them. What
// the list holds and what each command does is the core's (rules/keeping.h);
// the window only shows it.
#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "rules/keeping.h"

class QLabel;
class QPushButton;
class QTableWidget;

namespace tv::ui {

class MainWindow;

class SettlementsWindow : public QWidget {
    Q_OBJECT
public:
    explicit SettlementsWindow(MainWindow& main, QWidget* parent = nullptr);

    // Reads the list again from the kept settlements.
    void Refresh();
    // Deleting asks first; by default in a message box, tests answer in its
    // place (true: delete).
    void SetConfirm(std::function<bool(QWidget*, const QString&)> confirm);

    QTableWidget* table() const { return table_; }
    QLabel* note() const { return note_; }
    QPushButton* openButton() const { return open_; }
    QPushButton* deleteButton() const { return delete_; }
    const std::vector<KeptRow>& rows() const { return rows_; }

    // The buttons' commands on the row `row` of the list.
    void OpenRow(int row);
    void DeleteRow(int row);

protected:
    // Coming to the front, the list is read again: another running copy of
    // the game may have kept or deleted a settlement meanwhile. When the
    // language changes, the window says everything again in the new one.
    void changeEvent(QEvent* event) override;

private:
    void ShowChoice();
    void ShowTexts();

    MainWindow& main_;
    QTableWidget* table_ = nullptr;
    QLabel* note_ = nullptr;
    QPushButton* open_ = nullptr;
    QPushButton* delete_ = nullptr;
    QPushButton* close_ = nullptr;
    std::vector<KeptRow> rows_;
    std::function<bool(QWidget*, const QString&)> confirm_;
};

// Lets "Продолжить" and "Сохраненные поселения…" of `main` run: the first
// greyed while there is nothing to continue, the second opening the list's
// window (made at its first use, closed with the main window), which follows
// every settlement the window keeps.
void OfferKeptSettlements(MainWindow& main);
// The list's window of `main`, once it has been opened.
SettlementsWindow* SettlementsWindowOf(const MainWindow& main);

}  // namespace tv::ui
