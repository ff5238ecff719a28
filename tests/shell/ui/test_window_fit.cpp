// Every window the program can create, in both unit systems, with the program's fonts: each caption
// of a label, option, check box, frame and button, and the text of each box, is read whole within
// its control, and no two shown controls of one container cover each other, except the few that
// the designs stack on purpose (listed below). The windows come from the registry's list of window
// classes, so a window added later is checked as soon as some part of the program opens it. The
// strain windows are checked filled with the widest values their formats give.
#include <QtTest>

#include <QFontInfo>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QStyleOptionFrame>
#include <algorithm>
#include <functional>
#include <cstdlib>
#include <cxxabi.h>

#include "app/project_data.h"
#include "app/ui/picture_button.h"
#include "input/ui/frmgen.h"
#include "input/ui/frmmat.h"
#include "input/ui/frmmodels.h"
#include "input/ui/frmpave.h"
#include "input/ui/tempadj.h"
#include "results/ui/frm_output_m.h"
#include "results/ui/strain_window.h"
#include "run/ui/frminput.h"
#include "run/ui/runmsg.h"
#include "shell/ui/startup.h"
#include "shell/ui/toolbar.h"
#include "tests/support/scripted_qtest.h"
#include "tests/support/widest_strains.h"

using namespace korvex;

namespace {

// The program starts at Main: taking its address links every window that the program can reach.
[[maybe_unused]] void (*const kProgramStart)() = &Main;
// Windows that no part of the program opens yet join the list here, one line each.
[[maybe_unused]] const bool kNotYetOpened[] = {WindowClassListing<Runmsg>::listed};

// Windows that must be in the list whatever else joins it (a guard against a list that lost its
// entries, not the list of windows checked).
const QStringList kKnownWindows = {
    "frm_AVI_1", "frm_AVI_2", "frm_AVI_3", "frm_AVI_4", "frm_AVI_5", "frm_AVI_6", "frm_AVI_7",
    "Main1",     "Main1_Metric", "Form1", "frmAbout", "Runmsg",
    "frmpave",   "frmpave_Metric", "frmmat", "frmmat_Metric", "frmmodels", "frmmodels_Metric",
    "FRMGEN",    "FRMGEN_Metric", "frm_Orvana_zones", "tempadj", "tempadj_Metric", "FRMINPUT", "FRMINPUT_Metric",
};

// Controls that the designs stack on purpose: the window (both twins are named), and the two
// controls as describe() gives them; "*" as the second stands for every control of the container.
struct Stacked {
    QString window, first, second;
};
// The boxes of a table whose rows are 15 twips taller than their pitch, so that each box overlaps
// the one below it: the `pairs` overlapping pairs of each column, from the top one down.
std::vector<Stacked> overlappingRows(const QStringList& windows, std::initializer_list<int> lefts, int top, int pitch,
                                     int pairs) {
    std::vector<Stacked> rows;
    for (const QString& window : windows)
        for (const int left : lefts)
            for (int y = top; y < top + pairs * pitch; y += pitch)
                rows.push_back({window, QString("TextBox \"\"@%1,%2").arg(left).arg(y),
                                QString("TextBox \"\"@%1,%2").arg(left).arg(y + pitch)});
    return rows;
}
// The point table of the temperature-adjustment form: rows 375 twips tall at a pitch of 360, in
// both columns of E and T boxes.
std::vector<Stacked> pointTableRows() {
    return overlappingRows({"tempadj", "tempadj_Metric"}, {600, 1800, 3480, 4680}, 720, 360, 8);
}
// The rows of the location results: 285 twips tall at a pitch of 270, in the three columns.
std::vector<Stacked> locationRows() {
    return overlappingRows({"frm_Output_M", "frm_Output_Metric"}, {255, 1290, 2490}, 1095, 270, 14);
}

const std::vector<Stacked> kStackedOnPurpose = [] {
    std::vector<Stacked> stacked = {
        // The main window's blank cover hides its background picture and lies under every control.
        {"Main1", "Label \"\"@0,45", "*"},
        {"Main1_Metric", "Label \"\"@0,45", "*"},
        // The designed rows of the fatigue coefficients overlap by 15 twips.
        {"frmmodels", "TextBox \"\"@1965,4005", "TextBox \"\"@1965,4275"},
        {"frmmodels_Metric", "TextBox \"\"@1965,4005", "TextBox \"\"@1965,4275"},
        // The zone map's title and OK button are drawn over the map picture.
        {"frm_Orvana_zones", "PictureBox \"\"@0,0", "*"},
        // The results windows' note on the report ends on a short line beside "Print a Report".
        {"frm_Output_M", "Label \"You may open the file using any word processing program, or print it by clicking\"",
         "CommandButton \"Print a Report\""},
        {"frm_Output_Metric",
         "Label \"You may open the file using any word processing program, or print it by clicking\"",
         "CommandButton \"Print a Report\""},
    };
    for (const Stacked& row : pointTableRows()) stacked.push_back(row);
    for (const Stacked& row : locationRows()) stacked.push_back(row);
    // The strain windows lay their depth marks on the section drawing; the station windows also
    // the loading, in the drawing's blank top right.
    for (const QString window : {"frm_strains", "frm_strainsN", "frm_strains3lay", "frm_strains3layN", "frm_strains2layN",
                                 "frm_StrMet", "frm_StrMetN", "frm_StrMet3lay", "frm_StrMet3layN", "frm_StrMet2layN"})
        stacked.push_back({window, "PictureBox \"\"@6240,120", "*"});
    for (const QString window : {"frm_strainsM", "frm_strainsNM", "frm_strains3layM", "frm_strains3layNM",
                                 "frm_strains2layNM", "frm_StrMetM", "frm_StrMetNM", "frm_StrMet3layM",
                                 "frm_StrMet3layNM", "frm_StrMet2layNM"})
        stacked.push_back({window, "PictureBox \"\"@3885,-30", "*"});
    return stacked;
}();

// Boxes whose designed texts are longer than the box, which scrolls: the metric general-data
// window shows each air temperature of a zone choice again from the stored Fahrenheit value, with
// all its digits (-0.559999999999999 for the frozen zone's winter).
const std::vector<std::pair<QString, QString>> kScrollingOnPurpose = {
    {"FRMGEN_Metric", "TextBox \"\"@2880,3135"},
};

QString mnemonicFree(QString caption) {
    caption.replace(QRegularExpression("&(.)"), "\\1");
    return caption;
}

QString caption(const QWidget* w) {
    if (auto* b = qobject_cast<const QAbstractButton*>(w)) return b->text();
    if (auto* l = qobject_cast<const QLabel*>(w)) return l->text();
    if (auto* f = qobject_cast<const Frame*>(w)) return f->Caption();
    return {};
}

// A control as a reader finds it on the window: its kind and caption, or its kind and position
// in twips when it has no caption.
QString describe(const QWidget* w) {
    QString kind = w->metaObject()->className();
    kind.remove("korvex::");
    const QString c = caption(w);
    if (!c.isEmpty()) return QString("%1 \"%2\"").arg(kind, c);
    return QString("%1 \"\"@%2,%3").arg(kind).arg(pixelsToTwips(w->x())).arg(pixelsToTwips(w->y()));
}

bool isControl(const QWidget* w) {
    return qobject_cast<const TextBox*>(w) || qobject_cast<const MultiLineTextBox*>(w) ||
           qobject_cast<const Label*>(w) || qobject_cast<const CommandButton*>(w) ||
           qobject_cast<const OptionButton*>(w) || qobject_cast<const CheckBox*>(w) ||
           qobject_cast<const Frame*>(w) || qobject_cast<const PictureBox*>(w) ||
           qobject_cast<const ComboBox*>(w) || qobject_cast<const ListBox*>(w) ||
           qobject_cast<const ScrollBar*>(w) || qobject_cast<const StatusBar*>(w) ||
           qobject_cast<const Toolbar*>(w);
}

// The room a caption has and whether it may take more than one line there.
struct Room {
    QRect area;
    bool wraps;
};

std::optional<Room> captionRoom(const QWidget* w) {
    QStyleOptionButton option;
    option.initFrom(w);
    if (auto* o = qobject_cast<const OptionButton*>(w)) {
        option.text = o->text();
        const QRect area = w->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, w);
        return Room{area, captionWraps(w->font(), area.height())};
    }
    if (auto* c = qobject_cast<const CheckBox*>(w)) {
        option.text = c->text();
        const QRect area = w->style()->subElementRect(QStyle::SE_CheckBoxContents, &option, w);
        return Room{area, captionWraps(w->font(), area.height())};
    }
    if (auto* b = qobject_cast<const CommandButton*>(w)) {
        option.text = b->text();
        const QRect area = w->style()->subElementRect(QStyle::SE_PushButtonContents, &option, w);
        return Room{area, qobject_cast<const PictureButton*>(w) != nullptr};
    }
    if (auto* l = qobject_cast<const Label*>(w))
        return Room{l->contentsRect(), captionWraps(l->font(), l->contentsRect().height())};
    return std::nullopt;
}

// What is wrong with the text a box shows, or nothing: a text wider than the box scrolls, and
// part of it is out of sight.
QString boxTextFault(const QWidget* w) {
    auto* box = qobject_cast<const TextBox*>(w);
    if (!box || box->text().isEmpty()) return {};
    QStyleOptionFrame option;
    option.initFrom(box);
    option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
    constexpr int kTextMargin = 2;  // the line edit's own margin either side of its text
    const int room = box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).width() -
                     box->textMargins().left() - box->textMargins().right() - 2 * kTextMargin;
    const int width = box->fontMetrics().horizontalAdvance(box->text());
    if (width > room) return QString("text of %1 px in %2 px").arg(width).arg(room);
    return {};
}

// What is wrong with a control's caption, or nothing.
QString captionFault(const QWidget* w) {
    const QString text = caption(w);
    if (text.trimmed().isEmpty()) return {};
    const QFontMetrics fm(w->font());
    if (auto* f = qobject_cast<const Frame*>(w)) {
        const QRect r = f->captionRect();
        if (r.right() >= f->width() - 2) return QString("caption needs %1 px of %2").arg(r.right() + 3).arg(f->width());
        return {};
    }
    auto room = captionRoom(w);
    if (!room) return {};
    // What of the caption's room the container shows: a frame shows what lies inside its line.
    if (QWidget* container = w->parentWidget()) {
        QRect shown = container->rect();
        if (qobject_cast<const Frame*>(container)) shown.adjust(2, 0, -2, -2);
        room->area = room->area.intersected(shown.translated(-w->pos()));
    }
    const QString shown = qobject_cast<const QLabel*>(w) ? text : mnemonicFree(text);
    if (!room->wraps) {
        const int width = fm.horizontalAdvance(shown);
        if (width > room->area.width())
            return QString("one line of %1 px in %2 px").arg(width).arg(room->area.width());
        if (fm.height() > room->area.height())
            return QString("a line of %1 px high in %2 px").arg(fm.height()).arg(room->area.height());
        return {};
    }
    const QRect needed = fm.boundingRect(QRect(0, 0, room->area.width(), 100000), Qt::TextWordWrap, shown);
    if (needed.width() > room->area.width())
        return QString("a word of %1 px in %2 px").arg(needed.width()).arg(room->area.width());
    if (needed.height() > room->area.height())
        return QString("wrapped to %1 px high in %2 px").arg(needed.height()).arg(room->area.height());
    return {};
}

// A control of a frame that lies on the frame's caption or across its top line.
QString frameFault(const QWidget* w) {
    auto* frame = qobject_cast<const Frame*>(w->parentWidget());
    if (!frame || w->isHidden()) return {};
    const QRect caption = frame->captionRect();
    if (caption.isEmpty()) return {};
    if (w->geometry().intersects(caption)) return QString("lies on the caption of its frame");
    if (w->y() <= caption.center().y() + 1) return QString("crosses the top line of its frame");
    return {};
}

// What a control covers of its container: a label without a background of its own covers only its
// caption (a designed label box may reach under its neighbour, as long as its text stays clear).
QRect coveredArea(const QWidget* w) {
    auto* label = qobject_cast<const Label*>(w);
    if (!label || label->autoFillBackground() || label->text().isEmpty()) return w->geometry();
    const int flags =
        int(label->alignment()) | (captionWraps(label->font(), label->contentsRect().height()) ? Qt::TextWordWrap : 0);
    return label->fontMetrics().boundingRect(label->contentsRect(), flags, label->text()).translated(label->pos());
}

QString readableName(std::type_index type) {
    int status = 0;
    char* name = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    QString readable = status == 0 ? QString(name) : QString(type.name());
    std::free(name);
    return readable.remove("korvex::");
}

bool stackedOnPurpose(const QString& window, const QString& a, const QString& b) {
    for (const Stacked& s : kStackedOnPurpose) {
        if (s.window != "*" && s.window != window) continue;
        if ((s.first == a && (s.second == b || s.second == "*")) || (s.first == b && (s.second == a || s.second == "*")))
            return true;
    }
    return false;
}

// The controls directly inside a container that are not hidden within it (the container itself may
// be hidden: a frame that the window shows later is checked as it will be shown).
QList<QWidget*> shownControls(QWidget* container) {
    QList<QWidget*> controls;
    for (QWidget* w : container->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (isControl(w) && !w->isHidden() && w->objectName() != "Picture") controls << w;
    return controls;
}

}  // namespace

// What is wrong with a window as it stands: captions not read whole, controls on a frame's caption
// or across its line, controls that cover each other.
QStringList layoutFaults(Form& window) {
    window.ensurePolished();
    QStringList faults;
    const QList<QWidget*> all = window.findChildren<QWidget*>();
    for (QWidget* w : all) {
        if (!isControl(w)) continue;
        w->ensurePolished();
        const bool scrolls = std::find(kScrollingOnPurpose.begin(), kScrollingOnPurpose.end(),
                                       std::pair{window.Name(), describe(w)}) != kScrollingOnPurpose.end();
        for (const QString& fault : QStringList{captionFault(w), scrolls ? QString() : boxTextFault(w), frameFault(w)})
            if (!fault.isEmpty()) faults << QString("%1: %2").arg(describe(w), fault);
    }
    QList<QWidget*> containers = all;
    containers.prepend(&window);
    for (QWidget* container : containers) {
        const QList<QWidget*> controls = shownControls(container);
        for (int i = 0; i < controls.size(); ++i)
            for (int j = i + 1; j < controls.size(); ++j) {
                if (!coveredArea(controls[i]).intersects(coveredArea(controls[j]))) continue;
                const QString a = describe(controls[i]), b = describe(controls[j]);
                if (!stackedOnPurpose(window.Name(), a, b)) faults << QString("%1 covers %2").arg(a, b);
            }
    }
    return faults;
}

// States a window's handlers put it in that change its captions or what it shows; apply() returns
// false for a window the state is not about. Both twins of a window are reached through its class.
// A state of the data a window shows when it loads sets the data in apply() and has reloaded():
// the window is then loaded afresh, and reloaded() takes it on from there.
struct State {
    QString name;
    std::function<bool(Form&)> apply;
    std::function<void(Form&)> reloaded = {};
};

template <class W>
State stateOf(const QString& name, std::function<void(W&)> apply) {
    return {name, [apply](Form& f) {
                auto* w = dynamic_cast<W*>(&f);
                if (w) apply(*w);
                return w != nullptr;
            }};
}

const std::vector<State> kStates = {
    {"as loaded", [](Form&) { return true; }},
    stateOf<frmpave>("BS ONLY", [](frmpave& f) { f.Option1[1]->setValue(true); }),
    stateOf<frmpave>("FULL AC", [](frmpave& f) { f.Option1[2]->setValue(true); }),
    stateOf<frmpave>("old AC as gravel", [](frmpave& f) { f.revertogravel->setValue(CheckBox::Checked); }),
    stateOf<frmmat>("fine subgrade, granular base and subbase",
                    [](frmmat& f) {
                        f.Option1[0]->setValue(true);
                        f.Option2[0]->setValue(true);
                        f.Option3[0]->setValue(true);
                    }),
    stateOf<frmmat>("granular subgrade, bitumen-treated base", [](frmmat& f) {
        f.Option1[1]->setValue(true);
        f.Option2[3]->setValue(true);
    }),
    stateOf<frmmodels>("both criteria, Other models",
                       [](frmmodels& f) {
                           f.Check1->setValue(CheckBox::Checked);
                           f.Check2->setValue(CheckBox::Checked);
                           f.Option16->setValue(true);
                           f.Option17->setValue(true);
                       }),
    stateOf<FRMGEN>("frozen zone", [](FRMGEN& f) { f.ZONE[0]->setValue(true); }),
    stateOf<FRMGEN>("OTHER", [](FRMGEN& f) { f.ZONE[6]->setValue(true); }),
    stateOf<tempadj>("18 points", [](tempadj& f) {
        f.Command6->click();
        f.Text2->setText("18");
    }),
    stateOf<FRMINPUT>("multiple locations", [](FRMINPUT& f) { f.AUTO->setValue(true); }),
    stateOf<frm_Output_M>("16 locations, first page",
                          [](frm_Output_M& f) {
                              SharedState& s = sharedState();
                              s.NumLocations = 16;
                              s.CompletedLocations = 16;
                              s.LocationResults.LocOverlay.assign(17, Value(12.25));
                              s.LocationResults.LocMilePost.assign(17, Value(123.5));
                              f.cmdBack_Click();
                          }),
    // The strain windows with the widest values of their formats in both unit systems; the station
    // windows at the last station a run can hold.
    {"widest values",
     [](Form& f) {
         auto* w = dynamic_cast<StrainWindow*>(&f);
         if (!w) return false;
         if (w->source() == StrainSource::Single) testing::fillWidestSingleStrains();
         else testing::fillWidestStationStrains();
         return true;
     },
     [](Form& f) {
         auto& w = dynamic_cast<StrainWindow&>(f);
         if (w.source() == StrainSource::Single) return;
         for (std::size_t k = 1; k < testing::kWidestStation; ++k) w.cmd_next->click();
         QCOMPARE(w.stationLabel()->Caption(), QString::number(testing::kWidestStation));
     }},
};

class TestWindowFit : public QObject {
    Q_OBJECT
    testing::UiSession ui;

private slots:
    void init() { ui.startAfresh(); }
    void cleanup() { ui.finish(); }

    void theFontRuleGivesTheDesignedWidths() {
        // The designed faces come out as Liberation Sans at the designed sizes on the twips grid.
        struct Case {
            const char* family;
            double points;
            int pixels;
        };
        for (const Case& c : {Case{"MS Sans Serif", 8.25, 11}, Case{"Arial", 9.75, 13}, Case{"MS Sans Serif", 13.5, 18}}) {
            const QFontInfo info(designFont(c.family, c.points));
            QCOMPARE(info.family(), QString("Liberation Sans"));
            QCOMPARE(info.pixelSize(), c.pixels);
        }
    }

    void everyKnownWindowIsListed() {
        QStringList listed;
        for (const WindowClass& c : windowClasses()) listed << c.load()->Name();
        for (const QString& name : kKnownWindows)
            QVERIFY2(listed.contains(name), qPrintable(name + " is not in the list of windows"));
    }

    void everyWindowReadsWhole_data() {
        QTest::addColumn<int>("index");
        std::vector<std::pair<QString, int>> windows;
        for (std::size_t i = 0; i < windowClasses().size(); ++i)
            windows.emplace_back(readableName(windowClasses()[i].type), static_cast<int>(i));
        std::sort(windows.begin(), windows.end());
        for (const auto& [type, index] : windows) QTest::newRow(qPrintable(type)) << index;
    }

    void everyWindowReadsWhole() {
        QFETCH(int, index);
        const WindowClass& windowClass = windowClasses()[static_cast<std::size_t>(index)];
        QStringList faults;
        // As loaded, then afresh in each state that the window's own handlers can put it in.
        for (const State& state : kStates) {
            restoreStartUpState();
            forms().clear();
            Form* window = windowClass.load();
            if (!state.apply(*window)) continue;
            if (state.reloaded) {
                window->Unload();
                window = windowClass.load();
                state.reloaded(*window);
            }
            for (const QString& fault : layoutFaults(*window))
                faults << QString("%1 (%2): %3").arg(window->Name(), state.name, fault);
        }
        QVERIFY2(faults.isEmpty(), qPrintable("\n  " + faults.join("\n  ")));
    }
};

QTEST_MAIN(TestWindowFit)
#include "test_window_fit.moc"
