/*
 * Shows the chronicle as tabs of charts and saves it as a table, redrawing no more than the
 * chronicle's version number calls for. OfferChronicle hangs a keeper on the main window; the
 * keeper makes the chronicle window at the first command and passes each rendered signal on to
 * Follow. Follow compares versions, refreshes the note and the export button, then has DrawCurrent
 * fill the tab in view, while the other tabs wait until they are selected. Each panel remembers
 * the version it drew, so returning to an unchanged tab costs nothing. A new window stays blank
 * until its first Follow.
 */
#include "ui/chroniclewindow.h"

#include <QBoxLayout>
#include <QButtonGroup>
#include <QCheckBox>
#include <QEvent>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <memory>
#include <span>

#include "persist/chroniclefile.h"
#include "persist/savefile.h"
#include "rules/commands/files.h"
#include "ui/addedwindow.h"
#include "ui/chroniclechart.h"
#include "ui/mainwindow.h"
#include "ui/widgets.h"

namespace tv::ui {

namespace {

// One view that allows the logarithmic scale is enough for the tab to get its check box;
// ChooseView then greys the box for the views that don't.
bool AnyLogarithmic(std::span<const ChronicleView> views) {
    for (const ChronicleView& v : views)
        if (v.Lines.MayBeLogarithmic) return true;
    return false;
}

// Holds the chronicle window of a main window, makes it at its first use and
// keeps it drawn while it is shown. A child of the main window, so the
// chronicle window goes with it.
class ChronicleKeeper : public QObject {
public:
    explicit ChronicleKeeper(MainWindow& main) : QObject(&main), main_(main) {
        // ChronicleWindowOf finds the keeper by this name, so the two strings must stay equal.
        setObjectName(QStringLiteral("ChronicleKeeper"));
    }
    void Open() {
        if (!window_) {
            // The window keeps this reference for its whole life, so another game must come into
            // the same Chronicle object to be seen here.
            window_ = std::make_unique<ChronicleWindow>(main_.game().Chron);
            PlaceBeside(window_.get(), &main_);
        }
        window_->show();
        window_->raise();
        window_->activateWindow();
        // Events that came while the window was hidden were passed over, so it catches up here; if
        // the version is the same, nothing is redrawn.
        window_->Follow();
    }
    void Follow() {
        if (window_ && window_->isVisible()) window_->Follow();
    }
    ChronicleWindow* Window() const { return window_.get(); }

private:
    MainWindow& main_;
    // The window has no Qt parent, so this pointer is what deletes it, together with the keeper.
    std::unique_ptr<ChronicleWindow> window_;
};

}  // namespace

// Keeps a reference to `chronicle`, not a copy. The caller has to call Follow once for anything to
// be drawn, for a window within a parent too.
ChronicleWindow::ChronicleWindow(const Chronicle& chronicle, QWidget* parent)
    : QWidget(parent, parent ? Qt::Widget : Qt::Window), chron_(chronicle) {
    setObjectName(QStringLiteral("Chronicle"));
    if (!parent) {
        setWindowTitle(ToQString(Tr(ChronicleTitle)));
        // Closing the game's window ends the program, this one open or not.
        setAttribute(Qt::WA_QuitOnClose, false);
        resize(980, 640);
        setMinimumSize(560, 400);
    }

    auto* layout = new QVBoxLayout(this);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    note_->hide();
    layout->addWidget(note_);
    tabs_ = new QTabWidget(this);
    layout->addWidget(tabs_, 1);
    for (int i = 0; i < ChroniclePanelCount; ++i) BuildPanel(i);

    auto* bottom = new QHBoxLayout;
    status_ = new QLabel(this);
    export_ = new QPushButton(ToQString(Tr(ChronicleExportCaption)), this);
    export_->setEnabled(false);
    bottom->addWidget(status_, 1);
    bottom->addWidget(export_);
    layout->addLayout(bottom);

    // Connected after the panels are built, because adding the first tab already changes the
    // current index.
    connect(tabs_, &QTabWidget::currentChanged, this, [this] { DrawCurrent(); });
    connect(export_, &QPushButton::clicked, this, [this] { Export(); });
    SetExportDialogs({}, {});
    if (!parent) TakeAsAddedWindow(this);
}

// The game may be gone already (the main window ends before its children):
// nothing of this window may look at it any more.
ChronicleWindow::~ChronicleWindow() { disconnect(tabs_, nullptr, this, nullptr); }

// Each argument is taken by itself: an empty one puts back the default for its part, which is how
// the constructor sets both.
void ChronicleWindow::SetExportDialogs(FileDialogRunner run, std::function<void(QWidget*, const QString&)> tell) {
    runDialog_ = run ? std::move(run) : [](QFileDialog& dialog) { return dialog.exec(); };
    tell_ = tell ? std::move(tell) : ShowMessageBox;
}

void ChronicleWindow::BuildPanel(int index) {
    Panel& p = panels_[size_t(index)];
    const ChroniclePanel& spec = ChroniclePanels[size_t(index)];
    p.Page = new QWidget(tabs_);
    auto* column = new QVBoxLayout(p.Page);
    column->setContentsMargins(6, 6, 6, 6);
    if (spec.Views.size() > 1 || AnyLogarithmic(spec.Views)) {
        auto* row = new QHBoxLayout;
        if (spec.Views.size() > 1) {
            p.Choices = new QButtonGroup(p.Page);
            for (int v = 0; v < int(spec.Views.size()); ++v) {
                auto* choice = new QRadioButton(ToQString(Tr(spec.Views[size_t(v)].Choice)), p.Page);
                // The button's id is the index of its view, so idClicked hands ChooseView the view
                // directly and changeEvent can find the button again by it.
                p.Choices->addButton(choice, v);
                row->addWidget(choice);
            }
            p.Choices->button(0)->setChecked(true);
            connect(p.Choices, &QButtonGroup::idClicked, this, [this, index](int v) { ChooseView(index, v); });
        }
        if (AnyLogarithmic(spec.Views)) {
            // Stocks of a million beside stocks of a hundred: both readable.
            p.Logarithmic = new QCheckBox(ToQString(Tr(ChronicleLogScale)), p.Page);
            // Checked before the connection below is made: the chart does not exist yet, and the
            // slot would call it through a null pointer.
            p.Logarithmic->setChecked(true);
            row->addSpacing(24);
            row->addWidget(p.Logarithmic);
            connect(p.Logarithmic, &QCheckBox::toggled, this,
                    [this, index](bool on) { panels_[size_t(index)].Chart->SetLogarithmic(on); });
        }
        row->addStretch(1);
        column->addLayout(row);
    }
    p.Chart = new ChronicleChart(p.Page);
    p.Chart->setAccessibleName(ToQString(Tr(spec.Tab)));
    // The box sent no signal when it was checked above, so the chart is told its first scale here;
    // a tab without the box gets false.
    p.Chart->SetLogarithmic(p.Logarithmic && p.Logarithmic->isChecked());
    p.Chart->Draw(spec.Views[0].Lines);
    column->addWidget(p.Chart, 1);
    tabs_->addTab(p.Page, ToQString(Tr(spec.Tab)));
}

void ChronicleWindow::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() != QEvent::LanguageChange) return;
    setWindowTitle(ToQString(Tr(ChronicleTitle)));
    export_->setText(ToQString(Tr(ChronicleExportCaption)));
    status_->clear();
    for (int i = 0; i < ChroniclePanelCount; ++i) {
        Panel& p = panels_[size_t(i)];
        const ChroniclePanel& spec = ChroniclePanels[size_t(i)];
        tabs_->setTabText(i, ToQString(Tr(spec.Tab)));
        p.Chart->setAccessibleName(ToQString(Tr(spec.Tab)));
        if (p.Choices)
            for (int v = 0; v < int(spec.Views.size()); ++v)
                p.Choices->button(v)->setText(ToQString(Tr(spec.Views[size_t(v)].Choice)));
        if (p.Logarithmic) p.Logarithmic->setText(ToQString(Tr(ChronicleLogScale)));
        // Draws by p.View, so the view the player chose outlasts the change of language.
        p.Chart->Draw(spec.Views[size_t(p.View)].Lines);
        p.Drawn.reset();
    }
    // The chronicle itself has not changed, so without forgetting the version Follow would return
    // at once and leave the note in the old language.
    followed_.reset();
    Follow();
}

void ChronicleWindow::ChooseView(int panel, int view) {
    Panel& p = panels_[size_t(panel)];
    // Clicking the button already chosen sends idClicked again; there is nothing to redraw then.
    if (view == p.View) return;
    p.View = view;
    const ChartLines& lines = ChroniclePanels[size_t(panel)].Views[size_t(view)].Lines;
    // The box is greyed but keeps its tick, so the player's choice of scale is still there on
    // return to a view that allows it.
    if (p.Logarithmic) p.Logarithmic->setEnabled(lines.MayBeLogarithmic);
    p.Chart->Draw(lines);
}

// For example, with followed_ at 7 and the chronicle at 8, followed_ becomes 8 and the tab in view
// is drawn and marked 8; the other tabs stay at 7 until they are opened.
void ChronicleWindow::Follow() {
    const Chronicle& c = chron_;
    if (followed_ && *followed_ == c.Version()) return;
    followed_ = c.Version();
    // What the last export says belongs to the game it was made of.
    if (c.History() != history_) status_->clear();
    history_ = c.History();
    const QString note = ToQString(ChronicleNote(c));
    note_->setText(note);
    note_->setVisible(!note.isEmpty());
    export_->setEnabled(!c.Empty());
    DrawCurrent();
}

// Only the tab in view is drawn; the others when they come into view.
void ChronicleWindow::DrawCurrent() {
    // Before the first Follow there is no version to draw or to mark the panel with.
    if (!followed_) return;
    Panel& p = panels_[size_t(tabs_->currentIndex())];
    // An empty Drawn equals no version, so a panel never drawn, or reset by a change of language,
    // goes on to be drawn.
    if (p.Drawn == *followed_) return;
    p.Chart->Show(&chron_);
    p.Drawn = *followed_;
}

// Suggests a full path: beside the game's file if it has one, else in the documents folder. Just
// the game's own suffix is cut, in either letter case; a name such as "reign.old" with another
// ending stays whole before the export suffix is added.
QString ChronicleWindow::ExportName() const {
    const std::string& game = chron_.GameFile;
    if (game.empty()) return DocumentsFolder() + QLatin1Char('/') + ToQString(Tr(ChronicleExportName));
    const QFileInfo info(QFile::decodeName(QByteArray::fromStdString(game)));
    QString name = info.fileName();
    const QString suffix = QLatin1Char('.') + QLatin1String(GameFileSuffix);
    if (name.endsWith(suffix, Qt::CaseInsensitive)) name.chop(suffix.size());
    return info.absolutePath() + QLatin1Char('/') + name + ToQString(Tr(ChronicleExportSuffix));
}

void ChronicleWindow::Export() {
    const QFileInfo suggested(ExportName());
    QFileDialog dialog(this, ToQString(Tr(ChronicleExportTitle)), suggested.absolutePath(),
                       ToQString(Tr(ChronicleExportFilter)));
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Typing "reign" gives "reign.csv"; a name typed with a suffix of its own keeps it.
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.selectFile(suggested.fileName());
    FollowGameZoom(&dialog);
    // Cancelling leaves the message of the last export standing, as the status is cleared further
    // down.
    if (runDialog_(dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return;
    const QString file = dialog.selectedFiles().first();
    status_->clear();
    // The table is made from the chronicle's years, not from the tab or view on show.
    if (WriteFileAtomically(QFile::encodeName(file).toStdString(), ChronicleTable(chron_.Years())).Ok)
        status_->setText(ToQString(Tr(ChronicleExportedTo, QFileInfo(file).fileName().toStdString())));
    else
        tell_(this, ToQString(CannotCreate));
}

// Call it once for a main window: a second call would add another keeper with a window of its own.
void OfferChronicle(MainWindow& main) {
    auto* keeper = new ChronicleKeeper(main);
    main.SetExtraCommand(Extra::Chronicle, [keeper] { keeper->Open(); });
    // With the keeper as context, the connection ends when the keeper is deleted.
    QObject::connect(&main, &MainWindow::rendered, keeper, [keeper] { keeper->Follow(); });
}

ChronicleWindow* ChronicleWindowOf(const MainWindow& main) {
    // ChronicleKeeper has no Q_OBJECT, so findChild cannot look for its type; the name alone
    // vouches for the cast below. The result is null both without a keeper and before the first
    // opening.
    auto* keeper = main.findChild<QObject*>(QStringLiteral("ChronicleKeeper"), Qt::FindDirectChildrenOnly);
    return keeper ? static_cast<ChronicleKeeper*>(keeper)->Window() : nullptr;
}

}  // namespace tv::ui
