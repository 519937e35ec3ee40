// Settings files as the windows read them: the row files of the profile, single-profile and
// large-section options, and values read one by one as text, number or number-or-empty.
#include "platform/settings_file.h"
#include "app/app_state.h"
#include "shell/row_files.h"
#include "support/fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  velmora::fuzz::Initialize();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace velmora;
  const uint32_t seed = fuzz::SeedOf(data, size);
  const RowFile kinds[] = {RowFile::SingleProfile, RowFile::Profile, RowFile::LargeSection};
  const RowFile kind = kinds[seed % 3];
  const QString name = RowFileName(kind);
  const QString path = SettingsPath(name);
  fuzz::WriteInput(data, size, QStringLiteral("survtool/") + name);
  RowFileValues values = DefaultRowFile(kind);
  ReadRowFile(kind, values);
  ProfileRowTable table;
  LoadRowTable(values, table);

  SettingsReader reader;
  if (reader.open(name)) {
    for (int i = 0; i < 64; ++i) {
      switch ((seed >> (i % 16) * 2) & 3) {
        case 0: (void)reader.text(); break;
        case 1: (void)reader.number(); break;
        default: (void)reader.numberOrEmpty(); break;
      }
    }
  }
  fuzz::CheckUnchanged(path, data, size);
  return 0;
}
