#include "reports/ui/strain_report_output.h"

#include "app/project_data.h"
#include "app/ui/form1.h"
#include "reports/strain_report.h"
#include "reports/ui/printer_sink.h"

namespace korvex {

bool printStrainReport(const QString& window) {
    const reports::StrainReportMember& member = reports::strainReportMember(window.toStdString());
    if (!choosePrinter()) return false;
    // A metric run leaves TrafficData(0..2) in lb, in and psi until the metric general-data form
    // stores its boxes again; the US form always stores them so.
    const bool trafficInUsUnits = !member.metric || sharedState().TrafficInUsUnits.number() == 1;
    return printReport([&](reports::ReportSink& sink) {
        if (member.multiple)
            reports::writeMultiStrainReport(sink, member, projectData(), sharedState(), trafficInUsUnits);
        else
            reports::writeSingleStrainReport(sink, member, projectData(), sharedState(), trafficInUsUnits);
    });
}

}  // namespace korvex
