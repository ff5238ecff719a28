/*
 * Paints the button's frame through the style with no caption, then draws the caption itself,
 * centred and wrapped at words in the content area.
 */
#include "app/ui/picture_button.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace korvex {

PictureButton::PictureButton(QWidget* parent, const QString& caption) : CommandButton(parent, caption) {}

void PictureButton::paintEvent(QPaintEvent*) {
    QStylePainter p(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // Cleared so drawControl paints only the frame, leaving the caption to the wrapped drawing
    // below.
    option.text.clear();
    p.drawControl(QStyle::CE_PushButton, option);
    QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    if (isDown()) area.translate(1, 1);
    p.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap | Qt::TextShowMnemonic, palette(), isEnabled(), caption,
                   QPalette::ButtonText);
}

}  // namespace korvex
