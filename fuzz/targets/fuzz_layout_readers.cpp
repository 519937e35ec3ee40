// Every reader entry of every section layout in the registry on whatever the fuzzer makes of its
// input: the drawings', the profile's, the record reader from a file and from the record's bytes, the
// reclamation reader, the vertical reader (with the computations' rules and the BEGIN drawing's). The
// list is the registry's, so a layout added with a reader is fuzzed here without a target of its own.
// The options and answers follow the input (RandomUi).
#include <QString>

#include <cstdlib>
#include <random>
#include <string_view>

#include "app/app_state.h"
#include "fieldcalc/drawing_section_reader.h"
#include "fieldcalc/layouts/layout_readers.h"
#include "fieldcalc/profile_section_reader.h"
#include "fieldcalc/section_layouts.h"
#include "platform/text_reader.h"
#include "support/fuzz_support.h"
#include "support/worker_cases.h"

namespace {

using namespace velmora;

// Each read takes at least one byte or ends the file: more reads than bytes is a reader standing still.
void CheckProgress(size_t reads, size_t size) {
  if (reads > size + 2) __builtin_trap();
}

void ReadEveryWay(SectionLayout layout, const LayoutReaders& readers, const QString& input, const QByteArray& bytes,
                  std::mt19937& rng) {
  AppState state;
  state.job.SourceFileName = input;
  state.job.StationKindFlag = rng() % 2 ? StationFormKind::Standard : StationFormKind::Numbered;
  state.drawing.AddedPointsFlag = rng() % 2 != 0;
  fuzz::RandomUi ui(rng);
  const size_t size = static_cast<size_t>(bytes.size());
  if (readers.drawing) {
    TextReader in;
    in.openBytes(bytes);
    DrawingSectionReader reader(in, ui, state, SectionReaderUse::DrawingRun, 300);
    DrawingSection section;
    for (size_t reads = 0;; ++reads) {
      CheckProgress(reads, size);
      const SectionRead r = reader.read(layout, section);
      if (r == SectionRead::End || r == SectionRead::Stop) break;
      if (r != SectionRead::Section) continue;
      int centre = state.current.CentreIndex;
      PrepareDistances(layout, section, centre);
      CheckDistances(ui, section.rawStation, section);
    }
  }
  if (readers.profile) {
    if (const LayoutUse* use = UseOf(LayoutTool::Profile, layout)) {
      state.job.SourceLayoutCodeP = ProfileSourceLayout(LayoutCode(*use));
      ProfileSectionReader reader(state, ui, ProfilePass::Pass1);
      if (reader.open(input)) {
        ProfileRecord record;
        for (size_t reads = 0; reader.next(record) == ProfileRead::Record; ++reads) CheckProgress(reads, size);
      }
    }
  }
  if (readers.records) {
    TextReader in;
    in.openBytes(bytes);
    SectionRecordReader fromFile = readers.records(&in, {.pointBound = 300});
    SectionRecord record;
    for (size_t reads = 0;; ++reads) {
      CheckProgress(reads, size);
      const ReadStatus r = fromFile.read(record);
      if (r == ReadStatus::End || r == ReadStatus::Error) break;
    }
    SectionRecordReader fromBytes = readers.records(nullptr, {.pointBound = 300});
    (void)fromBytes.read(std::string_view(bytes.constData(), size), record);
  }
  if (readers.reclamation) {
    TextReader in;
    in.openBytes(bytes);
    ReclamationSectionReader reader = readers.reclamation(in, 300);
    ReclamationSection section;
    for (size_t reads = 0; reader.next(section) == ReclamationSectionReader::Result::Section; ++reads) {
      CheckProgress(reads, size);
    }
  }
  if (readers.vertical) {
    for (const BeginReadingRules rules : {BeginReadingRules{}, BeginReadingRules{true, true}}) {
      TextReader in;
      in.openBytes(bytes);
      BeginSectionReader reader = readers.vertical(in, input, 300, rules);
      VerticalSection section;
      for (size_t reads = 0; reader.next(section); ++reads) CheckProgress(reads, size);
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  const QString input = fuzz::WriteInput(data, size, QStringLiteral("input.txt"));
  const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
  std::mt19937 rng(fuzz::SeedOf(data, size));
  for (const SectionLayoutInfo& info : SectionLayouts()) {
    if (info.readers) ReadEveryWay(info.layout, *info.readers, input, bytes, rng);
  }
  fuzz::CheckUnchanged(input, data, size);
  return 0;
}
