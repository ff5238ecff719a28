// Fuzz target for the program's file readers: the first byte of an input chooses the reader, the
// rest are the bytes it reads. Every reader must read the bytes or refuse them with its error,
// without a crash or undefined behaviour, and what it accepts must lie within its format:
//   - project file: the counts, codes and option numbers within the ranges the save writes, each
//     material code one the forms store beside the material numbers, and the file the save
//     writes from what was read reads back;
//   - moduli-and-thickness file: a layer count of 2, 3 or 4, whole records, stored into a project;
//   - zone file: twenty finite numbers;
//   - relationship file: a whole count from 0 to 18 with as many points, and its saved file
//     reads back;
//   - engine outputs (OLAY.TMP, LIFE.OUT, RESULTS.OUT): every value within single precision;
//   - number texts and the item reader: a finite value or none, and an end to every reading.
// Built with clang, libFuzzer, AddressSanitizer and UBSan; CI never builds it.
//
// How to run (from the repository's root):
//   tools/fuzz_readers.sh 600        # ten minutes; findings land in build-fuzz/readers-findings/
// and to replay one finding:
//   build-fuzz/readers_fuzz build-fuzz/readers-findings/crash-...
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

#include "app/material_types.h"
#include "app/project_file.h"
#include "app/textfile.h"
#include "input/climatic_zones.h"
#include "input/temperature_relationship.h"
#include "app/engine_outputs.h"
#include "app/etf_file.h"

namespace {

enum Reader : std::uint8_t {
  ProjectReader,
  EtfReader,
  ZoneReader,
  RelationshipReader,
  OverlayReader,
  LifeReader,
  ModuliReader,
  NumberTextReader,
  kReaders
};

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "reader check failed: %s\n", what.c_str());
  std::abort();
}

void Expect(bool holds, const std::string& what) {
  if (!holds) Fail(what);
}

bool WholeIn(const Value& v, double lo, double hi) {
  const double n = v.number();
  return n >= lo && n <= hi && n == std::floor(n);
}

bool SingleRange(const Value& v) {
  return !v.isNumber() || std::fabs(v.number()) <= static_cast<double>(std::numeric_limits<float>::max());
}

std::filesystem::path workFolder;

std::filesystem::path Written(const std::string& name, const std::string& bytes) {
  const std::filesystem::path p = workFolder / name;
  std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
  return p;
}

void ProjectFileChecks(const std::string& bytes) {
  ProjectFile f;
  try {
    f = parseProjectFile(bytes);
  } catch (const textfile::Error&) {
    return;
  }
  Expect(WholeIn(f.InputMode, 0, 1), "design case");
  Expect(WholeIn(f.NumLayers, 3, 5), "layer count");
  const int n = static_cast<int>(f.NumLayers.number());
  const auto whole = [](const FileItem& v) { return v ? static_cast<int>(v->number()) : 0; };
  for (int i = 0; i < static_cast<int>(f.LayerMaterial.size()); ++i) {
    const FileItem& code = f.LayerMaterial[i];
    if (!code) continue;
    Expect(WholeIn(*code, 0, 5), "material code");
    Expect(!materials::codeProblem(materials::layerAt(i, n), whole(code), whole(f.SubgradeMaterialNo),
                                   whole(f.BaseMaterialNo)),
           "material code beside the material numbers");
  }
  Expect(WholeIn(f.FatigueCriterion, 0, 1) && WholeIn(f.RuttingCriterion, 0, 1), "criteria");
  if (f.FatigueModel) Expect(WholeIn(*f.FatigueModel, 0, 9), "fatigue model");
  if (f.RuttingModel) Expect(WholeIn(*f.RuttingModel, 0, 6), "rutting model");
  Expect(WholeIn(f.FailureMode, 0, 3), "failure mode");
  Expect(WholeIn(f.ClimaticZone, 0, 6) && WholeIn(f.SoilClass, 0, 4), "zone and soil class");

  ProjectData data;
  SharedState shared;
  applyProjectFile(f, data, shared);
  Expect(data.PavementLayers.SubgradeIndex.number() == data.PavementLayers.NumLayers.number() - 1, "subgrade index");
  try {
    parseProjectFile(formatProjectFile(f));
  } catch (const textfile::Error& e) {
    Fail(std::string("a project read and saved does not read back: ") + e.what());
  }
}

void EtfChecks(const std::string& bytes) {
  const run::EtfRead r = run::parseEtf(bytes);
  if (r.problem != run::EtfProblem::None) return;
  const int m = r.file.layerCount;
  Expect(m >= 2 && m <= 4, "layer count");
  for (const auto& record : r.file.records) Expect(record.size() == static_cast<std::size_t>(2 * m + 1), "record");
  ProjectData data;
  SharedState shared;
  data.PavementLayers.SubgradeIndex = 4;
  run::storeEtf(r.file, data, shared);
  Expect(data.PavementLayers.NumLayers.number() == m + 1, "structure of the file");
  Expect(shared.NumLocations.number() == static_cast<double>(r.file.records.size()), "number of locations");
}

void ZoneChecks(const std::string& bytes) {
  try {
    for (const auto& row : zones::readZoneFile(bytes))
      for (double v : row) Expect(std::isfinite(v), "zone value");
  } catch (const textfile::Error&) {
  }
}

void RelationshipChecks(const std::string& bytes) {
  temprel::RelationshipFile r;
  try {
    r = temprel::parseRelationship(bytes);
  } catch (const textfile::Error&) {
    return;
  }
  Expect(WholeIn(r.count, 0, 18), "count");
  Expect(r.e.size() == static_cast<std::size_t>(r.count) && r.t.size() == r.e.size(), "points");
  try {
    temprel::parseRelationship(temprel::relationshipBytes(r));
  } catch (const textfile::Error& e) {
    Fail(std::string("a relationship read and saved does not read back: ") + e.what());
  }
}

void OutputChecks(Reader reader, std::uint8_t choice, const std::string& bytes) {
  if (reader == OverlayReader) {
    const run::OverlayRead r = run::readOverlayResult(Written(run::kOverlayFile, bytes));
    if (!r.result) return;
    const OverlayResultRecord& o = *r.result;
    for (const Value* v : {&o.OverlayThickness, &o.Dama1, &o.Dama2, &o.Dama3, &o.Dama4, &o.Dama22})
      Expect(SingleRange(*v), "overlay value");
  } else if (reader == LifeReader) {
    const run::LifeGroups groups{(choice & 1) != 0, (choice & 2) != 0, (choice & 6) == 6};
    const auto r = run::readStrainResult(Written(run::kLifeFile, bytes), groups);
    if (!r) return;
    for (const Value* v : {&r->DepthZ1, &r->DepthZ2, &r->DepthZ3, &r->DepthZ4}) Expect(SingleRange(*v), "depth");
    for (const auto* a : {&r->StrainEt1, &r->StrainEt2, &r->StrainEt3, &r->StrainEc, &r->LifeNf1, &r->LifeNf2,
                          &r->LifeNf3, &r->LifeNr})
      for (const Value& v : *a) Expect(SingleRange(v), "strain or life");
  } else {
    const int layers = choice % 7;  // 0 and 6 included: a count no structure has must be refused or read
    const auto r = run::readSeasonModuli(Written(run::kModuliFile, bytes), layers);
    if (!r) return;
    for (const auto& season : r->psi)
      for (double v : season) Expect(std::fabs(v) <= std::numeric_limits<float>::max(), "modulus");
  }
}

void NumberTextChecks(std::uint8_t choice, const std::string& bytes) {
  Expect(!std::isnan(textfile::val(bytes)), "val");
  if (const auto v = textfile::valChecked(bytes)) Expect(std::isfinite(*v), "valChecked");
  if (const auto v = textfile::parseNumber(bytes)) Expect(std::isfinite(*v), "parseNumber");
  // Items in an order the choice gives, until the bytes are used up or an item is refused.
  textfile::Reader r(bytes);
  try {
    for (unsigned step = 0; !r.atEnd(); ++step) {
      Expect(step <= bytes.size() + 1, "a reading without end");
      switch ((choice >> (2 * (step % 4))) & 3) {
      case 0: r.number(); break;
      case 1: r.numberOrText(); break;
      case 2: r.text(); break;
      default: r.restOfLine(); break;
      }
    }
  } catch (const textfile::Error&) {
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  workFolder = std::filesystem::temp_directory_path() / ("readers_fuzz_" + std::to_string(getpid()));
  std::filesystem::create_directories(workFolder);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const auto reader = static_cast<Reader>(data[0] % kReaders);
  const std::uint8_t choice = data[1];
  const std::string bytes(reinterpret_cast<const char*>(data + 2), size - 2);
  switch (reader) {
  case ProjectReader: ProjectFileChecks(bytes); break;
  case EtfReader: EtfChecks(bytes); break;
  case ZoneReader: ZoneChecks(bytes); break;
  case RelationshipReader: RelationshipChecks(bytes); break;
  case OverlayReader:
  case LifeReader:
  case ModuliReader: OutputChecks(reader, choice, bytes); break;
  default: NumberTextChecks(choice, bytes); break;
  }
  return 0;
}
