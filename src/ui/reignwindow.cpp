/*
 * Shows the summary of a reign and the table of best reigns, and ties both to the main window's
 * added commands. OfferReign() installs the commands; their game steps run through
 * MainWindow::Act(), so errors are reported and the window is brought up to date. The table dialog
 * does not touch the game itself: it passes the chosen settlement to a callback, which fetches
 * that reign's report and shows it in turn. Both dialogs fill their contents once, in the
 * constructor.
 */
#include "ui/reignwindow.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "lang/phrase.h"
#include "rules/reign.h"
#include "screen/commands.h"
#include "screen/reignview.h"
#include "ui/addedwindow.h"
#include "ui/chroniclewindow.h"
#include "ui/mainwindow.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace t = reign_text;

ReignDialog::ReignDialog(const ReignReport& report, QWidget* parent) : QDialog(parent), report_(report) {
    setObjectName(QStringLiteral("ReignSummary"));
    setWindowTitle(ToQString(Tr(t::SummaryTitle)));
    resize(940, 700);
    setMinimumSize(620, 520);

    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    figures_ = new QFormLayout;
    figures_->setLabelAlignment(Qt::AlignLeft);
    for (const SummaryLine& line : SummaryLines(report_)) {
        auto* value = new QLabel(ToQString(line.Value), this);
        // Plain text keeps a value that happens to look like markup from being interpreted as
        // such.
        value->setTextFormat(Qt::PlainText);
        value->setTextInteractionFlags(Qt::TextSelectableByMouse);
        QFont bold = value->font();
        bold.setBold(true);
        value->setFont(bold);
        figures_->addRow(ToQString(line.Label) + QLatin1Char(':'), value);
    }
    top->addLayout(figures_);
    top->addSpacing(32);
    // The name field exists only when the report asks for a name; the focus code below and
    // RulerName() test name_ for that reason.
    if (report_.AskName) {
        auto* naming = new QVBoxLayout;
        auto* prompt = new QLabel(ToQString(Tr(t::NamePrompt)), this);
        prompt->setWordWrap(true);
        name_ = new QLineEdit(ToQString(report_.DefaultName), this);
        name_->setObjectName(QStringLiteral("RulerName"));
        // This also cuts a default name that is longer than the limit, since the text is already
        // in the field.
        name_->setMaxLength(RulerNameMaxChars);
        prompt->setBuddy(name_);
        auto* hint = new QLabel(ToQString(Tr(t::NameHint, RulerNameMaxChars)), this);
        hint->setEnabled(false);
        naming->addWidget(prompt);
        naming->addWidget(name_);
        naming->addWidget(hint);
        naming->addStretch(1);
        top->addLayout(naming, 1);
    } else {
        // Takes the place of the naming column, so the figures stay at the left instead of
        // spreading out.
        top->addStretch(1);
    }
    layout->addLayout(top);

    if (report_.Chron) {
        chronicle_ = new ChronicleWindow(*report_.Chron, this);
        chronicle_->Follow();
        layout->addWidget(chronicle_, 1);
    } else {
        noChronicle_ = new QLabel(ToQString(Tr(t::NoChronicle)), this);
        layout->addWidget(noChronicle_);
        layout->addStretch(1);
    }

    auto* buttons = new QDialogButtonBox(this);
    // Only the wording depends on whether the game ends; either button accepts the dialog.
    close_ = buttons->addButton(ToQString(Tr(report_.EndsGame ? t::NewGame : t::Close)), QDialogButtonBox::AcceptRole);
    close_->setDefault(true);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    layout->addWidget(buttons);

    // With the whole default name selected, the first key typed replaces it, while Enter keeps it
    // and closes the dialog through the default button.
    if (name_) {
        name_->selectAll();
        name_->setFocus();
    }
}

// An empty result means either that no name was asked for or that the player cleared the field.
std::string ReignDialog::RulerName() const { return name_ ? name_->text().toStdString() : std::string(); }

std::string ShowReignDialog(QWidget* parent, const ReignReport& report) {
    ReignDialog dialog(report, parent);
    FollowGameZoom(&dialog);
    dialog.exec();  // however it closes, the player has seen it: the name stands as typed
    return dialog.RulerName();
}

TopTenDialog::TopTenDialog(const TopTen& table, std::function<void(const SettlementId&)> showPast, QWidget* parent)
    : QDialog(parent), entries_(table), showPast_(std::move(showPast)) {
    setObjectName(QStringLiteral("TopTen"));
    setWindowTitle(ToQString(Tr(t::TopTenTitle)));
    resize(820, 420);
    setMinimumSize(560, 300);

    auto* layout = new QVBoxLayout(this);
    table_ = new QTableWidget(int(entries_.size()), int(t::Columns.size()), this);
    table_->setAccessibleName(ToQString(Tr(t::TopTenTitle)));
    QStringList headings;
    for (std::string_view c : t::Columns) headings << ToQString(Tr(c));
    table_->setHorizontalHeaderLabels(headings);
    table_->verticalHeader()->hide();
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setWordWrap(false);
    // Figures to the right, as a column of numbers reads; names and words to the left.
    constexpr bool Numeric[] = {true, false, true, true, true, false, false};
    // A column added to the headings without an alignment here stops the build, rather than
    // letting the loop below read past the array.
    static_assert(std::size(Numeric) == t::Columns.size());
    for (int row = 0; row < int(entries_.size()); ++row) {
        // Places count from 1, so entry 0 is shown as place 1; the rows keep the order of the
        // entries, which lets ShowSelected() use a row number as an index.
        const TopTenRow cells = TopTenRowOf(entries_[size_t(row)], row + 1);
        for (int col = 0; col < int(cells.size()); ++col) {
            auto* item = new QTableWidgetItem(ToQString(cells[size_t(col)]));
            item->setTextAlignment(Qt::AlignVCenter | (Numeric[col] ? Qt::AlignRight : Qt::AlignLeft));
            table_->setItem(row, col, item);
        }
    }
    table_->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    // Must follow the call above, which sets the mode of every column and would undo this
    // exception. Column 1 takes the width the others leave.
    table_->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    layout->addWidget(table_, 1);

    empty_ = new QLabel(ToQString(Tr(t::Empty)), this);
    empty_->setWordWrap(true);
    // Exactly one of the two is visible: the message for an empty list, the table otherwise.
    empty_->setVisible(entries_.empty());
    table_->setVisible(!entries_.empty());
    layout->addWidget(empty_);

    auto* buttons = new QDialogButtonBox(this);
    summary_ = buttons->addButton(ToQString(Tr(t::ShowSummary)), QDialogButtonBox::ActionRole);
    summary_->setEnabled(false);
    QPushButton* close = buttons->addButton(ToQString(Tr(t::Close)), QDialogButtonBox::RejectRole);
    close->setDefault(true);
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(summary_, &QPushButton::clicked, this, [this] { ShowSelected(); });
    connect(table_, &QTableWidget::itemSelectionChanged, this,
            [this] { summary_->setEnabled(!table_->selectedItems().isEmpty()); });
    connect(table_, &QTableWidget::itemActivated, this, [this] { ShowSelected(); });
    // Done after the connections, so that this selection already enables the summary button. With
    // no entries the button stays disabled.
    if (!entries_.empty()) table_->selectRow(0);
}

void TopTenDialog::ShowSelected() {
    const int row = table_->currentRow();
    // Without a current row currentRow() is -1; an empty callback makes the command do nothing.
    if (row < 0 || row >= int(entries_.size()) || !showPast_) return;
    showPast_(entries_[size_t(row)].Settlement);
}

// The commands and the connection hold `main` by reference. Call this once per window: a second
// call would replace the commands but add another connection to rendered().
void OfferReign(MainWindow& main) {
    main.SetExtraCommand(Extra::EndReign, [&main] {
        // Checked again when the command runs, since the menu item's state is only brought up to
        // date after a render.
        if (!CanEndReign(main.game())) return;
        if (!main.dialogs().Ask(&main, ToQString(Tr(t::EndQuestion)), ToQString(Tr(t::EndYes)),
                                ToQString(Tr(t::EndNo))))
            return;
        main.Act([](Game& g) { MEndReignClick(g); });
    });
    main.SetExtraCommand(Extra::TopTen, [&main] {
        TopTen table;
        // The step fills the local table before Act() returns. If it throws, the table stays as
        // constructed and the dialog opens with that.
        main.Act([&table](Game& g) { table = LookAtTopTen(g); });
        TopTenDialog dialog(
            table,
            [&main](const SettlementId& settlement) {
                // Stays empty when the game has no report for the settlement or the step throws;
                // then no summary opens.
                std::optional<ReignReport> past;
                main.Act([&](Game& g) { past = PastReign(g, settlement); });
                // The active modal window becomes the parent, so the summary opens over the table
                // rather than behind it.
                if (past) main.dialogs().ShowReign(QApplication::activeModalWidget(), *past);
            },
            &main);
        FollowGameZoom(&dialog);
        main.dialogs().ShowTopTen(dialog);
    });
    // "Завершить правление" is offered while a new game may start.
    QAction* end = main.extraAction(Extra::EndReign);
    // The action is the connection's context, so the connection ends with it and the captured
    // pointer is not used afterwards.
    QObject::connect(&main, &MainWindow::rendered, end, [&main, end] { end->setEnabled(CanEndReign(main.game())); });
    // SetExtraCommand() has just enabled the item, so its true state is set here without waiting
    // for the first rendered().
    end->setEnabled(CanEndReign(main.game()));
}

}  // namespace tv::ui
