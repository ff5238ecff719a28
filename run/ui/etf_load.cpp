#include "run/ui/etf_load.h"

#include "app/project_data.h"
#include "app/ui/form1.h"
#include "app/ui/services.h"
#include "app/etf_file.h"

namespace korvex {

std::optional<QString> LoadEtfFile(bool metric) {
    CommonDialog& dlg = form<Form1>().CommonDialog2;
    // The metric window leaves the cancel reporting as its last user left it; a cancel ends the
    // load either way.
    if (!metric) dlg.CancelError = true;
    dlg.Filter = "etf|*.etf;*.ETF|All Files|*.*|";
    dlg.FileName.clear();
    dlg.DialogTitle = run::kEtfDialogTitle;
    dlg.Flags = 0;
    if (!dlg.ShowOpen() || dlg.FileName.isEmpty()) return std::nullopt;

    const run::EtfLoadOutcome outcome = run::loadEtfFile(dlg.FileName.toStdString(), projectData(), sharedState());
    services().MsgBox(run::etfLoadMessage(outcome), vbOKOnly);
    if (outcome != run::EtfLoadOutcome::Loaded) return std::nullopt;
    return QString::fromStdString(sharedState().EtfPath.text());
}

}  // namespace korvex
