#pragma once
// The map of the six climatic zones of Orvana, opened by "Show Map" of the general-data form of
// either unit system. A picture with a title and OK; it reads and changes nothing.
#include <QImage>

#include "app/ui/form.h"

namespace korvex {

// The zone map: 306 x 336 pixels, 24-bit colour. The outline of Orvana on white, six regions in
// flat colours with black boundaries, each with its number in a white star.
QImage orvanaZoneMap();
// The flat colour of zone 1..6 on the map.
QColor zoneMapColour(int zone);

class frm_Orvana_zones : public Form {
    Q_OBJECT
public:
    frm_Orvana_zones();

    PictureBox* Picture = nullptr;      // the map, at the top left corner of the client area
    CommandButton* Command1 = nullptr;  // "OK"
    Label* Label1 = nullptr;            // "State of Orvana"

protected:
    void Form_Load() override;

private:
    void Command1_Click();
};

}  // namespace korvex
