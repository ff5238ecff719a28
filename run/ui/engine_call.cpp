#include "run/ui/engine_call.h"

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

}  // namespace

void setEngineEntry(std::function<void()> entry) { injectedEntry() = std::move(entry); }

QString lastLineOfStandardOutput(const std::function<void()>& fn) {
    std::fflush(stdout);
    std::FILE* sink = std::tmpfile();
    const int saved = sink ? ::dup(STDOUT_FILENO) : -1;
    if (saved < 0 || ::dup2(::fileno(sink), STDOUT_FILENO) < 0) {
        // Nothing can be caught: the call runs all the same.
        if (saved >= 0) ::close(saved);
        if (sink) std::fclose(sink);
        fn();
        return {};
    }
    fn();
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);

    QString last;
    std::rewind(sink);
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, sink)) {
        const QString line = QString::fromLocal8Bit(buffer).trimmed();
        if (!line.isEmpty()) last = line;
    }
    std::fclose(sink);
    return last;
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
