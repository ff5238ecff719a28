#include <QApplication>
#include <memory>

#include "app/ui/form.h"
#include "app/ui/qt_services.h"
#include "shell/ui/startup.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The program ends through its own commands (Exit, a main window's close box, closing a start-up
    // picture), never because a window was hidden on the way from one window to the next.
    QApplication::setQuitOnLastWindowClosed(false);
    korvex::installServices(std::make_unique<korvex::QtServices>());
    korvex::Main();
    const int result = app.exec();
    korvex::forms().clear();
    return result;
}
