/*
 * Shows the kept settlements in a table beside the game and turns its buttons and row activation
 * into calls on the core or the main window. OfferKeptSettlements installs the menu commands and a
 * keeper owned by the main window, which makes the list at first use and rereads it when the
 * game's kept revision has moved. Each Refresh replaces the rows and fills the table in the same
 * order, so a table row number serves as an index into the rows. Opening and deleting check that
 * index and the row's own permission, then act by settlement id.
 */
#include "ui/settlementswindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QBoxLayout>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <memory>

#include "rules/keepingtexts.h"
#include "ui/addedwindow.h"
#include "ui/mainwindow.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace {

// Deleting asks with the core's question; Cancel is the answer Enter and Esc give.
bool AskToDelete(QWidget* parent, const QString& question) {
    QMessageBox box(QMessageBox::Question, ToQString(Tr(kept_text::Title)), question, QMessageBox::NoButton, parent);
    QPushButton* yes = box.addButton(ToQString(Tr(kept_text::DeleteButton)), QMessageBox::DestructiveRole);
    QPushButton* no = box.addButton(ToQString(Tr(kept_text::CancelButton)), QMessageBox::RejectRole);
    box.setDefaultButton(no);
    box.setEscapeButton(no);
    FollowGameZoom(&box);
    box.exec();
    // With buttons of its own the box's exec result is no standard answer, so the clicked button
    // is compared instead.
    return box.clickedButton() == yes;
}

// Holds the list's window of a main window, makes it at its first use and
// keeps it up to date while it is shown: after every settlement the game
// keeps, and whenever it comes to the front (another running game may have
// kept one meanwhile).
class SettlementsKeeper : public QObject {
public:
    explicit SettlementsKeeper(MainWindow& main) : QObject(&main), main_(main) {
        // SettlementsWindowOf finds the keeper by this name, so the two strings must stay equal.
        setObjectName(QStringLiteral("SettlementsKeeper"));
    }
    void Open() {
        if (!window_) {
            window_ = std::make_unique<SettlementsWindow>(main_);
            PlaceBeside(window_.get(), &main_);
        }
        window_->show();
        window_->raise();
        window_->activateWindow();
        Refresh();
    }
    void Follow() {
        // Runs after every rendering, so the kept settlements are read only when the revision
        // differs from the one last shown. A hidden window is skipped, as Open refreshes it
        // anyway.
        if (window_ && window_->isVisible() && main_.game().Kept.Revision != shown_) Refresh();
    }
    SettlementsWindow* Window() const { return window_.get(); }

private:
    void Refresh() {
        // Noted before the reading, so a revision that moves during it still differs at the next
        // Follow.
        shown_ = main_.game().Kept.Revision;
        window_->Refresh();
    }
    MainWindow& main_;
    std::unique_ptr<SettlementsWindow> window_;
    uint64_t shown_ = 0;
};

}  // namespace

SettlementsWindow::SettlementsWindow(MainWindow& main, QWidget* parent)
    : QWidget(parent, Qt::Window), main_(main), confirm_(AskToDelete) {
    setObjectName(QStringLiteral("Settlements"));
    setAttribute(Qt::WA_QuitOnClose, false);  // closing the game's window ends the program
    resize(600, 360);
    setMinimumSize(440, 240);

    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(0, KeptColumnCount, this);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setTabKeyNavigation(false);
    table_->verticalHeader()->hide();
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call for all sections, which would otherwise set this column back to its
    // contents' width.
    table_->horizontalHeader()->setSectionResizeMode(3, QHeaderView::Stretch);  // when last played
    layout->addWidget(table_, 1);

    note_ = new QLabel(this);
    note_->setWordWrap(true);
    layout->addWidget(note_);

    auto* buttons = new QHBoxLayout;
    open_ = new QPushButton(this);
    delete_ = new QPushButton(this);
    close_ = new QPushButton(this);
    open_->setDefault(true);
    buttons->addWidget(open_);
    buttons->addWidget(delete_);
    buttons->addStretch(1);
    buttons->addWidget(close_);
    layout->addLayout(buttons);

    connect(table_, &QTableWidget::itemSelectionChanged, this, [this] { ShowChoice(); });
    connect(table_, &QTableWidget::cellActivated, this, [this](int row, int) { OpenRow(row); });
    connect(open_, &QPushButton::clicked, this, [this] { OpenRow(table_->currentRow()); });
    connect(delete_, &QPushButton::clicked, this, [this] { DeleteRow(table_->currentRow()); });
    connect(close_, &QPushButton::clicked, this, &QWidget::close);
    ShowTexts();
    TakeAsAddedWindow(this);
}

// The window's own captions, in the language the game speaks now.
void SettlementsWindow::ShowTexts() {
    setWindowTitle(ToQString(Tr(kept_text::Title)));
    QStringList headings;
    for (const char* h : KeptColumns()) headings << ToQString(Tr(h));
    table_->setHorizontalHeaderLabels(headings);
    table_->setAccessibleName(ToQString(Tr(kept_text::Title)));
    open_->setText(ToQString(Tr(kept_text::OpenButton)));
    delete_->setText(ToQString(Tr(kept_text::DeleteButton)));
    close_->setText(ToQString(Tr(kept_text::CloseButton)));
}

void SettlementsWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // The event comes on losing the front as well, hence the second test.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) Refresh();
    if (event->type() == QEvent::LanguageChange) {
        ShowTexts();
        Refresh();
    }
}

void SettlementsWindow::SetConfirm(std::function<bool(QWidget*, const QString&)> confirm) {
    // An empty function brings the message box back, so DeleteRow can call confirm_ without
    // testing it.
    confirm_ = confirm ? std::move(confirm) : AskToDelete;
}

void SettlementsWindow::Refresh() {
    // The choice is remembered by id before the rows are replaced, since the same settlement may
    // come back at another row.
    const int was = table_->currentRow();
    const std::optional<SettlementId> chosen =
        was >= 0 && was < int(rows_.size()) ? std::optional(rows_[size_t(was)].Id) : std::nullopt;
    KeptList list = KeptSettlementsList(main_.game());
    rows_ = std::move(list.Rows);
    note_->setText(ToQString(list.Note));

    table_->setRowCount(int(rows_.size()));
    // Used when the chosen settlement is gone: with row 2 of five deleted, min(2, 3) selects the
    // one that moved up; with row 4 deleted, min(4, 3) selects the new last. No current row (-1)
    // gives row 0, an empty list none.
    int select = rows_.empty() ? -1 : std::min(std::max(was, 0), int(rows_.size()) - 1);
    for (int r = 0; r < int(rows_.size()); ++r) {
        for (int c = 0; c < KeptColumnCount; ++c) {
            auto* item = new QTableWidgetItem(ToQString(rows_[size_t(r)].Cells[size_t(c)]));
            // The three figures line up on their last digit.
            if (c < 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            table_->setItem(r, c, item);
        }
        if (chosen && rows_[size_t(r)].Id == *chosen) select = r;
    }
    if (select >= 0) table_->selectRow(select);
    // Selecting a row that is already selected emits no signal, yet its permissions may have
    // changed.
    ShowChoice();
}

void SettlementsWindow::ShowChoice() {
    const int row = table_->currentRow();
    // A row can stay current after its selection is cleared, so both are asked. The range test
    // matters while Refresh resizes the table, when rows_ is already the new list.
    const bool any = row >= 0 && row < int(rows_.size()) && !table_->selectedItems().isEmpty();
    open_->setEnabled(any && rows_[size_t(row)].CanOpen);
    delete_->setEnabled(any && rows_[size_t(row)].CanDelete);
}

// The settlement opened, the list has done its work and goes; refused, it
// stays with the game's answer shown over it.
void SettlementsWindow::OpenRow(int row) {
    // Activating a row bypasses the greyed button, so the permission is tested here too; -1 means
    // no current row.
    if (row < 0 || row >= int(rows_.size()) || !rows_[size_t(row)].CanOpen) return;
    const SettlementId id = rows_[size_t(row)].Id;
    main_.OpenKept(id);
    // Success is read from the settlement the game now holds, so choosing the one already being
    // played also closes the list.
    if (main_.game().Settlement == id)
        close();
    else
        Refresh();
}

void SettlementsWindow::DeleteRow(int row) {
    if (row < 0 || row >= int(rows_.size()) || !rows_[size_t(row)].CanDelete) return;
    // A copy, because the question box runs the event loop and a Refresh meanwhile replaces rows_
    // and may shift the row.
    const KeptRow chosen = rows_[size_t(row)];
    if (!confirm_(this, ToQString(chosen.DeleteQuestion))) return;
    DeleteKeptSettlement(main_.game(), chosen.Id);
    Refresh();
}

void OfferKeptSettlements(MainWindow& main) {
    auto* keeper = new SettlementsKeeper(main);
    main.SetExtraCommand(Extra::Settlements, [keeper] { keeper->Open(); });
    main.SetExtraCommand(Extra::Continue, [&main] { main.ContinueKept(); });
    QAction* cont = main.extraAction(Extra::Continue);
    // Whether there is a settlement to continue is asked as the menu opens:
    // another running game may have kept one meanwhile.
    const auto offer = [&main, cont] { cont->setEnabled(ContinueTarget(main.game()).has_value()); };
    // Asked once now as well, so that the action is right before the menu first opens.
    offer();
    if (QMenu* games = main.menuAction(ControlId::N1)->menu())
        QObject::connect(games, &QMenu::aboutToShow, cont, offer);
    QObject::connect(&main, &MainWindow::rendered, keeper, [keeper] { keeper->Follow(); });
}

SettlementsWindow* SettlementsWindowOf(const MainWindow& main) {
    // The keeper class has no Q_OBJECT, so it is searched for as a plain QObject, and the cast
    // rests on the name alone.
    auto* keeper = main.findChild<QObject*>(QStringLiteral("SettlementsKeeper"), Qt::FindDirectChildrenOnly);
    return keeper ? static_cast<SettlementsKeeper*>(keeper)->Window() : nullptr;
}

}  // namespace tv::ui
