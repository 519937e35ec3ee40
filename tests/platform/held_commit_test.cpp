// A commit whose run goes on to make another output from the files it put in place (the workbook
// drawing draws from its converted files): until the run ends, a kill is told by the next run on
// any of the targets, the later output named as not replaced; once it has ended, nothing is.
#include <QFileInfo>

#include <gtest/gtest.h>

#include "platform/text_writer.h"
#include "support/test_files.h"

namespace velmora {
namespace {

TEST(HeldCommit, AKillBeforeTheRunEndsIsToldWithTheLaterOutput) {
  test::TempDir dir;
  const QString ccl = dir.path("inbak.ccl"), cgh = dir.path("inbak.cgh"), dxf = dir.path("out.dxf");
  const auto commit = [&](HeldCommit& held) {
    TextWriter a, b;
    if (!a.open(ccl, TextWriter::Mode::WholeOrNothing) || !b.open(cgh, TextWriter::Mode::WholeOrNothing)) return false;
    a.writeLine(u"new");
    b.writeLine(u"new");
    CommitFailure failure;
    return held.commit({&a, &b}, {dxf}, failure);
  };
  {
    HeldCommit held;
    ASSERT_TRUE(commit(held));
    EXPECT_EQ(test::ReadBytes(ccl), "new\r\n");
    // Killed while drawing: what the next run finds.
    EXPECT_EQ(InterruptedCommitMessage({dxf, cgh, ccl}),
              QStringLiteral("上次计算在替换文件时中断，下列文件已是上次计算的结果，原有文件已被替换：\r") + ccl + u'\r' + cgh +
                  QStringLiteral("\r下列文件未被替换：\r") + dxf);
  }
  {
    HeldCommit held;
    ASSERT_TRUE(commit(held));
    held.end();  // drawn, or the earlier files put back
    EXPECT_EQ(InterruptedCommitMessage({ccl}), QString());
  }
  {
    HeldCommit held;  // given up with its run (an exception, a return): the note goes too
    ASSERT_TRUE(commit(held));
  }
  EXPECT_EQ(InterruptedCommitMessage({ccl}), QString());
  EXPECT_FALSE(QFileInfo::exists(QFile::decodeName(RenamesNoteName(ccl))));
}

}  // namespace
}  // namespace velmora
