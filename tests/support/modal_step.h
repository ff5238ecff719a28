#pragma once
// Checks a step between windows: runs an action that is to show window W modally, notes whether
// it did, and closes W again so that the action returns.
#include <QTimer>
#include <functional>

#include "app/ui/form.h"

namespace korvex::testing {

template <class W>
bool showsModally(const std::function<void()>& action) {
    bool shown = false;
    QTimer closer;  // destroyed with this call, so it never fires after it
    closer.setSingleShot(true);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        if (!forms().isLoaded<W>()) return;
        W& w = form<W>();
        shown = w.isVisible() && w.isShownModal();
        w.Hide();
    });
    closer.start(0);
    action();
    return shown;
}

// The window of either unit system: the metric twin when `metric`.
using korvex::twin;

// showsModally for the window of either unit system.
template <class Us, class Metric>
bool twinShowsModally(bool metric, const std::function<void()>& action) {
    return metric ? showsModally<Metric>(action) : showsModally<Us>(action);
}

}  // namespace korvex::testing
