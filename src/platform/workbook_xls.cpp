// The .xls reader: the "Workbook" stream of an OLE2 compound file (opened with libgsf), whose BIFF8
// records biff_reader.cpp reads.
// glib's headers come before Qt's: Qt's keyword macros would otherwise clash with them.
#include <gsf/gsf-infile-msole.h>
#include <gsf/gsf-infile.h>
#include <gsf/gsf-input-stdio.h>
#include <gsf/gsf-input.h>

#include "platform/biff_reader.h"
#include "platform/workbook.h"
#include "platform/workbook_internal.h"

#include <QFile>

#include <memory>

namespace velmora {
namespace {

struct Unref {
  void operator()(gpointer object) const { g_object_unref(object); }
};
template <typename T>
using GsfPtr = std::unique_ptr<T, Unref>;

// The workbook stream, whole; an empty array when the compound file or the stream cannot be read.
QByteArray ReadWorkbookStream(const QString& path) {
  GError* error = nullptr;
  GsfPtr<GsfInput> file(gsf_input_stdio_new(QFile::encodeName(path).constData(), &error));
  if (error) g_error_free(error);
  if (!file) return {};
  error = nullptr;
  GsfPtr<GsfInfile> ole(gsf_infile_msole_new(file.get(), &error));
  if (error) g_error_free(error);
  if (!ole) return {};
  // Excel 97 and later name the stream "Workbook"; older files name it "Book" and are refused by the
  // reader's version check.
  GsfPtr<GsfInput> member(gsf_infile_child_by_name(ole.get(), "Workbook"));
  if (!member) member.reset(gsf_infile_child_by_name(ole.get(), "Book"));
  if (!member) return {};
  const gsf_off_t size = gsf_input_size(member.get());
  if (size <= 0 || size > workbook_detail::kMaxPartBytes) return {};
  QByteArray stream(static_cast<qsizetype>(size), Qt::Uninitialized);
  if (!gsf_input_read(member.get(), static_cast<size_t>(size), reinterpret_cast<guint8*>(stream.data()))) return {};
  return stream;
}

}  // namespace

bool Workbook::openXls(const QString& path) {
  const QByteArray stream = ReadWorkbookStream(path);
  const BiffStatus status =
      stream.isEmpty() ? BiffStatus::Damaged
                       : ReadBiffWorkbookStream(stream, [this](int row, int column, Cell&& cell) {
                           put(row, column, std::move(cell));
                         });
  switch (status) {
    case BiffStatus::Ok: return true;
    case BiffStatus::NoWorksheet:
      error_ = workbook_detail::Failure(path, QStringLiteral("工作簿中没有工作表。"));
      return false;
    case BiffStatus::Damaged: break;
  }
  error_ = workbook_detail::Failure(path, QStringLiteral("文件已损坏，或不是可读取的 Excel 97-2003 工作簿。"));
  return false;
}

}  // namespace velmora
