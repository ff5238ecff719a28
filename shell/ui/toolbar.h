#pragma once
// Toolbar along the top edge of its container (a window's client area), as wide as the container.
// Its buttons carry a key, by which a click is reported, and a tooltip; separators stand between
// groups. Other controls can be placed on it: created with the toolbar as parent, they are
// positioned in twips from the toolbar's top left corner, stand above its buttons, and hide and
// return with it.
//
//     Toolbar1 = new Toolbar(this, 690);                        // height in twips
//     Toolbar1->addButton("new", "New");
//     Toolbar1->addSeparator();
//     cmdNew = new CommandButton(Toolbar1, "New");               // a control on the toolbar
//     cmdNew->Move(105, 135, 825, 450);
//     connect(Toolbar1, &Toolbar::ButtonClick, this, &Main1::Toolbar1_ButtonClick);  // (const QString& key)

#include <QToolBar>
#include <vector>

#include "app/ui/controls.h"

namespace korvex {

class Toolbar : public Control<QToolBar> {
    Q_OBJECT
public:
    Toolbar(QWidget* parent, double heightTwips);
    // Adds a button without caption or picture (unless given) and returns it.
    QAction* addButton(const QString& key, const QString& tooltip, const QString& caption = {});
    QAction* addSeparator();
    // The buttons in order, separators included, numbered from 1; nullptr outside the range.
    QAction* Buttons(int index) const;
    int buttonCount() const { return static_cast<int>(buttons_.size()); }
    // The button with this key (exactly, case counts), or nullptr.
    QAction* button(const QString& key) const;
    static QString Key(const QAction* button);

signals:
    // A button was clicked: its key.
    void ButtonClick(const QString& key);

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    void dock();
    std::vector<QAction*> buttons_;
};

}  // namespace korvex
