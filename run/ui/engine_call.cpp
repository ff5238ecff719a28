#include "run/ui/engine_call.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QLibrary>
#include <cstdio>
#include <unistd.h>

#include "app/ui/services.h"
#include "app/engine_outputs.h"

namespace korvex {

namespace {

using Entry = void (*)();

std::function<void()>& injectedEntry() {
    static std::function<void()> entry;
    return entry;
}

// The library stays loaded once it was found, as does its entry.
Entry& boundEntry() {
    static Entry entry = nullptr;
    return entry;
}

// Binds FORTDLL; an empty text on success, else what went wrong.
QString bindEngine() {
    if (boundEntry()) return {};
    // From the program's folder, else wherever the system finds it.
    static QLibrary library;
    QString loadError;
    for (const QString& name : {QDir(programFolder()).filePath("CALCORE"), QStringLiteral("CALCORE")}) {
        library.setFileName(name);
        if (library.load()) break;
        if (loadError.isEmpty()) loadError = library.errorString();
    }
    if (!library.isLoaded()) return "The engine library CALCORE cannot be loaded (" + loadError + ").";
    boundEntry() = reinterpret_cast<Entry>(library.resolve("FORTDLL"));
    if (!boundEntry()) return "The engine library CALCORE has no entry FORTDLL.";
    return {};
}

// Standard output sent to a temporary file for as long as the object lives. The destructor flushes
// what was written, puts the process's own standard output back and closes the saved descriptor
// and the file, whether the call in between returned or threw.
class CaughtStandardOutput {
public:
    CaughtStandardOutput() {
        std::fflush(stdout);
        file_ = std::tmpfile();
        if (!file_) return;
        saved_ = ::dup(STDOUT_FILENO);
        if (saved_ >= 0 && ::dup2(::fileno(file_), STDOUT_FILENO) >= 0) return;
        // Nothing can be caught: the call runs with standard output as it is.
        if (saved_ >= 0) ::close(saved_);
        saved_ = -1;
        std::fclose(file_);
        file_ = nullptr;
    }
    ~CaughtStandardOutput() {
        if (!file_) return;
        restore();
        std::fclose(file_);
    }
    CaughtStandardOutput(const CaughtStandardOutput&) = delete;
    CaughtStandardOutput& operator=(const CaughtStandardOutput&) = delete;

    // Ends the catch and returns everything written to standard output meanwhile (nothing when
    // it could not be caught).
    QByteArray release() {
        if (!file_) return {};
        restore();
        QByteArray text;
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;)
            text.append(buffer, static_cast<qsizetype>(n));
        return text;
    }

private:
    void restore() {
        if (saved_ < 0) return;
        std::fflush(stdout);
        ::dup2(saved_, STDOUT_FILENO);
        ::close(saved_);
        saved_ = -1;
    }

    std::FILE* file_ = nullptr;
    int saved_ = -1;
};

}  // namespace

void setEngineEntry(std::function<void()> entry) { injectedEntry() = std::move(entry); }

QString lastLineOfStandardOutput(const std::function<void()>& fn) {
    CaughtStandardOutput caught;
    fn();
    // The last line that holds more than blanks, whatever its length.
    const QList<QByteArray> lines = caught.release().split('\n');
    for (auto line = lines.crbegin(); line != lines.crend(); ++line) {
        const QString text = QString::fromLocal8Bit(*line).trimmed();
        if (!text.isEmpty()) return text;
    }
    return {};
}

EngineCall callEngine() {
    EngineCall call;
    std::function<void()> entry = injectedEntry();
    if (!entry) {
        call.failure = bindEngine();
        if (!call.failure.isEmpty()) return call;
        entry = boundEntry();
    }
    const QString folder = programFolder();
    if (!QDir::setCurrent(folder)) {
        call.failure = "The program's folder " + QDir::toNativeSeparators(folder) + " cannot be made the current folder.";
        return call;
    }
    for (const char* name : {run::kOverlayFile, run::kLifeFile, run::kModuliFile}) {
        QFile file(QDir(folder).filePath(name));
        if (file.exists() && !file.remove()) {
            call.failure = QString::fromStdString(run::outputNotDeletedText(name, file.errorString().toStdString()));
            return call;
        }
    }
    call.engineSaid = lastLineOfStandardOutput(entry);
    call.called = true;
    return call;
}

}  // namespace korvex
