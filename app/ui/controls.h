#pragma once
// The controls every window is built from. Each is a thin Qt widget that carries the program's
// control rules, so that windows never re-implement them:
//
//  * writing a control's value from code raises its handler as the user's change would, and the
//    handler runs to completion inside the write (all signals are emitted synchronously):
//      - TextBox::Change       when its text changes (setText with the same text runs nothing);
//      - OptionButton::Click   when the option becomes selected; clearing one runs nothing;
//      - CheckBox::Click       whenever its Value (0 unchecked, 1 checked, 2 grayed) changes;
//      - ComboBox/ListBox::Click when the selected index changes; ScrollBar::Change when the value does;
//  * option buttons form one group per container (the form's client area or a Frame); selecting
//    one clears the others of its container, and a group may have none selected;
//  * geometry in twips: Left()/Top()/Width()/Height()/Move() (15 twips to the pixel); Qt's own
//    x()/width()/... stay in pixels.
//
// A control is created with its container as parent: `new TextBox(this)` inside a Form puts it on
// the form's client area, `new OptionButton(Frame1)` puts it in a frame.
// Handlers are connected with Qt's connect, and control arrays with connectArray():
//     connect(Command1, &CommandButton::Click, this, &frmpave::Command1_Click);
//     connectArray(Text1, &TextBox::Change, this, &frmpave::Text1_Change);   // Text1_Change(int index)

#include <QAction>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDateTime>
#include <QFont>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTimer>
#include <array>
#include <cstddef>
#include <functional>
#include <vector>

#include "app/ui/twips.h"

namespace korvex {

// The widget that children created with `parent` belong to: a Form's client area, else `parent`.
QWidget* containerOf(QWidget* parent);

// A font by name, size in points and weight, as the designs give them ("MS Sans Serif", 8.25, bold).
// The designed sans faces map to faces of the same widths (Liberation Sans for "MS Sans Serif" and
// "Arial"), also where faces of the designed names are installed, and the size is set in pixels on
// the designs' grid (20 twips to the point, 15 twips to the pixel), so that a caption takes the room
// it was designed for whatever the screen's dots per inch.
QFont designFont(const QString& family, double pointSize, bool bold = false);
// The pixel size of a designed point size: 8.25 pt -> 11 px, 13.5 pt -> 18 px.
int designPixelSize(double pointSize);

// Whether a caption may wrap in a control whose caption area is `height` pixels high: only where
// at least two lines of `font` fit. A one-line control never wraps, as its second line would be cut
// off and the caption's end lost; a taller one wraps at words, as its room for two lines is meant.
bool captionWraps(const QFont& font, int height);

// Disabled captions and texts take the system's grey text, which reads on the window's grey and on
// the darker grey that some designed frames have alike (the style's own disabled grey vanishes on
// the latter).
inline void useGreyTextWhenDisabled(QWidget& w) {
    QPalette p = w.palette();
    for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, r, QColor(128, 128, 128));
    w.setPalette(p);
}

// Twips geometry and colours for any widget. Positions are relative to the container.
template <class W>
class Control : public W {
public:
    explicit Control(QWidget* parent) : W(containerOf(parent)) { useGreyTextWhenDisabled(*this); }

    int Left() const { return pixelsToTwips(this->x()); }
    int Top() const { return pixelsToTwips(this->y()); }
    int Width() const { return pixelsToTwips(this->width()); }
    int Height() const { return pixelsToTwips(this->height()); }
    void setLeft(double twips) { this->move(twipsToPixels(twips), this->y()); }
    void setTop(double twips) { this->move(this->x(), twipsToPixels(twips)); }
    // Position and size in twips, as the designs list them (left, top, width, height).
    void Move(double left, double top, double width, double height) {
        this->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width),
                          twipsToPixels(height));
    }
    // The caption's colour while the control is enabled; a disabled control keeps the grey of
    // disabled text, so the user can tell that it cannot be used.
    void setForeColor(const QColor& c) {
        QPalette p = this->palette();
        for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive})
            for (QPalette::ColorRole r : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
                p.setColor(g, r, c);
        this->setPalette(p);
    }
    void setBackColor(const QColor& c) {
        QPalette p = this->palette();
        p.setColor(QPalette::Window, c);
        p.setColor(QPalette::Base, c);
        p.setColor(QPalette::Button, c);
        this->setPalette(p);
        this->setAutoFillBackground(true);
    }
};

// A control whose caption is its text (labels, buttons, options, check boxes).
template <class W>
class CaptionedControl : public Control<W> {
public:
    using Control<W>::Control;
    QString Caption() const { return this->text(); }
    void setCaption(const QString& c) { this->setText(c); }
};

// Text box. Change runs whenever the text changes (typed or set from code). A text set from code
// shows from its beginning, however long it is.
// GotFocus/LostFocus run when focus moves between controls of the program (not when the window
// itself is deactivated, e.g. by a message box). KeyPress gets the character code of each typed
// character (8 backspace, 13 Enter); setting it to 0 drops the key.
class TextBox : public Control<QLineEdit> {
    Q_OBJECT
public:
    explicit TextBox(QWidget* parent);
    void SetFocus() { setFocus(Qt::OtherFocusReason); }
    void setText(const QString& text);
signals:
    void Change();
    void GotFocus();
    void LostFocus();
    void KeyPress(int& KeyAscii);

protected:
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Multi-line text box: text()/setText() and Change, as TextBox.
class MultiLineTextBox : public Control<QPlainTextEdit> {
    Q_OBJECT
public:
    explicit MultiLineTextBox(QWidget* parent);
    QString text() const { return toPlainText(); }
    void setText(const QString& t) {
        if (t != toPlainText()) setPlainText(t);
    }
signals:
    void Change();
};

// Label: text starts at the top left and wraps at words within its width when the label is tall
// enough for two lines (captionWraps).
class Label : public CaptionedControl<QLabel> {
    Q_OBJECT
public:
    explicit Label(QWidget* parent, const QString& caption = {});
signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void updateWrap();
};

// Push button; an ampersand in the caption marks the access key. Enter (or Space) on the focused
// button presses it. setDefaultButton: Enter elsewhere in its window clicks it; setCancelButton: Esc
// does (both only while it is visible and enabled).
class CommandButton : public CaptionedControl<QPushButton> {
    Q_OBJECT
public:
    explicit CommandButton(QWidget* parent, const QString& caption = {});
    void setDefaultButton();
    void setCancelButton();
signals:
    void Click();

protected:
    bool event(QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
};

// Option button: Value() true when selected. setValue(true) selects it, clears the other options of
// its container without running their handlers, then runs Click (only when it was not selected).
// setValue(false) clears it and runs nothing. A user's click selects it the same way.
// The options of a container are one group for the keyboard too: Tab stops at the group's selected
// option only (at its first option, in tab order, while none is selected), and the arrow keys move
// to the next or previous option of the group in the order the options stand on the screen (rows
// from the top, each row from the left) that is shown and enabled, round from the last to the
// first, and select it as a click does: Down and Right to the one below or to the right, Up and
// Left to the one above or to the left.
class OptionButton : public CaptionedControl<QRadioButton> {
    Q_OBJECT
public:
    explicit OptionButton(QWidget* parent, const QString& caption = {});
    bool Value() const { return isChecked(); }
    void setValue(bool selected);
signals:
    void Click();

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    bool event(QEvent* e) override;

private:
    // The options of this one's group, in tab order.
    QList<OptionButton*> group();
    // The same options in the order they stand on the screen.
    QList<OptionButton*> screenOrder();
    // Gives the Tab stop of the group to its selected option, or to its first when none is.
    void settleTabStop();
};

// Check box with the values 0 unchecked, 1 checked, 2 grayed. Click runs whenever the value changes,
// from code or by the user; the user's click toggles between 0 and 1.
class CheckBox : public CaptionedControl<QCheckBox> {
    Q_OBJECT
public:
    enum { Unchecked = 0, Checked = 1, Grayed = 2 };
    explicit CheckBox(QWidget* parent, const QString& caption = {});
    int Value() const;
    void setValue(int value);
signals:
    void Click();

protected:
    void nextCheckState() override;
    void paintEvent(QPaintEvent* e) override;
};

// Frame: a captioned container; its option buttons form one group. The caption stands on the
// frame's top line at its left, and the frame's controls lie inside the line (their positions are
// from the frame's top left corner, as designed). setForeColor colours the caption only: the
// controls inside keep their own colours.
class Frame : public Control<QGroupBox> {
    Q_OBJECT
public:
    explicit Frame(QWidget* parent, const QString& caption = {});
    QString Caption() const { return title(); }
    void setCaption(const QString& c) { setTitle(c); }
    void setForeColor(const QColor& c);
    // Where the caption is drawn, in the frame's pixels.
    QRect captionRect() const;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QColor captionColor_;
};

// Picture box / image: shows a picture; Stretch scales it to the control's size.
class PictureBox : public Control<QLabel> {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent);
    void setPicture(const QPixmap& picture);
    QPixmap Picture() const { return picture_; }
    void setStretch(bool stretch);
signals:
    void Click();

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    QPixmap picture_;
};
using Image = PictureBox;

// Combo box: AddItem/Clear/ListIndex (-1 none)/ListCount/List(i); Click when ListIndex changes.
class ComboBox : public Control<QComboBox> {
    Q_OBJECT
public:
    explicit ComboBox(QWidget* parent);
    void AddItem(const QString& item) { addItem(item); }
    void Clear() { clear(); }
    int ListIndex() const { return currentIndex(); }
    void setListIndex(int index) { setCurrentIndex(index); }
    int ListCount() const { return count(); }
    QString List(int i) const { return itemText(i); }
    QString Text() const { return currentText(); }
signals:
    void Click();
};

// List box: the same item interface as ComboBox; Click when ListIndex changes.
class ListBox : public Control<QListWidget> {
    Q_OBJECT
public:
    explicit ListBox(QWidget* parent);
    void AddItem(const QString& item) { addItem(item); }
    void Clear() { clear(); }
    int ListIndex() const { return currentRow(); }
    void setListIndex(int index) { setCurrentRow(index); }
    int ListCount() const { return count(); }
    QString List(int i) const { return item(i) ? item(i)->text() : QString(); }
signals:
    void Click();
};

// Scroll bar: Value/Min/Max/SmallChange/LargeChange; Change runs whenever Value changes.
// Min is the value at the top (or left) end and Max the value at the bottom (or right) end, and
// Min may be the larger of the two: a count whose upper arrow raises it has its largest value as
// Min. The arrows, the keys, the wheel and the track then all move the value the way they move
// the box, towards Min at the top.
class ScrollBar : public Control<QScrollBar> {
    Q_OBJECT
public:
    ScrollBar(QWidget* parent, Qt::Orientation orientation);
    int Value() const { return reversed_ ? -value() : value(); }
    void setValue(int v) { QScrollBar::setValue(reversed_ ? -v : v); }
    void setMinMax(int min, int max);
signals:
    void Change();

private:
    bool reversed_ = false;  // Min above Max: the bar runs from -Min to -Max
};

// A straight line between two points of the container, in twips (X1, Y1) to (X2, Y2).
class Line : public QWidget {
    Q_OBJECT
public:
    explicit Line(QWidget* parent);
    void setPoints(double x1, double y1, double x2, double y2);
    void setBorderColor(const QColor& c);

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QPoint from_, to_;
    QColor color_ = Qt::black;
};

// Timer: Interval in ms, Enabled; Tick runs on the event loop after each interval while it is
// enabled and the interval is not 0. Changing Interval or Enabled restarts the count.
// A window connects Tick to its Timer1_Timer handler. A timer stops with its window's Unload.
// Tests move the time on themselves: after driveByHand(true) no timer ticks by the clock, and
// elapse(ms) lets that much time pass for every timer, each ticking once for every whole interval
// that passed while it was enabled; driveByHand(false) gives the timers back to the clock.
class Timer : public QObject {
    Q_OBJECT
public:
    explicit Timer(QObject* parent, int intervalMs = 0, bool enabled = true);
    ~Timer() override;
    int Interval() const { return interval_; }
    void setInterval(int ms);
    bool Enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    static void driveByHand(bool byHand);
    static void elapse(int ms);
signals:
    void Tick();

private:
    void restart();
    void advance(int ms);
    QTimer timer_;
    int interval_ = 0;
    bool enabled_ = true;
    int elapsed_ = 0;  // of the running interval, while driven by hand
};

// Status bar along the bottom edge of its container, with panels numbered from 1: text panels that
// code writes, and panels that show the current date or time (short system forms, kept current).
//     StatusBar1 = new StatusBar(this, 555);                 // height in twips
//     StatusBar1->addPanel(StatusBar::Text, himetricToPixels(12118));
//     StatusBar1->addPanel(StatusBar::Date, himetricToPixels(2540));
//     StatusBar1->setPanelText(2, "Finished");               // a date panel keeps showing the date
class StatusBar : public Control<QWidget> {
    Q_OBJECT
public:
    enum PanelKind { Text, Date, Time };
    StatusBar(QWidget* parent, double heightTwips);
    // Adds a panel of the given width in pixels (0: takes the remaining width).
    void addPanel(PanelKind kind, int widthPixels, const QString& text = {});
    int panelCount() const { return static_cast<int>(panels_.size()); }
    // The text a panel holds (for date and time panels the text code gave it, not what it shows).
    QString panelText(int panel) const;
    void setPanelText(int panel, const QString& text);
    // What a panel shows.
    QString shownText(int panel) const;
    // The clock that date and time panels read; tests fix it. An empty function restores the
    // system clock.
    static void setClock(std::function<QDateTime()> clock);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    struct Panel {
        PanelKind kind;
        QLabel* label;
        QString text;
    };
    void refresh();
    void dock();
    std::vector<Panel> panels_;
    QTimer clock_;
};

// Menu item: Caption (with & access key), Enabled, Visible, Checked; Click when chosen.
class MenuItem : public QAction {
    Q_OBJECT
public:
    MenuItem(QObject* parent, const QString& caption);
    QString Caption() const { return text(); }
    void setCaption(const QString& c) { setText(c); }
    bool Checked() const { return isChecked(); }
    void setChecked(bool on);
signals:
    void Click();
};

// Connect a signal of every control of an array to a handler taking the control's index:
//     connectArray(Text1, &TextBox::Change, this, &frmpave::Text1_Change);
// Works with std::array and std::vector of control pointers.
template <class Array, class Ctl, class Owner, class Handler>
void connectArray(const Array& controls, void (Ctl::*signal)(), Owner* owner, Handler handler) {
    for (std::size_t i = 0; i < std::size(controls); ++i) {
        const int index = static_cast<int>(i);
        QObject::connect(controls[i], signal, owner, [owner, handler, index] { (owner->*handler)(index); });
    }
}

}  // namespace korvex
