/*
 * Parses a moduli-and-thickness file and copies it into the project. readEtf reads the file with a
 * size cap and hands the bytes to parseEtf. parseEtf checks the layer count, takes the header and
 * cuts the remaining numbers into records of 2m + 1 items. loadEtfFile stores the records through
 * storeEtf and sets EtfPath only when the file parsed. Both kinds of failure return before
 * storeEtf, so a rejected file changes nothing.
 */
#include "app/etf_file.h"

#include "app/textfile.h"

#include <algorithm>

namespace run {

namespace {

EtfRead incorrect(std::string detail) {
    EtfRead r;
    r.problem = EtfProblem::Incorrect;
    r.detail = std::move(detail);
    return r;
}

}  // namespace

EtfRead parseEtf(std::string bytes) {
    // Blanks after the last line end are no item.
    while (!bytes.empty() && (bytes.back() == ' ' || bytes.back() == '\t')) bytes.pop_back();
    textfile::Reader reader(std::move(bytes));
    EtfRead r;
    try {
        // The first item must be the layer count; an empty field is rejected like 5 or 2.5.
        const Value count = reader.number();
        const double m = count.number();
        if (count.isEmpty() || (m != 2 && m != 3 && m != 4))
            return incorrect("the layer count is not 2, 3 or 4");
        r.file.layerCount = static_cast<int>(m);
        // A file that holds only the count has an empty header and no records, and it is accepted
        // with zero locations.
        r.file.header = reader.atEnd() ? Value() : reader.text();
        std::vector<Value> items;
        while (!reader.atEnd()) items.push_back(reader.number());
        // With m = 3 a record has 7 items: temperature, mile post, three moduli and two
        // thicknesses. Twenty items are rejected, since 20 % 7 = 6.
        const std::size_t length = 2 * r.file.layerCount + 1;
        if (items.size() % length != 0)
            return incorrect(std::to_string(items.size()) + " items are no whole number of records of " +
                             std::to_string(length));
        for (std::size_t i = 0; i < items.size(); i += length)
            r.file.records.emplace_back(items.begin() + i, items.begin() + i + length);
    } catch (const textfile::Error& e) {
        // A reader error, such as an item that is not a number, becomes Incorrect with the
        // reader's message.
        return incorrect(e.what());
    }
    return r;
}

EtfRead readEtf(const std::filesystem::path& path) {
    std::string bytes;
    try {
        // Read failures are reported as CannotOpen, kept apart from content errors.
        bytes = textfile::readFile(path, kMaxEtfFileBytes);
    } catch (const textfile::Error& e) {
        EtfRead r;
        r.problem = EtfProblem::CannotOpen;
        r.detail = e.what();
        return r;
    }
    return parseEtf(std::move(bytes));
}

void storeEtf(const EtfFile& file, ProjectData& data, SharedState& shared) {
    const int m = file.layerCount;
    const std::size_t locations = file.records.size();
    shared.EtfLayerCount = m;
    shared.EtfHeaderSecond = file.header;
    shared.NumLocations = static_cast<double>(locations);
    shared.LoadedEtfPath = "";
    // Results of earlier records do not belong to these: none is held until a run completes.
    shared.CompletedLocations = 0;
    shared.RunStoppedPartWay = 0;
    // The overlay takes layer row 0 on top of the file's m layers: m = 3 gives 4.
    data.PavementLayers.NumLayers = m + 1;

    // Layer rows 0 to the subgrade; room for this file's layers also when the project's
    // structure has fewer.
    const auto subgrade = static_cast<std::size_t>(std::max(data.PavementLayers.SubgradeIndex.number(), 0.0));
    // An empty or negative SubgradeIndex counts as 0. With a SubgradeIndex of 2 and m = 4 there
    // are 5 rows, so rows 1..4 fit.
    const std::size_t rows = std::max<std::size_t>(subgrade, m) + 1;
    LocationResultsRecord& lr = shared.LocationResults;
    lr.LocTemperature.assign(locations + 1, Value());
    lr.LocMilePost.assign(locations + 1, Value());
    // resize empties every cell, so values from an earlier file never remain.
    lr.LocModulus.resize(rows, locations + 1);
    lr.LocThickness.resize(rows, locations + 1);
    for (std::size_t i = 1; i <= locations; ++i) {
        const std::vector<Value>& rec = file.records[i - 1];
        lr.LocTemperature[i] = rec[0];
        lr.LocMilePost[i] = rec[1];
        // Record layout: [0] temperature, [1] mile post, [2..m+1] moduli of layers 1..m, [m+2..2m]
        // thicknesses of layers 1..m-1. For m = 2 the five items are T, MP, E1, E2, h1.
        for (int layer = 1; layer <= m; ++layer) lr.LocModulus(layer, i) = rec[1 + layer];
        for (int layer = 1; layer < m; ++layer) lr.LocThickness(layer, i) = rec[1 + m + layer];
    }
}

std::string etfPathText(const std::string& chosenPath) {
    // Four characters, whatever they are; a character of UTF-8 may take several bytes.
    std::size_t end = chosenPath.size();
    // Each step moves back over one character, its lead byte plus any continuation bytes of the
    // form 10xxxxxx; a path of fewer than four characters gives "".
    for (int n = 0; n < 4 && end > 0; ++n) {
        --end;
        while (end > 0 && (static_cast<unsigned char>(chosenPath[end]) & 0xC0) == 0x80) --end;
    }
    return chosenPath.substr(0, end);
}

EtfLoadOutcome loadEtfFile(const std::string& chosenPath, ProjectData& data, SharedState& shared) {
    const EtfRead r = readEtf(std::filesystem::path(chosenPath));
    if (r.problem == EtfProblem::CannotOpen) return EtfLoadOutcome::CannotOpen;
    if (r.problem == EtfProblem::Incorrect) return EtfLoadOutcome::Rejected;
    storeEtf(r.file, data, shared);
    // Set after storeEtf, which clears LoadedEtfPath.
    shared.EtfPath = etfPathText(chosenPath);
    shared.LoadedEtfPath = shared.EtfPath;
    return EtfLoadOutcome::Loaded;
}

const char* etfLoadMessage(EtfLoadOutcome outcome) {
    switch (outcome) {
    case EtfLoadOutcome::Loaded: return kEtfLoaded;
    case EtfLoadOutcome::Rejected: return kEtfIncorrect;
    case EtfLoadOutcome::CannotOpen: return kEtfCannotOpen;
    }
    // Reached only for a value outside the three enumerators.
    return kEtfIncorrect;
}

}  // namespace run
