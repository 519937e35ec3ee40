#pragma once
// The messages every tool shows for a file it cannot open or create, that gives it nothing to do, or
// that it would replace.
#include <QString>
#include <QStringList>

#include <initializer_list>
#include <string_view>

namespace velmora {

class TextReader;

QString CannotOpenMessage(const QString& fileName);
// An output that could not be opened: its cause where one is seen (OutputNameFault), otherwise
// "数据存盘文件无法建立，请检查文件名与路径：" and the name.
QString CannotCreateMessage(const QString& fileName);
// The RTK tools' words for an output that cannot be made: its cause where one is seen
// (OutputNameFault), otherwise "文件 … 无法建立，请检查路径！".
QString OutputCannotBeMadeMessage(const QString& fileName);
// Two outputs of one run named so that they lead to one file: the run would write one over the other.
QString SameOutputsMessage(const QString& fileName);
// An output that is one of the run's inputs: writing it would destroy what is being read.
QString InputIsOutputMessage(const QString& fileName);
// A run that read no item (section, point, record) of the file in the range from start to end says
// so in this one message and writes nothing; with no range given, the file holds no data at all.
QString NothingToDoMessage(const QString& fileName, const QString& start = QString(), const QString& end = QString(),
                           const QString& items = QStringLiteral("断面"));

// A line, or a value of a file read value by value, past the readers' bound (kTextBound, far above
// any real line or field; TextReader::overlong) refused where it began: "文件 <name> 第 <line> 行超过
// 1 MB，不是可读的数据，读取停止。" (line 0: a source that cannot tell the line).
QString OverlongLineMessage(const QString& fileName, qint64 line);
// A file that ends in the DOS end byte (TextReader::dosEnd): "文件 <name> 第 <line> 行有控制字符 0x1A（DOS
// 文件结束符），不是可读的数据，读取停止。"
QString DosEndMessage(const QString& fileName, qint64 line);
// A file that begins with the UTF-8 mark (TextReader::utf8Mark): "文件 <name> 以 UTF-8 标记（EF BB BF）开头，
// 是 UTF-8 编码的文件，不是可读的 GBK 文本，读取停止。请在编辑器中把它另存为 GBK（ANSI）编码后再读取。"
QString Utf8MarkMessage(const QString& fileName);
// Where a file cut short ends, for the refusals of a section or a group of points the file ends inside
// (every reader of a layout names the same line): "文件 <name> 在第 <line> 行结束。", the line its
// data ends on (TextReader::lastLine); "文件 <name> 已结束。" when the file cannot be read again.
QString FileEndsMessage(const QString& fileName);
// A refusal's own text with FileEndsMessage on a line of its own after it (the text alone for a
// source without a name).
QString WithFileEnd(const QString& text, const QString& fileName);
// A refusal of one line of a file (a point line without its comma or its value, a field that is no
// number) with the line's place on a line of its own after it: "错误在文件 <name> 第 <line> 行。", the
// line counted from 1 where the file is read (a line cut short where the file ends is its last line,
// the one FileEndsMessage names). The text alone for a source without a name or a line.
QString WithFileLine(const QString& text, const QString& fileName, qint64 line);
// A refusal of the line `in` read last: on the file's last line (nothing left to read), the file was
// cut inside it and the text is named with that line (WithFileLine, TextReader::lastLine); a line
// with lines after it keeps the text alone (a reader that counts no lines cannot tell its place).
QString WithLastLine(const QString& text, const QString& fileName, TextReader& in);
// Why `in` stopped before the file's data ended (TextReader::stopped): OverlongLineMessage,
// Utf8MarkMessage or DosEndMessage; empty when it did not.
QString ReadStopMessage(const QString& fileName, TextReader& in);

// One stop, one text: a fault that ends with its full stop is followed by `closing` ("断面 0+100 的
// 中桩序号 4 不在 1 到 3 之间。转换停止。"); a fault that ends with the token it names is closed by "，"
// first ("…不是数字：B，转换停止。"). Every stop of the transformations and the result check joins its
// words here, whether the reader or the centre rule found the fault.
QString StopText(const QString& fault, const QString& closing);

// The outputs of a run that exist already (each once, in the order given; empty names skipped).
QStringList ExistingOutputs(std::initializer_list<QString> outputs);

// Why a run cannot write its output `fileName`, told before any question about it and before any
// output is written, one text a cause: a folder; a FIFO, device or socket; a read-only file; a name
// longer than its folder allows; a folder that does not exist; a folder where no file can be made
// (read-only, no rights, a read-only medium also for a file there); a link to nothing. Empty when
// the name can be written (or is empty: no output).
QString OutputNameFault(const QString& fileName);

// The causes a user can act on, in one set of words for every tool's outputs and for the settings
// files: a folder (or the medium it is on: EROFS) that takes no file, a symbolic link that points
// at nothing, a full disk.
QString ReadOnlyFolderMessage(const QString& fileName);  // "存盘文件所在的文件夹只读或没有写入权限，无法建立文件："
QString DanglingLinkMessage(const QString& fileName);    // "存盘文件名是一个指向不存在的文件的符号链接，无法写入："
QString DiskFullMessage(const QString& fileName);        // "存盘文件所在的磁盘已满，无法写入："
bool IsDanglingLink(const QString& fileName);
// The file system `fileName`'s folder is on has no room left for this user (a failed write is told
// as DiskFullMessage then).
bool DiskIsFull(const QString& fileName);

// Why a write of `fileName` failed, as far as the user can act on it: a full disk (ENOSPC, a quota:
// EDQUOT, or no room left now), a read-only medium (EROFS, or a file system mounted read-only now),
// or anything else. A writer that fails notes its errno (NoteWriteFailure) where it sees it, on
// whatever thread, so that the message, built later from the file's name alone, names the cause even
// when the run's own output that filled the disk has been given up since.
enum class WriteCause { Other, DiskFull, ReadOnlyMedium };
void NoteWriteFailure(const QString& fileName, int error);
// A new output of that name: an earlier failure is no cause of the next one.
void ForgetWriteFailure(const QString& fileName);
WriteCause WriteFailureCause(const QString& fileName);
// The one message of a write that failed: DiskFullMessage or ReadOnlyFolderMessage where that is the
// cause, the same in every tool; otherwise the tool's own words (`ownText`, naming the file).
QString WriteFailedText(const QString& fileName, const QString& ownText);

// The message of a number field of a comma line (a point file of any tool) that is empty or not a number:
// "<name>点<label>为空，检查数据：" or "<name>点<label>不是数字（<token>），检查数据：" (the line follows).
QString FieldFaultMessage(const QString& name, const QString& label, QStringView token);
QString FieldFaultMessage(const QString& name, const QString& label, std::string_view tokenGbk);
// A number field whose value its result cannot hold (an elevation of 3.5e38 carried in single
// precision): a number, so not called one that is not: "<name>点<label>超出数值范围：<token>".
QString FieldOverflowMessage(const QString& name, const QString& label, QStringView token);
QString FieldOverflowMessage(const QString& name, const QString& label, std::string_view tokenGbk);

}  // namespace velmora
