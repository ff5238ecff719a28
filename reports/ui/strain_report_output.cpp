/*
 * Prints the strain report of one named window after the user chooses a printer, writing the
 * multiple- or single-strain layout as the window's member says.
 */
#include "reports/ui/strain_report_output.h"

#include "app/project_data.h"
#include "app/ui/form1.h"
#include "reports/strain_report.h"
#include "reports/ui/printer_sink.h"

namespace korvex {

bool printStrainReport(const QString& window) {
    const reports::StrainReportMember& member = reports::strainReportMember(window.toStdString());
    if (!choosePrinter()) return false;
    // Worked out once, before the layout runs.
    const bool usTraffic = trafficInUsUnits(sharedState(), member.metric);
    return printReport([&](reports::ReportSink& sink) {
        if (member.multiple)
            reports::writeMultiStrainReport(sink, member, projectData(), sharedState(), usTraffic);
        else
            reports::writeSingleStrainReport(sink, member, projectData(), sharedState(), usTraffic);
    });
}

}  // namespace korvex
