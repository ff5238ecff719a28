#pragma once
// The call of the analysis engine: FORTDLL of the library CALCORE, bound by name from the
// program's folder at the first run and kept for the program's lifetime. Both the
// single-location and the multiple-location runs call it through here.
//
// Each call makes the program's folder the current folder, deletes the outputs of the last call
// (OLAY.TMP, LIFE.OUT, RESULTS.OUT) so that no earlier result can pass for this one, and catches
// what the engine writes to standard output, whose last line tells why it wrote no result.
#include <QString>
#include <functional>

namespace korvex {

struct EngineCall {
    bool called = false;   // the engine ran; its outputs are then to be read
    QString failure;       // why it could not be called, in the user's words (when not called)
    QString engineSaid;    // the last line the engine wrote to standard output, if any
};

EngineCall callEngine();

// Tests put an entry of their own in place of the library's (an empty function restores it).
void setEngineEntry(std::function<void()> entry);

// Runs fn with standard output caught; returns the last non-empty line written, whole. Standard
// output is the process's own again afterwards, also when fn throws (the exception goes on).
QString lastLineOfStandardOutput(const std::function<void()>& fn);

}  // namespace korvex
