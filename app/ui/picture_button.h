#pragma once
// Picture-style command button: a CommandButton whose caption wraps at words within the button,
// centred, so that a caption wider than the button shows whole ("Modify Models" on two lines).

#include "app/ui/controls.h"

namespace korvex {

class PictureButton : public CommandButton {
    Q_OBJECT
public:
    explicit PictureButton(QWidget* parent, const QString& caption = {});

protected:
    void paintEvent(QPaintEvent* e) override;
};

}  // namespace korvex
