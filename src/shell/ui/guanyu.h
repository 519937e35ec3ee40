/*
 * A window of five fixed text lines and a close button, created by the constructor as children of
 * the window.
 */
#pragma once
// The about box.
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace velmora {

struct ShellContext;

class guanyu : public QWidget {
  Q_OBJECT

 public:
  explicit guanyu(ShellContext& context);
  void Command1_Click();

  QLabel* Label1;  // "软件名称：Velmora"
  QLabel* Label2;
  QLabel* Label3;
  QLabel* Label4;
  QLabel* Label5;
  QPushButton* Command1;
};

}  // namespace velmora
