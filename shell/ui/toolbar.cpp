/*
 * Wraps QToolBar as a fixed strip pinned to the top of its parent, and an event filter on the
 * parent re-docks it to full width at every resize. Buttons are QActions tagged with a string key
 * property and kept in buttons_ in insertion order. actionTriggered becomes ButtonClick(key) for
 * every action except separators.
 */
#include "shell/ui/toolbar.h"

namespace korvex {

namespace {
const char* const kKeyProperty = "korvexKey";
// Size of a button without caption or picture, in pixels.
const QSize kPlainButton(23, 22);
}  // namespace

Toolbar::Toolbar(QWidget* parent, double heightTwips) : Control<QToolBar>(parent) {
    setMovable(false);
    setFloatable(false);
    setFixedHeight(twipsToPixels(heightTwips));
    setAutoFillBackground(true);  // opaque over the window's picture
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (parentWidget()) parentWidget()->installEventFilter(this);
    dock();
    connect(this, &QToolBar::actionTriggered, this, [this](QAction* a) {
        if (!a->isSeparator()) emit ButtonClick(Key(a));
    });
}

QAction* Toolbar::addButton(const QString& key, const QString& tooltip, const QString& caption) {
    QAction* a = addAction(caption);
    a->setProperty(kKeyProperty, key);
    a->setToolTip(tooltip);
    if (QWidget* w = widgetForAction(a)) {
        if (caption.isEmpty()) w->setFixedSize(kPlainButton);
        w->lower();  // controls placed on the toolbar stand above its buttons
    }
    buttons_.push_back(a);
    return a;
}

QAction* Toolbar::addSeparator() {
    QAction* a = QToolBar::addSeparator();
    if (QWidget* w = widgetForAction(a)) w->lower();
    buttons_.push_back(a);
    return a;
}

// The index is 1-based and counts separators too, because they are kept in buttons_; an index out
// of range gives nullptr.
QAction* Toolbar::Buttons(int index) const {
    return index >= 1 && index <= buttonCount() ? buttons_[index - 1] : nullptr;
}

QAction* Toolbar::button(const QString& key) const {
    for (QAction* a : buttons_)
        if (!a->isSeparator() && Key(a) == key) return a;
    return nullptr;
}

QString Toolbar::Key(const QAction* button) { return button->property(kKeyProperty).toString(); }

void Toolbar::dock() {
    if (QWidget* c = parentWidget()) setGeometry(0, 0, c->width(), height());
}

bool Toolbar::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) dock();
    // Returning false lets the parent still receive its resize event.
    return false;
}

}  // namespace korvex
