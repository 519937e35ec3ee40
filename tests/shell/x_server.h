#pragma once
// An X server of the test's own (Xvfb) with a window manager (openbox), as a surveyor's desktop has
// them: the tests of the start, the limits and the keyboard on a real display. Where Xvfb or openbox
// is not installed (scripts/install-deps.sh installs both) the test says so and is skipped.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace velmora::test {

class XServer {
 public:
  XServer() {
    const QString xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    const QString openbox = QStandardPaths::findExecutable(QStringLiteral("openbox"));
    if (xvfb.isEmpty() || openbox.isEmpty()) {
      why_ = QStringLiteral("Xvfb or openbox is not installed (scripts/install-deps.sh installs them)");
      return;
    }
    // Xvfb picks a display number no other server holds (another test program's beside this one)
    // and writes it on its output (-displayfd 1). Every user may connect (-ac): the programs under a
    // limit run as a user of their own.
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(xvfb, {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-ac"),
                         QStringLiteral("-nolisten"), QStringLiteral("tcp"), QStringLiteral("-screen"),
                         QStringLiteral("0"), QStringLiteral("1366x768x24")});
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    while (server_.waitForStarted(10000) && !number.endsWith('\n') && clock.elapsed() < 10000 &&
           server_.state() == QProcess::Running) {
      if (server_.waitForReadyRead(200)) number += server_.readAllStandardOutput();
    }
    if (!number.trimmed().isEmpty()) display_ = QStringLiteral(":") + QString::fromLatin1(number.trimmed());
    if (!waitFor([this] { return opens(); })) {
      why_ = QStringLiteral("Xvfb did not start");
      display_.clear();
      return;
    }
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), display_);
    manager_.setProcessEnvironment(env);
    manager_.setProcessChannelMode(QProcess::MergedChannels);
    // openbox started while the new server still sets itself up now and then never takes over the
    // screen: it is given a few seconds, then started again.
    for (int attempt = 0; attempt < 3; ++attempt) {
      QThread::msleep(300);
      manager_.start(openbox, {});
      if (manager_.waitForStarted(10000) && waitFor([this] { return managed(); }, 4000)) return;
      manager_.kill();
      manager_.waitForFinished(5000);
    }
    why_ = QStringLiteral("openbox did not start on ") + display_;
    display_.clear();
  }
  ~XServer() {
    for (QProcess* p : {&manager_, &server_}) {
      if (p->state() != QProcess::NotRunning) {
        p->terminate();
        if (!p->waitForFinished(5000)) {
          p->kill();
          p->waitForFinished(5000);
        }
      }
    }
  }
  XServer(const XServer&) = delete;
  XServer& operator=(const XServer&) = delete;

  QString display() const { return display_; }  // empty: no server; why() says why
  QString why() const { return why_; }
  // The folder of its socket and the socket's name, for a test that stands between it and a client.
  QString socketPath() const { return QStringLiteral("/tmp/.X11-unix/X") + display_.mid(1); }

 private:
  template <typename Test>
  static bool waitFor(Test test, int ms = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) {
      if (test()) return true;
      QThread::msleep(50);
    }
    return false;
  }
  bool opens() const {
    if (display_.isEmpty()) return false;
    xcb_connection_t* c = xcb_connect(display_.toLatin1().constData(), nullptr);
    const bool ok = xcb_connection_has_error(c) == 0;
    xcb_disconnect(c);
    return ok;
  }
  // The window manager has said it runs (its check window on the root window).
  bool managed() const {
    xcb_connection_t* c = xcb_connect(display_.toLatin1().constData(), nullptr);
    bool ok = false;
    if (xcb_connection_has_error(c) == 0) {
      const char* name = "_NET_SUPPORTING_WM_CHECK";
      xcb_intern_atom_reply_t* atom =
          xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, static_cast<uint16_t>(std::strlen(name)), name), nullptr);
      if (atom != nullptr && atom->atom != XCB_ATOM_NONE) {
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(c)).data->root;
        xcb_get_property_reply_t* p = xcb_get_property_reply(
            c, xcb_get_property(c, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
        ok = p != nullptr && xcb_get_property_value_length(p) == 4;
        std::free(p);
      }
      std::free(atom);
    }
    xcb_disconnect(c);
    return ok;
  }

  QString display_;
  QString why_;
  QProcess server_;
  QProcess manager_;
};

}  // namespace velmora::test
