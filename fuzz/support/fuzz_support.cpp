#include "support/fuzz_support.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <glib.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>

#include "app/app_state.h"
#include "support/tool_cases.h"
#include "support/worker_cases.h"

namespace velmora::fuzz {
namespace {

QString g_scratch;

void RemoveScratch() {
  if (!g_scratch.isEmpty()) QDir(g_scratch).removeRecursively();
}

// The OLE2 reader warns on stderr about every damaged container it is given; on hostile inputs that
// is nearly every one, and writing the warnings took more of a run than reading the file. Errors and
// criticals still go through.
void DropWarnings(const gchar* domain, GLogLevelFlags level, const gchar* message, gpointer data) {
  if ((level & (G_LOG_LEVEL_ERROR | G_LOG_LEVEL_CRITICAL)) != 0) g_log_default_handler(domain, level, message, data);
}

}  // namespace

void Initialize() {
  if (!g_scratch.isEmpty()) return;
  static int argc = 1;
  static char name[] = "velmora-fuzz";
  static char* argv[] = {name, nullptr};
  static QCoreApplication app(argc, argv);
  g_log_set_default_handler(DropWarnings, nullptr);
  // A memory file system when there is one: runs write and replace their outputs on every input,
  // and a disk would make the fuzzer wait for it.
  QByteArray base = qgetenv("VELMORA_FUZZ_SCRATCH");
  if (base.isEmpty()) base = QDir(QStringLiteral("/dev/shm")).isReadable() ? "/dev/shm" : "/tmp";
  QByteArray templ = base + "/velmora-fuzz-XXXXXX";
  if (!mkdtemp(templ.data())) {
    std::fprintf(stderr, "cannot create a scratch folder under %s\n", base.constData());
    std::abort();
  }
  g_scratch = QString::fromLocal8Bit(templ);
  QDir(g_scratch).mkpath(QStringLiteral("survtool"));
  // Settings files of the run stay in the scratch folder.
  qputenv("SURVTOOL_DIR", QFile::encodeName(g_scratch + QStringLiteral("/survtool")));
  std::atexit(RemoveScratch);
}

QString OutputDir() { return g_scratch + QStringLiteral("/out"); }

QString WriteInput(const uint8_t* data, size_t size, const QString& name) {
  Initialize();
  // Most runs write nothing: emptying the output folder costs a listing only then.
  QDir out(OutputDir());
  if (!out.exists()) {
    QDir(g_scratch).mkpath(QStringLiteral("out"));
  } else if (!out.isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System)) {
    out.removeRecursively();
    QDir(g_scratch).mkpath(QStringLiteral("out"));
  }
  const QString path = g_scratch + QLatin1Char('/') + name;
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered) ||
      f.write(reinterpret_cast<const char*>(data), static_cast<qint64>(size)) != static_cast<qint64>(size)) {
    std::fprintf(stderr, "cannot write the input %s\n", qPrintable(path));
    std::abort();
  }
  return path;
}

void CheckUnchanged(const QString& path, const uint8_t* data, size_t size) {
  QFile f(path);
  const bool same = f.open(QIODevice::ReadOnly | QIODevice::Unbuffered) && f.size() == static_cast<qint64>(size) &&
                    (size == 0 || std::memcmp(f.readAll().constData(), data, size) == 0);
  if (!same) {
    std::fprintf(stderr, "the run wrote to its input file %s\n", qPrintable(path));
    std::abort();
  }
}

uint32_t SeedOf(const uint8_t* data, size_t size) {
  uint32_t h = 2166136261u;  // FNV-1a
  for (size_t i = 0; i < size; ++i) h = (h ^ data[i]) * 16777619u;
  return h;
}

void RunWorkerCase(const char* name, const uint8_t* data, size_t size) {
  const QString input = WriteInput(data, size, QStringLiteral("input.txt"));
  // The cases hold the source by reference: built once, reseeded for every input.
  static std::mt19937 rng;
  static const std::vector<Case> cases = [] {
    std::vector<Case> all = Cases(rng);
    for (Case& c : ToolCases(rng)) all.push_back(std::move(c));
    return all;
  }();
  rng.seed(SeedOf(data, size));
  for (const Case& c : cases) {
    if (std::strcmp(c.name, name) != 0) continue;
    AppState state;
    RandomUi ui(rng);
    c.run(state, ui, input, OutputDir());
    CheckUnchanged(input, data, size);
    return;
  }
  std::fprintf(stderr, "no worker case named %s\n", name);
  std::abort();
}

}  // namespace velmora::fuzz
