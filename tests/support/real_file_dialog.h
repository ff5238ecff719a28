#pragma once
// The program's own file dialogs answered as the user answers them, and the program's own printer
// on a machine without one, for tests that go through the real dialogs:
//
//     testing::PdfPrintingSession pdf;                       // no printer: PDF files
//     pdf->answers.push_back({"Enter"});                      // the name offered, as it stands
//     QCOMPARE(PrintForm(&window), PrintOutcome::Printed);    // ... "Print to PDF File" asks
//     QCOMPARE(pdf->seen.back()->name, QString("KORVEX 2000.pdf"));
//
// The toolkit's printer dialog is answered the same way (answerNextPrinterDialog).
//
// The home folder of such a test is a temporary one (TemporaryHome), so that what the dialogs
// propose does not depend on the machine's user.
#include <QApplication>
#include <QByteArray>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPrintDialog>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <deque>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "app/ui/qt_services.h"
#include "app/ui/scripted_services.h"
#include "tests/support/scripted_qtest.h"

namespace korvex::testing {

// What a real file dialog of the program showed while the user answered it.
struct DialogSeen {
    bool shown = false;       // a file dialog was there to answer
    QString folder;           // the folder it showed, as the user found it
    QString name;             // the name its name box offered then
    QStringList boxes;        // the texts of the boxes it showed
    bool stayedOpen = false;  // still open after the user accepted it (then cancelled)
};

// Answers the next file dialog of the program, once it is active, as the user does: `how` is
// "button" (a click on Open or Save), "Enter" (Enter in the name box, where the name offered
// stands) or "typed" (`typed` typed over the name, then Enter). A box the dialog shows on the way
// is answered with its button `boxAnswer`; a dialog still open after that is cancelled. Call it
// just before the step that shows the dialog. The state outlives the caller's frame, as the box's
// event may.
inline std::shared_ptr<DialogSeen> acceptNextDialog(const QString& how, const QString& typed = {},
                                                    QMessageBox::StandardButton boxAnswer = QMessageBox::Ok) {
    const auto seen = std::make_shared<DialogSeen>();
    QTimer::singleShot(0, [seen, how, typed, boxAnswer] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen->shown = true;
        // However the answer ends, a dialog still open is cancelled, so the program goes on.
        const auto close = qScopeGuard([seen, dialog = QPointer<QFileDialog>(dialog)] {
            seen->stayedOpen = dialog && dialog->isVisible();
            if (seen->stayedOpen) dialog->reject();
        });
        // Keys go where the user's would: to the name box of the active dialog, which holds the focus.
        // (Over another active window the activation arrives with the events; where the platform
        // cannot activate windows, qWaitForWindowActive does not wait for it.)
        dialog->activateWindow();
        QVERIFY(QTest::qWaitFor([dialog] { return dialog->isActiveWindow(); }));
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        QVERIFY(name);
        seen->folder = dialog->directory().absolutePath();
        seen->name = name->text();
        QTimer::singleShot(0, [seen, boxAnswer] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen->boxes << box->text();
                if (QAbstractButton* answer = box->button(boxAnswer)) answer->click();
                else box->reject();
            }
        });
        if (how == "button") {
            auto* buttons = dialog->findChild<QDialogButtonBox*>();
            for (QAbstractButton* b : buttons->buttons())
                if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) QTest::mouseClick(b, Qt::LeftButton);
        } else {
            name->setFocus();
            QVERIFY(name->hasFocus());
            if (how == "typed") {
                name->selectAll();
                QTest::keyClicks(name, typed);
            }
            QTest::keyClick(name, Qt::Key_Return);
        }
    });
    return seen;
}

// What the printer dialog showed while the user answered it.
struct PrinterDialogSeen {
    bool shown = false;       // a printer dialog was there to answer
    QString file;             // the PDF file its file box offered
    QStringList boxes;        // the texts of the boxes it showed
    bool stayedOpen = false;  // still open after the user pressed Print (then cancelled)
};

// Answers the next printer dialog (the toolkit's) as the user does: Cancel, or Print with "Print to
// File (PDF)" chosen, whatever printers the machine has, and the file the dialog offers. A box the
// dialog shows on the way (a file it cannot write, say) is closed; a dialog still open after that
// is cancelled. Call it just before the step that shows the dialog.
inline std::shared_ptr<PrinterDialogSeen> answerNextPrinterDialog(bool print) {
    const auto seen = std::make_shared<PrinterDialogSeen>();
    QTimer::singleShot(0, [seen, print] {
        auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
        if (!dialog) return;
        seen->shown = true;
        const auto close = qScopeGuard([seen, print, dialog = QPointer<QPrintDialog>(dialog)] {
            seen->stayedOpen = print && dialog && dialog->isVisible();
            if (dialog && dialog->isVisible()) dialog->reject();
        });
        auto* file = dialog->findChild<QLineEdit*>("filename");
        QVERIFY(file);
        seen->file = file->text();
        if (!print) return;
        auto* printers = dialog->findChild<QComboBox*>("printers");
        QVERIFY(printers && printers->count() > 0);
        printers->setCurrentIndex(printers->count() - 1);  // "Print to File (PDF)", always the last
        QTimer::singleShot(0, [seen] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                seen->boxes << box->text();
                box->reject();
            }
        });
        auto* buttons = dialog->findChild<QDialogButtonBox*>();
        QVERIFY(buttons);
        for (QAbstractButton* b : buttons->buttons())
            if (buttons->buttonRole(b) == QDialogButtonBox::AcceptRole) QTest::mouseClick(b, Qt::LeftButton);
    });
    return seen;
}

// Shows the program's own dialog for `request` and answers it as acceptNextDialog does.
inline std::pair<FileDialogAnswer, std::shared_ptr<DialogSeen>> acceptRealDialog(
    const FileDialogRequest& request, const QString& how, const QString& typed,
    QMessageBox::StandardButton boxAnswer) {
    const auto seen = acceptNextDialog(how, typed, boxAnswer);
    QtServices qt;
    const FileDialogAnswer answer = qt.FileDialog(request);
    return {answer, seen};
}

// A home folder of the test's own, with or without a "Documents" folder and with no user-dirs
// settings of the machine's user, for as long as it lives: the program's documents and home
// folders are found in it.
class TemporaryHome {
public:
    explicit TemporaryHome(bool documentsFolder) {
        for (const char* name : kVariables) saved_.push_back({name, qgetenv(name), qEnvironmentVariableIsSet(name)});
        qputenv("HOME", QFile::encodeName(home_.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(QDir(home_.path()).filePath(".config")));
        qunsetenv("XDG_DOCUMENTS_DIR");
        if (documentsFolder) QDir(home_.path()).mkdir("Documents");
    }
    ~TemporaryHome() {
        for (const Saved& s : saved_) {
            if (s.set) qputenv(s.name, s.value);
            else qunsetenv(s.name);
        }
    }
    TemporaryHome(const TemporaryHome&) = delete;
    TemporaryHome& operator=(const TemporaryHome&) = delete;

    QString path() const { return home_.path(); }
    QString filePath(const QString& name) const { return home_.filePath(name); }

private:
    static constexpr const char* kVariables[] = {"HOME", "XDG_CONFIG_HOME", "XDG_DOCUMENTS_DIR"};
    struct Saved {
        const char* name;
        QByteArray value;
        bool set;
    };
    QTemporaryDir home_;
    std::vector<Saved> saved_;
};

// The program's own printer and file dialogs on a machine without a printer, so every document
// goes to a PDF file the user names in "Print to PDF File"; the message boxes are scripted. Each
// file dialog is answered as the next of `answers` says (acceptNextDialog); a dialog with no answer
// left fails the test and is cancelled. The requests and what each dialog showed are kept.
struct PdfPrinting : QtServices {
    struct Answer {
        QString how;  // "button", "Enter" or "typed"
        QString typed = {};
        QMessageBox::StandardButton boxAnswer = QMessageBox::Ok;
    };
    ScriptedServices script{failTest()};
    std::deque<Answer> answers;
    std::vector<FileDialogRequest> requests;
    std::vector<std::shared_ptr<DialogSeen>> seen;

    FileDialogAnswer FileDialog(const FileDialogRequest& request) override {
        requests.push_back(request);
        if (answers.empty()) {
            QTest::qFail(qPrintable("Unexpected file dialog \"" + request.title + "\""), __FILE__, __LINE__);
            return {std::nullopt, request.filterIndex};
        }
        const Answer a = answers.front();
        answers.pop_front();
        seen.push_back(acceptNextDialog(a.how, a.typed, a.boxAnswer));
        return QtServices::FileDialog(request);
    }
    int MsgBox(const QString& prompt, int buttons, const QString& caption) override {
        return script.MsgBox(prompt, buttons, caption);
    }
    bool printersInstalled() const override { return false; }
};

// The printer-error box of a PDF file in a folder that is not there: the file and the file
// system's reason on the second line.
inline QString printerErrorForMissingFolder(const QString& file) {
    QFile probe(file);  // fails as the printer's file does, making nothing
    probe.open(QIODevice::WriteOnly);
    return "Printer error..please check printer\nThe file " + QDir::toNativeSeparators(file) +
           " cannot be written: " + probe.errorString() + ".";
}

// Installs PdfPrinting for as long as it lives, then the services it replaced.
class PdfPrintingSession {
public:
    PdfPrintingSession() {
        auto owned = std::make_unique<PdfPrinting>();
        services_ = owned.get();
        replaced_ = installServices(std::move(owned));
    }
    ~PdfPrintingSession() { installServices(std::move(replaced_)); }
    PdfPrintingSession(const PdfPrintingSession&) = delete;
    PdfPrintingSession& operator=(const PdfPrintingSession&) = delete;

    PdfPrinting& operator*() { return *services_; }
    PdfPrinting* operator->() { return services_; }

private:
    PdfPrinting* services_;
    std::unique_ptr<Services> replaced_;
};

}  // namespace korvex::testing
