#include "app/ui/shell_routes.h"

#include <QtGlobal>

namespace korvex {

namespace {

ShellRoutes& routes() {
    static ShellRoutes installed;
    return installed;
}

// A route used before the shell installed it is a fault of the program's set-up, not of the
// user's data: the program stops and names the route.
template <class Route>
const Route& installed(const Route& route, const char* name) {
    if (!route) qFatal("The shell has not installed its route %s", name);
    return route;
}

}  // namespace

void installShellRoutes(ShellRoutes r) { routes() = std::move(r); }

MainWindow& mainWindowOf(bool metric) { return installed(routes().mainWindow, "mainWindow")(metric); }

void ResetAllData(bool metric) { ResetAllDataWith(metric, ResetVariant::Full); }

void ResetAllDataWith(bool metric, ResetVariant variant) {
    installed(routes().resetAllData, "resetAllData")(metric, variant);
}

}  // namespace korvex
