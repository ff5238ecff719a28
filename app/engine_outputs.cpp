/*
 * Reads the engine's three output files into the run's results. Each read goes through one
 * size-capped read in which any read failure gives no value. The text is split into
 * blank-separated tokens, and every token must parse as a number within single-precision range. A
 * file counts only when its whole count of values matches what its reader expects. readBackStrains
 * reads the current OverlayResult to decide how many LIFE.OUT records each season holds, so the
 * overlay result must already be stored. outputProblem says afterwards why a file was rejected.
 */
#include "app/engine_outputs.h"

#include "app/textfile.h"

#include <cmath>
#include <limits>
#include <vector>

namespace run {

namespace {

// The blank-separated tokens of a text.
std::vector<std::string> tokens(const std::string& text) {
    // Any run of spaces, tabs, CR or LF separates items, so leading, trailing and repeated blanks
    // give no empty token: "  1.5\t2 " gives {"1.5", "2"}, and an all-blank text gives none.
    std::vector<std::string> out;
    std::size_t i = 0;
    auto blank = [&](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (i < text.size()) {
        while (i < text.size() && blank(text[i])) ++i;
        const std::size_t start = i;
        while (i < text.size() && !blank(text[i])) ++i;
        if (i > start) out.push_back(text.substr(start, i - start));
    }
    return out;
}

// A number item as the engine writes it: every value it writes is a single-precision real, so a
// number beyond that range is no value of a run (it would show as an infinity).
std::optional<double> engineNumber(const std::string& item) {
    const auto n = textfile::parseNumber(item);
    // The bound is float's largest value, about 3.4e38. A token that does not parse and one out of
    // range both give nothing, so callers cannot tell them apart.
    if (!n || std::fabs(*n) > static_cast<double>(std::numeric_limits<float>::max())) return std::nullopt;
    return n;
}

// All or nothing: one token that is no engine number makes the whole list nothing, so a caller
// never sees a partial list.
std::optional<std::vector<double>> numbers(const std::vector<std::string>& items) {
    std::vector<double> out;
    for (const std::string& t : items) {
        const auto n = engineNumber(t);
        if (!n) return std::nullopt;
        out.push_back(*n);
    }
    return out;
}

std::optional<std::string> contents(const std::filesystem::path& file) {
    // Every textfile::Error from the capped read becomes nothing here. Other exception types are
    // not caught.
    try {
        return textfile::readFile(file, kMaxOutputFileBytes);
    } catch (const textfile::Error&) {
        return std::nullopt;
    }
}

}  // namespace

OverlayRead readOverlayResult(const std::filesystem::path& file) {
    const auto bytes = contents(file);
    if (!bytes) return {std::nullopt, "NO RESULT FILE WAS WRITTEN", OutputProblem::Missing};
    // Only the first line counts: everything from the first CR or LF on is dropped, and with no
    // line end the whole file is the line.
    const std::string line = bytes->substr(0, bytes->find_first_of("\r\n"));
    const std::vector<std::string> items = tokens(line);
    // Tokens after the sixth are ignored. Fewer than six is Short even when every one is a number.
    if (items.size() < 6) return {std::nullopt, "THE RESULT FILE IS INCOMPLETE", OutputProblem::Short};
    std::array<double, 6> v{};
    for (int i = 0; i < 6; ++i) {
        const auto n = engineNumber(items[i]);
        // A token that does not parse and one beyond float range both end here as NotNumber.
        if (!n) return {std::nullopt, "A RESULT IS TOO LARGE TO BE REPORTED", OutputProblem::NotNumber};
        v[i] = *n;
    }
    OverlayResultRecord r;
    r.OverlayThickness = v[0];
    r.Dama1 = v[1];
    r.Dama2 = v[2];
    r.Dama3 = v[3];
    r.Dama4 = v[4];
    r.Dama22 = v[5];
    return {r, {}, OutputProblem::None};
}

std::string outputNotDeletedText(const char* file, const std::string& why) {
    return std::string("The result file ") + file + " of the last run cannot be deleted (" + why + ").";
}

OutputProblem outputProblem(const std::filesystem::path& file) {
    const auto bytes = contents(file);
    if (!bytes) return OutputProblem::Missing;
    // Meant for a file a reader has rejected: if every token is a number, the fault must be the
    // count, so Short; otherwise NotNumber. An empty file has no tokens and so is Short.
    return numbers(tokens(*bytes)) ? OutputProblem::Short : OutputProblem::NotNumber;
}

LifeGroups lifeGroups(const OverlayResultRecord& overlay, const Value& baseMaterial) {
    // Dama22 of 0.4 counts as intact, but 1.0 does not; only an intact old asphalt gets its own
    // record.
    const bool intact = overlay.Dama22.number() < 1;
    // A thickness of exactly 0.05 in is no overlay. The bitumen-base group also needs base code 5
    // and an intact old asphalt.
    return {overlay.OverlayThickness.number() > 0.05, intact, intact && baseMaterial.number() == 5};
}

std::optional<StrainResultRecord> readStrainResult(const std::filesystem::path& file, const LifeGroups& groups) {
    const auto bytes = contents(file);
    if (!bytes) return std::nullopt;
    const auto values = numbers(tokens(*bytes));
    // The subgrade record is always written, plus one record for each true group. Each record
    // holds three numbers over four seasons: overlay and intact with a granular base gives
    // perSeason 3, so exactly 36 numbers.
    const int perSeason = 1 + groups.overlay + groups.oldAsphalt + groups.bitumenBase;
    if (!values || values->size() != static_cast<std::size_t>(3 * 4 * perSeason)) return std::nullopt;

    StrainResultRecord r;
    // Every field starts at 0: a group the engine did not write shows as "N/A".
    for (Value* depth : {&r.DepthZ1, &r.DepthZ2, &r.DepthZ3, &r.DepthZ4}) *depth = 0;
    for (auto* a : {&r.StrainEt1, &r.StrainEt2, &r.StrainEt3, &r.StrainEc, &r.LifeNf1, &r.LifeNf2, &r.LifeNf3, &r.LifeNr})
        for (int s = 1; s <= 4; ++s) (*a)[s] = 0;
    std::size_t next = 0;
    // Consumes the next three numbers in file order; the exact size check above keeps next + 2 in
    // range.
    auto take = [&](Value& depth, Value& strain, Value& life) {
        depth = (*values)[next];
        strain = (*values)[next + 1];
        life = (*values)[next + 2];
        next += 3;
    };
    // Within a season the order is overlay, old asphalt, bitumen base, subgrade. The depths are
    // overwritten each season, so the fourth season's depths remain.
    for (int s = 1; s <= 4; ++s) {
        if (groups.overlay) take(r.DepthZ1, r.StrainEt1[s], r.LifeNf1[s]);
        if (groups.oldAsphalt) take(r.DepthZ2, r.StrainEt2[s], r.LifeNf2[s]);
        if (groups.bitumenBase) take(r.DepthZ3, r.StrainEt3[s], r.LifeNf3[s]);
        take(r.DepthZ4, r.StrainEc[s], r.LifeNr[s]);
    }
    return r;
}

bool readBackStrains(const std::filesystem::path& folder, const ProjectData& data, SharedState& shared) {
    // LayerMaterial[2] is the base's place. The groups come from whatever OverlayResult holds now,
    // which must match the run that wrote LIFE.OUT or the count check fails.
    const LifeGroups groups = lifeGroups(shared.OverlayResult, data.PavementLayers.LayerMaterial[2]);
    auto strains = readStrainResult(folder / kLifeFile, groups);
    if (!strains) return false;
    shared.StrainResult = *strains;
    return true;
}

std::optional<SeasonModuli> readSeasonModuli(const std::filesystem::path& file, int layers) {
    // Six is the length of each psi row.
    if (layers < 1 || layers > 6) return std::nullopt;
    const auto bytes = contents(file);
    if (!bytes) return std::nullopt;
    SeasonModuli m;
    m.layers = layers;
    int season = 0;
    std::size_t start = 0;
    while (start < bytes->size()) {
        std::size_t end = bytes->find_first_of("\r\n", start);
        if (end == std::string::npos) end = bytes->size();
        const std::vector<std::string> items = tokens(bytes->substr(start, end - start));
        // Skips only the one terminator: after a CR of CRLF, the LF starts an empty item list that
        // the next line passes over.
        start = end + 1;
        if (items.empty()) continue;  // the line end's LF, or an empty line
        const auto values = numbers(items);
        // A fifth non-empty line, a token that is no number, or the wrong count on a line rejects
        // the whole file; fewer than four lines fails below.
        if (season == 4 || !values || values->size() != static_cast<std::size_t>(layers)) return std::nullopt;
        for (int i = 0; i < layers; ++i) m.psi[season][i] = (*values)[i];
        ++season;
    }
    if (season != 4) return std::nullopt;
    return m;
}

}  // namespace run
