#include "ui/widgets.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextOption>
#include <algorithm>

#include "lang/tr.h"
#include "ui/pictures.h"

namespace tv::ui {

namespace {

// The classic three-dimensional edge colours the window was designed with.
const QColor EdgeHighlight = ToQColor(tv::EdgeHighlight);
const QColor EdgeShadow = ToQColor(tv::EdgeShadow);
const QColor EdgeDarkShadow = ToQColor(tv::EdgeDarkShadow);
const QColor EdgeLight = ToQColor(tv::EdgeLight);
const QColor FrameLine = ToQColor(tv::FrameLine);

constexpr int GlyphSize = 16;
// A memo's text starts this close to its frame, as in the window's design.
constexpr int MemoMargin = 1;

// Fills the design rectangle `r` of a control as it lies at its zoom step.
void Fill(QPainter& p, const ControlScale& s, const QRect& r, const QColor& colour) {
    p.fillRect(ToQRect(s.Scaled({r.x(), r.y(), r.width(), r.height()})), colour);
}

// Lines of `width` design pixels around `r`, light from the top left when
// `top` is the light colour; `r` shrinks to the area inside them.
void Frame3D(QPainter& p, const ControlScale& s, QRect& r, const QColor& top, const QColor& bottom, int width) {
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        Fill(p, s, QRect(r.left(), r.top(), r.width() - 1, 1), top);
        Fill(p, s, QRect(r.left(), r.top(), 1, r.height() - 1), top);
        Fill(p, s, QRect(r.left(), r.bottom(), r.width(), 1), bottom);
        Fill(p, s, QRect(r.right(), r.top(), 1, r.height()), bottom);
        r.adjust(1, 1, -1, -1);
    }
}

void Bevel3D(QPainter& p, const ControlScale& s, QRect& r, Bevel bevel, int width) {
    if (bevel == Bevel::None) return;
    const bool raised = bevel == Bevel::Raised;
    Frame3D(p, s, r, raised ? EdgeHighlight : EdgeShadow, raised ? EdgeShadow : EdgeHighlight, width);
}

// A line of `width` pixels along the inside of `r`.
void Outline(QPainter& p, const QRect& r, const QColor& colour, int width) {
    p.fillRect(QRect(r.left(), r.top(), r.width(), width), colour);
    p.fillRect(QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour);
    p.fillRect(QRect(r.left(), r.top(), width, r.height()), colour);
    p.fillRect(QRect(r.right() - width + 1, r.top(), width, r.height()), colour);
}

// A static text in a thin flat frame.
class FramedLabel : public QLabel, public ScaledPainting {
public:
    FramedLabel(const LayoutEntry& e, QWidget* parent)
        : QLabel(parent), ScaledPainting(e.Id), design_(0, 0, e.Width, e.Height) {}

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        QPainter p(this);
        QRect r = design_;
        Frame3D(p, scale(), r, FrameLine, FrameLine, 1);
    }

private:
    QRect design_;
};

void SetColour(QWidget* w, QPalette::ColorRole role, QColor colour) {
    QPalette pal = w->palette();
    pal.setColor(role, colour);  // every colour group: a disabled panel's texts keep their colour
    w->setPalette(pal);
}

QLabel* MakeLabel(const LayoutEntry& e, QWidget* parent) {
    const bool framed = e.K == Kind::FramedText;
    QLabel* label = framed ? new FramedLabel(e, parent) : new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setText(ToQString(Tr(e.Text)));
    if (framed) {
        label->setAlignment(Qt::AlignCenter);
    } else {
        label->setAlignment((e.L.Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    }
    return label;
}

QPushButton* MakeButton(const LayoutEntry& e, QWidget* parent) {
    auto* button = new QPushButton(parent);
    QString caption = ToQString(Tr(e.Text));
    button->setText(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
    return button;
}

// A picture button's glyph, drawn at the zoom step for ordinary and doubled
// screens and for the screen at hand.
void SetGlyph(QPushButton* button, const LayoutEntry& e, int percent) {
    if (e.K != Kind::PictureButton || !*e.Picture) return;
    const int side = ScaleLength(GlyphSize, percent);
    QIcon icon;
    for (const qreal dpr : {1.0, 2.0, button->devicePixelRatioF()})
        icon.addPixmap(QPixmap::fromImage(Picture(ToQString(e.Picture), QSize(side, side), dpr)));
    button->setIcon(icon);
    button->setIconSize(QSize(side, side));
}

QPlainTextEdit* MakeMemo(const LayoutEntry& e, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    if (e.L.Centred) {
        QTextOption option = memo->document()->defaultTextOption();
        option.setAlignment(Qt::AlignHCenter);
        memo->document()->setDefaultTextOption(option);
    }
    // A memo without a bevel sits flat in its frame.
    if (e.Id == ControlId::MText) memo->setFrameShape(QFrame::NoFrame);
    if (e.L.HasFg) SetColour(memo, QPalette::Text, ToQColor(e.L.Fg));
    return memo;
}

}  // namespace

void SetCaption(QLabel* label, const QString& text, int percent) {
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const qreal excess = QFontMetricsF(font).horizontalAdvance(text) - label->contentsRect().width();
    const qreal most = qreal(MaxTightening) * percent / NormalZoom;
    if (excess > 0 && text.size() > 1) {
        const qreal gaps = qreal(text.size() - 1);
        font.setLetterSpacing(QFont::AbsoluteSpacing, -std::min(most, excess / gaps));
        // Measured in whole pixels the line may still run one over.
        if (QFontMetrics(font).horizontalAdvance(text) > label->contentsRect().width())
            font.setLetterSpacing(QFont::AbsoluteSpacing, -std::min(most, (excess + 1) / gaps));
    }
    label->setFont(font);
    label->setText(text);
}

QColor ToQColor(Rgb c) { return QColor(c.R, c.G, c.B); }

QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QRect ToQRect(const Rect& r) { return QRect(r.Left, r.Top, r.Width, r.Height); }

QRect DesignRect(const LayoutEntry& e, int percent) { return ToQRect(ScaledGeometry(e.Id, percent)); }

QFont DesignFont(const Look& look, int percent) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(ScaledFontPx(look, percent));
    font.setBold(look.Bold);
    font.setItalic(look.Italic);
    return font;
}

BevelPanel::BevelPanel(const LayoutEntry& e, QWidget* parent)
    : QFrame(parent), ScaledPainting(e.Id), look_(e.L), design_(e.Width, e.Height) {
    setFrameShape(QFrame::NoFrame);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const ControlScale& s = scale();
    QRect r(QPoint(0, 0), design_);
    if (look_.SingleBorder) {
        Frame3D(p, s, r, EdgeShadow, EdgeHighlight, 1);
        Frame3D(p, s, r, EdgeDarkShadow, EdgeLight, 1);
    }
    Fill(p, s, r, palette().window().color());
    Bevel3D(p, s, r, look_.Outer, look_.BevelWidth);
    r.adjust(look_.BorderWidth, look_.BorderWidth, -look_.BorderWidth, -look_.BorderWidth);
    Bevel3D(p, s, r, look_.Inner, look_.BevelWidth);
}

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::setPicture(const QString& path) {
    if (path == path_) return;
    path_ = path;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (path_.isEmpty()) return;
    QPainter p(this);
    p.drawImage(QPoint(0, 0), Picture(path_, size(), devicePixelRatioF()));
}

CaptionBox::CaptionBox(const LayoutEntry& e, QWidget* parent) : QGroupBox(parent), ScaledPainting(e.Id), look_(e.L) {}

// The frame hangs from the middle of the caption's line, so it is placed in
// the font's pixels; its lines are as thick as one design pixel at the zoom.
void CaptionBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    const int textHeight = fm.height();
    const int line = ScaleLength(1, scale().Percent());
    if (look_.HasBg) p.fillRect(rect(), palette().window());
    QRect frame = rect();
    frame.setTop(textHeight / 2 - 1);
    if (look_.Flat) {
        Outline(p, frame, FrameLine, line);
    } else {
        Outline(p, frame.adjusted(line, line, 0, 0), EdgeHighlight, line);
        Outline(p, frame.adjusted(0, 0, -line, -line), EdgeShadow, line);
    }
    if (title().isEmpty()) return;
    const QRect caption(scale().X(8), 0, fm.horizontalAdvance(title()), textHeight);
    p.fillRect(caption, palette().window());
    p.setPen(look_.HasFg ? ToQColor(look_.Fg) : palette().windowText().color());
    p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

void SetPopup(QWidget* w, const LayoutEntry& e) {
    if (*e.Popup) w->setToolTip(ToQString(Tr(e.Popup)));
}

QWidget* CreateControl(const LayoutEntry& e, QWidget* parent) {
    QWidget* w = nullptr;
    switch (e.K) {
        case Kind::Panel: w = new BevelPanel(e, parent); break;
        case Kind::Image: {
            auto* picture = new PictureBox(parent);
            picture->setPicture(ToQString(e.Picture));
            w = picture;
            break;
        }
        case Kind::Label:
        case Kind::FramedText: w = MakeLabel(e, parent); break;
        case Kind::GroupBox: {
            auto* box = new CaptionBox(e, parent);
            box->setTitle(ToQString(Tr(e.Text)));
            w = box;
            break;
        }
        case Kind::Button:
        case Kind::PictureButton: w = MakeButton(e, parent); break;
        case Kind::Memo: w = MakeMemo(e, parent); break;
        default: return nullptr;  // the window and its menu are not widgets of the client area
    }
    ApplyZoom(w, e, NormalZoom);
    // A group box's colour is its caption's alone: the scroll bars and frames
    // of what lies in it keep the system's colours.
    if (e.L.HasFg && e.K != Kind::Memo && e.K != Kind::GroupBox) SetColour(w, QPalette::WindowText, ToQColor(e.L.Fg));
    if (e.L.HasBg) SetBackground(w, e, ToQColor(e.L.Bg));
    SetPopup(w, e);
    return w;
}

void ApplyZoom(QWidget* w, const LayoutEntry& e, int percent) {
    w->setGeometry(DesignRect(e, percent));
    w->setFont(DesignFont(e.L, percent));
    if (auto* scaled = dynamic_cast<ScaledPainting*>(w)) scaled->setScale(ControlScale(e.Id, percent));
    if (auto* label = qobject_cast<QLabel*>(w)) {
        if (e.K == Kind::FramedText) {
            const int margin = ScaleLength(1, percent);
            label->setContentsMargins(margin, margin, margin, margin);
        }
        SetCaption(label, label->text(), percent);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
        SetGlyph(button, e, percent);
    } else if (auto* memo = qobject_cast<QPlainTextEdit*>(w)) {
        memo->document()->setDocumentMargin(qreal(MemoMargin) * percent / NormalZoom);
        // Its frame and scroll bar take their sizes from the style afresh.
        for (QWidget* part : {static_cast<QWidget*>(memo), static_cast<QWidget*>(memo->verticalScrollBar())}) {
            QEvent changed(QEvent::StyleChange);
            QApplication::sendEvent(part, &changed);
        }
    }
    w->update();
}

void SetBackground(QWidget* w, const LayoutEntry& e, QColor colour) {
    switch (e.K) {
        case Kind::Memo: SetColour(w, QPalette::Base, colour); break;
        case Kind::Panel:
        case Kind::GroupBox: SetColour(w, QPalette::Window, colour); break;
        default:
            SetColour(w, QPalette::Window, colour);
            w->setAutoFillBackground(true);
            break;
    }
    w->update();
}

}  // namespace tv::ui
