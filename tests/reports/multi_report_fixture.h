#pragma once
// A multiple-location run's project and results for the report tests: made-up results that differ
// per location, layer and season, on the reference sections of the run tests.
#include "reports/multi_location_report.h"

#include <QDateTime>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/etf_file.h"
#include "run/multi_run.h"
#include "tests/run/sections.h"

namespace reports::test {

struct FixedClock {
    FixedClock() {
        setReportClock([] { return QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53)); });
    }
    ~FixedClock() { setReportClock({}); }
};

// A project of a reference section after a run of `locations` locations whose results are
// made up but distinct per location, layer and season, so a row read from the wrong location
// shows: location 1 holds the seasonal moduli 500 - 100 * layer + season and each further
// location 10 more; the damage ratios of location k are k times those of location 1, but DAMA3,
// which is 0 and then .25 more per location.
struct Report {
    ProjectData data;
    SharedState shared;
    MultiReportControls controls;

    explicit Report(const run::test::Section& s, int locations) : data(run::test::project(s)) {
        data.OverlayMix = {11, 5};
        data.OldAcMix = {11, 5};
        data.TrafficData[3] = 5000;
        data.TrafficData[4] = 2500000;
        shared.InputFilePath = "C:\\KORVEX\\road.inp";
        shared.EtfPath = "C:\\KORVEX\\road";
        const int m = static_cast<int>(s.layers.size()) - 1;
        run::EtfFile file;
        file.layerCount = m;
        for (int k = 1; k <= locations; ++k) {
            std::vector<Value> rec;
            rec.emplace_back(70 - 50 * (k - 1));
            rec.emplace_back(k * 0.25);
            for (int i = 1; i <= m; ++i) rec.push_back(s.layers[i].modulus + k);
            for (int i = 1; i < m; ++i) rec.push_back(s.layers[i].thickness);
            file.records.push_back(rec);
        }
        run::storeEtf(file, data, shared);
        auto& lr = shared.LocationResults;
        for (auto* v : {&lr.LocOverlay, &lr.LocDama1, &lr.LocDama2, &lr.LocDama3, &lr.LocDama4, &lr.LocDama22})
            v->assign(locations + 1, Value());
        for (int k = 1; k <= locations; ++k) {
            lr.LocOverlay[k] = 2.5 * k;
            lr.LocDama1[k] = .12345 * k;
            lr.LocDama2[k] = .51 * k;
            lr.LocDama3[k] = .25 * (k - 1);
            lr.LocDama4[k] = .3 * k;
            lr.LocDama22[k] = .2 * k;
            for (int layer = 0; layer < static_cast<int>(s.layers.size()); ++layer)
                for (int season = 1; season <= 4; ++season)
                    lr.LocSeasonModuli[layer](season, k) = 500 - 100 * layer + season + 10 * (k - 1);
        }
        shared.CompletedLocations = locations;  // a run that completed every location
        controls.bsAndSbs = s.structure == 0;
        controls.bsOnly = s.structure == 1;
        controls.fullAc = s.structure == 2;
    }

    std::vector<std::string> lines(ReportUnits units, MultiReportVariant variant, const std::string& b1 = {}) const {
        CaptureSink sink;
        writeMultiLocationReport(sink, units, variant, {data, shared, controls, b1, std::nullopt, true});
        return sink.lines();
    }
};

inline const run::test::Section& section(int layers) {
    for (const auto& s : run::test::kSections)
        if (static_cast<int>(s.layers.size()) == layers) return s;
    throw std::logic_error("no section");
}

// The text report that ends a run, as the run writes it.
inline std::string textReport(const Report& r, run::Units units, const std::string& b1) {
    run::RunForms forms;
    forms.controls.structure = {r.controls.bsAndSbs, r.controls.bsOnly, r.controls.fullAc};
    forms.zoneOption = 0;
    return run::runReportText(r.data, r.shared, forms, units, b1).bytes;
}

}  // namespace reports::test
