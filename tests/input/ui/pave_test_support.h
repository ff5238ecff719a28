#pragma once
// Shared by the pavement form's tests: the form of either unit system, its boxes by their designed
// names ("Text1(2)", "Text4"), and filling boxes from "box=text" entries.
#include <QStringList>
#include <map>

#include "app/project_data.h"
#include "input/ui/frmpave.h"
#include "tests/support/modal_step.h"

namespace korvex::testing {

inline frmpave& pave(bool metric) { return twin<frmpave, frmpave_Metric>(metric); }

inline TextBox* paveBox(frmpave& f, const QString& name) {
    const int i = name.size() == 8 ? name.at(6).digitValue() : -1;  // "TextN(i)"
    if (name.startsWith("Text1(")) return f.Text1.at(i);
    if (name.startsWith("Text2(")) return f.Text2.at(i);
    if (name.startsWith("Text3(")) return f.Text3.at(i);
    static const std::map<QString, TextBox* frmpave::*> single = {
        {"Text4", &frmpave::Text4}, {"Text5", &frmpave::Text5}, {"Text6", &frmpave::Text6},
        {"Text7", &frmpave::Text7}, {"Text9", &frmpave::Text9}};
    return f.*single.at(name);
}

// Writes each "box=text" entry into its box, as code (or typing) would.
inline void fillBoxes(frmpave& f, const QStringList& entries) {
    for (const QString& e : entries) {
        const qsizetype eq = e.indexOf('=');
        paveBox(f, e.left(eq))->setText(e.mid(eq + 1));
    }
}

}  // namespace korvex::testing
