#include <QApplication>
#include <memory>

#include "app/ui/form.h"
#include "app/ui/qt_services.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    korvex::installServices(std::make_unique<korvex::QtServices>());
    // The start-up sequence comes with the main windows.
    const int result = 0;
    korvex::forms().clear();
    return result;
}
