// The core library links QtCore only: no file at a subsystem's top level may include a widget header.
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include "support/qt_print.h"

TEST(Layering, CoreFilesIncludeNoWidgetHeaders) {
  const QString src = QStringLiteral(VELMORA_TEST_DATA_ROOT "/../src");
  const QRegularExpression widgets(
      QStringLiteral(R"(#\s*include\s*[<"](QtWidgets/|QtGui/|Q(Widget|Dialog|MainWindow|MessageBox|Application|)"
                     R"(LineEdit|PushButton|Label|ComboBox|CheckBox|RadioButton|GroupBox|MdiArea|Painter|Image|Pixmap)\b))"));
  QStringList offenders;
  int checked = 0;
  QDirIterator it(src, {"*.h", "*.cpp"}, QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    const QString rel = path.mid(src.size() + 1);
    // Window files live in src/<folder>/ui/, and src/app/ is the executable.
    if (rel.count('/') != 1 || rel.startsWith("app/")) continue;
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ++checked;
    if (widgets.match(QString::fromUtf8(f.readAll())).hasMatch()) offenders << rel;
  }
  EXPECT_GT(checked, 5);
  EXPECT_TRUE(offenders.isEmpty()) << offenders.join(", ").toStdString();
}
