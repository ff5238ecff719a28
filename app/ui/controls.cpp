#include "app/ui/controls.h"

#include <QDateTime>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLocale>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QShortcut>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <algorithm>

namespace korvex {

// The designed sans faces ("MS Sans Serif", "Arial") are drawn in faces of the same character
// widths (Liberation Sans, packaged as fonts-liberation2, or its twin Arimo), named explicitly, so
// that a machine holding faces under the designed names draws the windows as every other does. A
// condensed face is the last resort: its widths come nearer to the designed ones than a normal-width
// face. Other designed faces go by their own names.
static QStringList designFaces(const QString& family) {
    if (family == QLatin1String("MS Sans Serif") || family == QLatin1String("Arial"))
        return {"Liberation Sans", "Arimo", "DejaVu Sans Condensed"};
    return {family};
}

int designPixelSize(double pointSize) {
    constexpr double kTwipsPerPoint = 20;
    return std::max(1, static_cast<int>(std::lround(pointSize * kTwipsPerPoint / kTwipsPerPixel)));
}

QFont designFont(const QString& family, double pointSize, bool bold) {
    QFont f;
    f.setFamilies(designFaces(family));
    f.setPixelSize(designPixelSize(pointSize));
    f.setBold(bold);
    return f;
}

bool captionWraps(const QFont& font, int height) { return height >= 2 * QFontMetrics(font).height(); }

// Draws an option's or a check box's indicator and its caption, which wraps at words where the
// control is tall enough (captionWraps). A disabled control draws its caption in disabled grey.
static void paintIndicatorAndCaption(QAbstractButton* button, const QStyleOptionButton& option,
                                     QStyle::SubElement indicator, QStyle::PrimitiveElement indicatorLook,
                                     QStyle::SubElement contents) {
    QStylePainter p(button);
    QStyle* style = button->style();
    QStyleOptionButton look = option;
    look.rect = style->subElementRect(indicator, &option, button);
    p.drawPrimitive(indicatorLook, look);

    const QRect area = style->subElementRect(contents, &option, button);
    int flags = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic;
    if (captionWraps(button->font(), area.height())) flags |= Qt::TextWordWrap;
    if (!style->styleHint(QStyle::SH_UnderlineShortcut, &option, button)) flags |= Qt::TextHideMnemonic;
    p.setPen(button->palette().color(button->isEnabled() ? QPalette::Active : QPalette::Disabled,
                                     QPalette::WindowText));
    QRect drawn;
    p.drawText(area, flags, button->text(), &drawn);
    if (button->hasFocus() && !button->text().isEmpty()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(button);
        focus.rect = drawn.adjusted(-1, 0, 1, 0).intersected(area);
        p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// Focus moving because the window itself lost or regained activation (a message box, another
// program) is not a move between controls.
static bool isControlFocusMove(Qt::FocusReason reason) {
    return reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason;
}

// ---------------------------------------------------------------- TextBox

TextBox::TextBox(QWidget* parent) : Control<QLineEdit>(parent) {
    // QLineEdit signals textChanged only when the text really changes, by code or by the user.
    connect(this, &QLineEdit::textChanged, this, [this] { emit Change(); });
}

void TextBox::setText(const QString& text) {
    QLineEdit::setText(text);
    // Qt leaves the cursor at the end, which scrolls a long text to its last characters; a box
    // that nobody can scroll (a disabled cell, say) would never show its sign and first digits.
    home(false);
}

void TextBox::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (isControlFocusMove(e->reason())) emit GotFocus();
}

void TextBox::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    if (isControlFocusMove(e->reason())) emit LostFocus();
}

// The character code that a key gives, or -1 for keys that type nothing (arrows, Tab, F1...).
static int keyAscii(const QKeyEvent* e) {
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return 13;
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Escape: return 27;
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return -1;
    default: break;
    }
    const QString t = e->text();
    if (t.size() != 1) return -1;
    return t.at(0).unicode();
}

void TextBox::keyPressEvent(QKeyEvent* e) {
    const int original = keyAscii(e);
    if (original < 0) {
        QLineEdit::keyPressEvent(e);
        return;
    }
    int key = original;
    emit KeyPress(key);
    if (key == original) {
        QLineEdit::keyPressEvent(e);
    } else if (key == 8) {
        backspace();
    } else if (key >= 32) {
        insert(QString(QChar(key)));
    }
    e->accept();  // 0 (or another control code) drops the key
}

// ---------------------------------------------------------------- Label, CommandButton

MultiLineTextBox::MultiLineTextBox(QWidget* parent) : Control<QPlainTextEdit>(parent) {
    connect(this, &QPlainTextEdit::textChanged, this, [this] { emit Change(); });
}

Label::Label(QWidget* parent, const QString& caption) : CaptionedControl<QLabel>(parent) {
    setText(caption);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    updateWrap();
}

void Label::updateWrap() { setWordWrap(captionWraps(font(), contentsRect().height())); }

void Label::resizeEvent(QResizeEvent* e) {
    updateWrap();
    QLabel::resizeEvent(e);
}

void Label::changeEvent(QEvent* e) {
    if (e->type() == QEvent::FontChange) updateWrap();
    QLabel::changeEvent(e);
}

void Label::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

CommandButton::CommandButton(QWidget* parent, const QString& caption) : CaptionedControl<QPushButton>(parent) {
    setText(caption);
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] { emit Click(); });
}

static void clickOnKey(CommandButton* button, QKeySequence key) {
    auto* shortcut = new QShortcut(key, button->window());
    QObject::connect(shortcut, &QShortcut::activated, button, [button] {
        if (button->isVisible() && button->isEnabled()) button->click();
    });
}

void CommandButton::setDefaultButton() {
    clickOnKey(this, QKeySequence(Qt::Key_Return));
    clickOnKey(this, QKeySequence(Qt::Key_Enter));
}

void CommandButton::setCancelButton() { clickOnKey(this, QKeySequence(Qt::Key_Escape)); }

static bool isEnterKey(const QKeyEvent* e) {
    return (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) &&
           (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

bool CommandButton::event(QEvent* e) {
    // Enter on the focused button is this button's, not the window's default button's.
    if (e->type() == QEvent::ShortcutOverride && isEnterKey(static_cast<QKeyEvent*>(e))) {
        e->accept();
        return true;
    }
    return CaptionedControl<QPushButton>::event(e);
}

void CommandButton::keyPressEvent(QKeyEvent* e) {
    if (isEnterKey(e)) {
        e->accept();
        if (isEnabled()) click();
        return;
    }
    QPushButton::keyPressEvent(e);
}

// ---------------------------------------------------------------- OptionButton

OptionButton::OptionButton(QWidget* parent, const QString& caption) : CaptionedControl<QRadioButton>(parent) {
    setText(caption);
    // Grouping is ours (per container, none selected allowed), not Qt's.
    setAutoExclusive(false);
    settleTabStop();
}

void OptionButton::setValue(bool selected) {
    if (!selected) {
        setChecked(false);
        settleTabStop();
        return;
    }
    if (isChecked()) return;
    if (QWidget* container = parentWidget()) {
        for (OptionButton* other : container->findChildren<OptionButton*>(QString(), Qt::FindDirectChildrenOnly))
            if (other != this) other->setChecked(false);
    }
    setChecked(true);
    settleTabStop();
    emit Click();
}

void OptionButton::nextCheckState() { setValue(true); }

QList<OptionButton*> OptionButton::group() {
    QWidget* container = parentWidget();
    if (!container) return {this};
    const QList<OptionButton*> members =
        container->findChildren<OptionButton*>(QString(), Qt::FindDirectChildrenOnly);
    // The window's focus chain holds every control once, in tab order.
    QList<OptionButton*> ordered;
    QWidget* start = window();
    for (QWidget* w = start->nextInFocusChain(); w && w != start && ordered.size() < members.size();
         w = w->nextInFocusChain())
        if (auto* o = qobject_cast<OptionButton*>(w); o && members.contains(o)) ordered << o;
    for (OptionButton* o : members)
        if (!ordered.contains(o)) ordered << o;
    return ordered;
}

QList<OptionButton*> OptionButton::screenOrder() {
    // Options of one container share its coordinates: rows from the top, each row from the left.
    // Options at the same place keep their tab order.
    QList<OptionButton*> ordered = group();
    std::stable_sort(ordered.begin(), ordered.end(), [](const OptionButton* a, const OptionButton* b) {
        return std::pair(a->y(), a->x()) < std::pair(b->y(), b->x());
    });
    return ordered;
}

void OptionButton::settleTabStop() {
    const QList<OptionButton*> options = group();
    OptionButton* stop = options.isEmpty() ? nullptr : options.front();
    for (OptionButton* o : options)
        if (o->isChecked()) stop = o;
    for (OptionButton* o : options) {
        const Qt::FocusPolicy policy = o->focusPolicy();
        if (!(policy & Qt::ClickFocus)) continue;  // an option kept out of the focus altogether
        o->setFocusPolicy(o == stop ? Qt::FocusPolicy(policy | Qt::TabFocus) : Qt::FocusPolicy(policy & ~Qt::TabFocus));
    }
}

bool OptionButton::event(QEvent* e) {
    // The tab order is complete once the window is shown.
    if (e->type() == QEvent::Show) settleTabStop();
    return CaptionedControl<QRadioButton>::event(e);
}

void OptionButton::keyPressEvent(QKeyEvent* e) {
    int step = 0;
    switch (e->key()) {
    case Qt::Key_Up:
    case Qt::Key_Left: step = -1; break;
    case Qt::Key_Down:
    case Qt::Key_Right: step = 1; break;
    default: CaptionedControl<QRadioButton>::keyPressEvent(e); return;
    }
    const QList<OptionButton*> options = screenOrder();
    const qsizetype at = options.indexOf(this);
    for (qsizetype n = 1; n < options.size(); ++n) {
        OptionButton* next = options[(at + step * n + n * options.size()) % options.size()];
        if (next->isHidden() || !next->isEnabled()) continue;
        next->setFocus(Qt::TabFocusReason);
        next->setValue(true);
        return;
    }
}

void OptionButton::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    paintIndicatorAndCaption(this, option, QStyle::SE_RadioButtonIndicator, QStyle::PE_IndicatorRadioButton,
                             QStyle::SE_RadioButtonContents);
}

// ---------------------------------------------------------------- CheckBox

CheckBox::CheckBox(QWidget* parent, const QString& caption) : CaptionedControl<QCheckBox>(parent) {
    setText(caption);
    setTristate(true);
}

int CheckBox::Value() const {
    switch (checkState()) {
    case Qt::Checked: return Checked;
    case Qt::PartiallyChecked: return Grayed;
    default: return Unchecked;
    }
}

void CheckBox::setValue(int value) {
    if (value < Unchecked || value > Grayed || value == Value()) return;
    setCheckState(value == Checked ? Qt::Checked : value == Grayed ? Qt::PartiallyChecked : Qt::Unchecked);
    emit Click();
}

void CheckBox::nextCheckState() { setValue(Value() == Checked ? Unchecked : Checked); }

void CheckBox::paintEvent(QPaintEvent*) {
    QStyleOptionButton option;
    initStyleOption(&option);
    paintIndicatorAndCaption(this, option, QStyle::SE_CheckBoxIndicator, QStyle::PE_IndicatorCheckBox,
                             QStyle::SE_CheckBoxContents);
}

// ---------------------------------------------------------------- Frame, PictureBox

Frame::Frame(QWidget* parent, const QString& caption) : Control<QGroupBox>(parent) { setTitle(caption); }

void Frame::setForeColor(const QColor& c) {
    captionColor_ = c;
    update();
}

QRect Frame::captionRect() const {
    if (title().isEmpty()) return {};
    const QFontMetrics fm(font());
    QString shown = title();
    shown.remove(QRegularExpression("&(?!&)"));  // an access-key marker takes no room
    constexpr int kIndent = 6, kPad = 2;
    return QRect(kIndent, 0, fm.horizontalAdvance(shown) + 2 * kPad, fm.height());
}

void Frame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect caption = captionRect();
    // An etched line around the frame, through the middle of the caption's line, broken behind it.
    const int top = QFontMetrics(font()).height() / 2;
    const QRect box = rect().adjusted(0, top, -1, -1);
    p.setClipRegion(QRegion(rect()).subtracted(caption));
    p.setPen(palette().color(QPalette::Mid));
    p.drawRect(box.adjusted(0, 0, -1, -1));
    p.setPen(palette().color(QPalette::Light));
    p.drawRect(box.adjusted(1, 1, 0, 0));
    p.setClipping(false);
    if (caption.isEmpty()) return;
    const QColor enabled = captionColor_.isValid() ? captionColor_ : palette().color(QPalette::Active, QPalette::WindowText);
    p.setPen(isEnabled() ? enabled : palette().color(QPalette::Disabled, QPalette::WindowText));
    p.drawText(caption, Qt::AlignCenter | Qt::TextShowMnemonic | Qt::TextSingleLine, title());
}

PictureBox::PictureBox(QWidget* parent) : Control<QLabel>(parent) {
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void PictureBox::setPicture(const QPixmap& picture) {
    picture_ = picture;
    setPixmap(picture);
}

void PictureBox::setStretch(bool stretch) { setScaledContents(stretch); }

void PictureBox::mouseReleaseEvent(QMouseEvent* e) {
    QLabel::mouseReleaseEvent(e);
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) emit Click();
}

// ---------------------------------------------------------------- ComboBox, ListBox, ScrollBar

ComboBox::ComboBox(QWidget* parent) : Control<QComboBox>(parent) {
    connect(this, &QComboBox::currentIndexChanged, this, [this] { emit Click(); });
}

ListBox::ListBox(QWidget* parent) : Control<QListWidget>(parent) {
    connect(this, &QListWidget::currentRowChanged, this, [this] { emit Click(); });
}

ScrollBar::ScrollBar(QWidget* parent, Qt::Orientation orientation) : Control<QScrollBar>(parent) {
    setOrientation(orientation);
    connect(this, &QScrollBar::valueChanged, this, [this] { emit Change(); });
}

void ScrollBar::setMinMax(int min, int max) {
    const int value = Value();
    reversed_ = min > max;
    if (reversed_) setRange(-min, -max);
    else setRange(min, max);
    setValue(std::clamp(value, std::min(min, max), std::max(min, max)));
}

// ---------------------------------------------------------------- Line

Line::Line(QWidget* parent) : QWidget(containerOf(parent)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void Line::setPoints(double x1, double y1, double x2, double y2) {
    const QPoint a(twipsToPixels(x1), twipsToPixels(y1));
    const QPoint b(twipsToPixels(x2), twipsToPixels(y2));
    const QPoint topLeft(std::min(a.x(), b.x()), std::min(a.y(), b.y()));
    setGeometry(QRect(topLeft, QSize(std::abs(a.x() - b.x()) + 1, std::abs(a.y() - b.y()) + 1)));
    from_ = a - topLeft;
    to_ = b - topLeft;
    update();
}

void Line::setBorderColor(const QColor& c) {
    color_ = c;
    update();
}

void Line::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setPen(color_);
    p.drawLine(from_, to_);
}

// ---------------------------------------------------------------- StatusBar

StatusBar::StatusBar(QWidget* parent, double heightTwips) : Control<QWidget>(parent) {
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->setSpacing(2);
    setFixedHeight(twipsToPixels(heightTwips));
    setAutoFillBackground(true);  // opaque over the window's picture
    if (parentWidget()) parentWidget()->installEventFilter(this);
    dock();
    connect(&clock_, &QTimer::timeout, this, &StatusBar::refresh);
}

void StatusBar::addPanel(PanelKind kind, int widthPixels, const QString& text) {
    auto* label = new QLabel(this);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    if (widthPixels > 0) label->setFixedWidth(widthPixels);
    static_cast<QHBoxLayout*>(layout())->addWidget(label, widthPixels > 0 ? 0 : 1);
    panels_.push_back({kind, label, text});
    if (kind != Text && !clock_.isActive()) clock_.start(1000);
    refresh();
}

QString StatusBar::panelText(int panel) const {
    return panel >= 1 && panel <= panelCount() ? panels_[panel - 1].text : QString();
}

void StatusBar::setPanelText(int panel, const QString& text) {
    if (panel < 1 || panel > panelCount()) return;
    panels_[panel - 1].text = text;
    refresh();
}

QString StatusBar::shownText(int panel) const {
    return panel >= 1 && panel <= panelCount() ? panels_[panel - 1].label->text() : QString();
}

namespace {
std::function<QDateTime()>& statusBarClock() {
    static std::function<QDateTime()> c;
    return c;
}
}  // namespace

void StatusBar::setClock(std::function<QDateTime()> clock) { statusBarClock() = std::move(clock); }

void StatusBar::refresh() {
    const QDateTime now = statusBarClock() ? statusBarClock()() : QDateTime::currentDateTime();
    const QLocale locale;
    for (Panel& p : panels_) {
        switch (p.kind) {
        case Text: p.label->setText(p.text); break;
        case Date: p.label->setText(locale.toString(now.date(), QLocale::ShortFormat)); break;
        case Time: p.label->setText(locale.toString(now.time(), QLocale::ShortFormat)); break;
        }
    }
}

void StatusBar::dock() {
    if (QWidget* c = parentWidget()) setGeometry(0, c->height() - height(), c->width(), height());
}

bool StatusBar::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) dock();
    return false;
}

// ---------------------------------------------------------------- Timer, MenuItem

namespace {
// Every timer in existence, and whether tests drive them instead of the clock.
std::vector<Timer*>& allTimers() {
    static std::vector<Timer*> timers;
    return timers;
}
bool timersDrivenByHand = false;
}  // namespace

Timer::Timer(QObject* parent, int intervalMs, bool enabled)
    : QObject(parent), interval_(intervalMs), enabled_(enabled) {
    connect(&timer_, &QTimer::timeout, this, &Timer::Tick);
    allTimers().push_back(this);
    restart();
}

Timer::~Timer() { std::erase(allTimers(), this); }

void Timer::driveByHand(bool byHand) {
    timersDrivenByHand = byHand;
    for (Timer* t : allTimers()) t->restart();
}

void Timer::elapse(int ms) {
    // A millisecond at a time, so that timers of different intervals tick in their true order; a
    // handler may delete timers or make new ones.
    for (int i = 0; i < ms; ++i) {
        std::vector<QPointer<Timer>> timers(allTimers().begin(), allTimers().end());
        for (const QPointer<Timer>& t : timers)
            if (t) t->advance(1);
    }
}

void Timer::advance(int ms) {
    if (!enabled_ || interval_ <= 0) return;
    elapsed_ += ms;
    if (elapsed_ < interval_) return;
    elapsed_ -= interval_;
    emit Tick();
}

void Timer::setInterval(int ms) {
    interval_ = ms;
    restart();
}

void Timer::setEnabled(bool enabled) {
    enabled_ = enabled;
    restart();
}

void Timer::restart() {
    timer_.stop();
    elapsed_ = 0;
    if (enabled_ && interval_ > 0 && !timersDrivenByHand) timer_.start(interval_);
}

MenuItem::MenuItem(QObject* parent, const QString& caption) : QAction(caption, parent) {
    connect(this, &QAction::triggered, this, [this] {
        // A checkable action flips its own mark when chosen; here the handler decides the mark.
        if (isCheckable()) {
            const QSignalBlocker block(this);
            QAction::setChecked(!isChecked());
        }
        emit Click();
    });
}

void MenuItem::setChecked(bool on) {
    setCheckable(true);
    QAction::setChecked(on);
}

}  // namespace korvex
