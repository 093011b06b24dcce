#include "ui/widgets.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextOption>
#include <algorithm>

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

// Lines of `width` pixels around `r`, light from the top left when `top` is
// the light colour; `r` shrinks to the area inside them.
void Frame3D(QPainter& p, QRect& r, const QColor& top, const QColor& bottom, int width) {
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        p.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), top);
        p.fillRect(QRect(r.left(), r.top(), 1, r.height() - 1), top);
        p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), bottom);
        p.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottom);
        r.adjust(1, 1, -1, -1);
    }
}

void Bevel3D(QPainter& p, QRect& r, Bevel bevel, int width) {
    if (bevel == Bevel::None) return;
    const bool raised = bevel == Bevel::Raised;
    Frame3D(p, r, raised ? EdgeHighlight : EdgeShadow, raised ? EdgeShadow : EdgeHighlight, width);
}

// A static text in a thin flat frame.
class FramedLabel : public QLabel {
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override {
        QLabel::paintEvent(event);
        QPainter p(this);
        p.setPen(FrameLine);
        p.drawRect(rect().adjusted(0, 0, -1, -1));
    }
};

void SetColour(QWidget* w, QPalette::ColorRole role, QColor colour) {
    QPalette pal = w->palette();
    pal.setColor(role, colour);  // every colour group: a disabled panel's texts keep their colour
    w->setPalette(pal);
}

QLabel* MakeLabel(const LayoutEntry& e, QWidget* parent) {
    const bool framed = e.K == Kind::FramedText;
    QLabel* label = framed ? new FramedLabel(parent) : new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    if (framed) {
        label->setContentsMargins(1, 1, 1, 1);
        label->setAlignment(Qt::AlignCenter);
    } else {
        label->setAlignment((e.L.Centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
    }
    return label;
}

QPushButton* MakeButton(const LayoutEntry& e, QWidget* parent) {
    auto* button = new QPushButton(parent);
    QString caption = ToQString(e.Text);
    button->setText(caption.replace(QLatin1Char('&'), QLatin1String("&&")));
    if (e.K == Kind::PictureButton && *e.Picture) {
        // Drawn for ordinary and doubled screens and for the screen at hand.
        QIcon icon;
        for (const qreal dpr : {1.0, 2.0, button->devicePixelRatioF()})
            icon.addPixmap(QPixmap::fromImage(Picture(ToQString(e.Picture), QSize(GlyphSize, GlyphSize), dpr)));
        button->setIcon(icon);
        button->setIconSize(QSize(GlyphSize, GlyphSize));
    }
    return button;
}

QPlainTextEdit* MakeMemo(const LayoutEntry& e, QWidget* parent) {
    auto* memo = new QPlainTextEdit(parent);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    memo->document()->setDocumentMargin(MemoMargin);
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

void SetCaption(QLabel* label, const QString& text) {
    QFont font = label->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0);
    const qreal excess = QFontMetricsF(font).horizontalAdvance(text) - label->contentsRect().width();
    if (excess > 0 && text.size() > 1)
        font.setLetterSpacing(QFont::AbsoluteSpacing, -std::min(qreal(MaxTightening), excess / (text.size() - 1)));
    label->setFont(font);
    label->setText(text);
}

QColor ToQColor(Rgb c) { return QColor(c.R, c.G, c.B); }

QString ToQString(std::string_view s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }

QRect DesignRect(const LayoutEntry& e) {
    const Point at = PositionInParent(e.Id);
    return QRect(at.X, at.Y, e.Width, e.Height);
}

QFont DesignFont(const Look& look) {
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(look.FontPx);
    font.setBold(look.Bold);
    font.setItalic(look.Italic);
    return font;
}

BevelPanel::BevelPanel(const Look& look, QWidget* parent) : QFrame(parent), look_(look) {
    setFrameShape(QFrame::NoFrame);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter p(this);
    QRect r = rect();
    if (look_.SingleBorder) {
        Frame3D(p, r, EdgeShadow, EdgeHighlight, 1);
        Frame3D(p, r, EdgeDarkShadow, EdgeLight, 1);
    }
    p.fillRect(r, palette().window());
    Bevel3D(p, r, look_.Outer, look_.BevelWidth);
    r.adjust(look_.BorderWidth, look_.BorderWidth, -look_.BorderWidth, -look_.BorderWidth);
    Bevel3D(p, r, look_.Inner, look_.BevelWidth);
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

CaptionBox::CaptionBox(const Look& look, QWidget* parent) : QGroupBox(parent), look_(look) {}

void CaptionBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QFontMetrics fm(font());
    const int textHeight = fm.height();
    if (look_.HasBg) p.fillRect(rect(), palette().window());
    QRect frame = rect();
    frame.setTop(textHeight / 2 - 1);
    if (look_.Flat) {
        p.setPen(FrameLine);
        p.drawRect(frame.adjusted(0, 0, -1, -1));
    } else {
        p.setPen(EdgeHighlight);
        p.drawRect(frame.adjusted(1, 1, -1, -1));
        p.setPen(EdgeShadow);
        p.drawRect(frame.adjusted(0, 0, -2, -2));
    }
    if (title().isEmpty()) return;
    const QRect caption(8, 0, fm.horizontalAdvance(title()), textHeight);
    p.fillRect(caption, palette().window());
    p.setPen(look_.HasFg ? ToQColor(look_.Fg) : palette().windowText().color());
    p.drawText(caption, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title());
}

QWidget* CreateControl(const LayoutEntry& e, QWidget* parent) {
    QWidget* w = nullptr;
    switch (e.K) {
        case Kind::Panel: w = new BevelPanel(e.L, parent); break;
        case Kind::Image: {
            auto* picture = new PictureBox(parent);
            picture->setPicture(ToQString(e.Picture));
            picture->setAccessibleName(PictureName(e.Id));
            w = picture;
            break;
        }
        case Kind::Label:
        case Kind::FramedText: w = MakeLabel(e, parent); break;
        case Kind::GroupBox: {
            auto* box = new CaptionBox(e.L, parent);
            box->setTitle(ToQString(e.Text));
            w = box;
            break;
        }
        case Kind::Button:
        case Kind::PictureButton: w = MakeButton(e, parent); break;
        case Kind::Memo: w = MakeMemo(e, parent); break;
        default: return nullptr;  // the window and its menu are not widgets of the client area
    }
    w->setGeometry(DesignRect(e));
    w->setFont(DesignFont(e.L));
    if (auto* label = qobject_cast<QLabel*>(w)) SetCaption(label, ToQString(e.Text));
    // A group box's colour is its caption's alone: the scroll bars and frames
    // of what lies in it keep the system's colours.
    if (e.L.HasFg && e.K != Kind::Memo && e.K != Kind::GroupBox) SetColour(w, QPalette::WindowText, ToQColor(e.L.Fg));
    if (e.L.HasBg) SetBackground(w, e, ToQColor(e.L.Bg));
    if (*e.Popup) w->setToolTip(ToQString(e.Popup));
    return w;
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
