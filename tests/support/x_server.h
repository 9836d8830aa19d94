// An X server of the test's own and the wait for a window to settle, for the tests that need
// a real window. Both are the ones every script uses (scripts/lib/xvfb.sh, XVFB_SH): Xvfb on
// a display it picks itself, since other tests and other people run theirs on this machine
// at the same time.
#pragma once

#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>

class XServer {
 public:
  ~XServer() { Stop(); }

  // Starts the server for a screen of that size, its files in work; the display's name
  // (":3"), or empty when none could be started.
  QString Start(const QString& work, const QString& screen = "1024x768") {
    if (QStandardPaths::findExecutable("Xvfb").isEmpty()) return QString();
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    m_server.start("bash", {XVFB_SH, "serve", work, screen});
    QByteArray line;
    while (!line.endsWith('\n') && m_server.waitForReadyRead(60000)) line += m_server.readAllStandardOutput();
    m_display = QString::fromLatin1(line.trimmed());
    if (!m_display.startsWith(':')) m_display.clear();
    return m_display;
  }

  // Stops the server (the helper stops Xvfb when it is told to end).
  void Stop() {
    if (m_server.state() == QProcess::NotRunning) return;
    m_server.terminate();
    if (!m_server.waitForFinished(10000)) {
      m_server.kill();
      m_server.waitForFinished();
    }
  }

  const QString& Display() const { return m_display; }

  // The window's picture once three captures in a row agree (the program has caught up with
  // what it was sent), taken into picture; a null image when it never settled.
  QImage Settled(const QString& window, const QString& picture) const {
    QProcess settle;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("DISPLAY", m_display);
    settle.setProcessEnvironment(env);
    settle.start("bash", {XVFB_SH, "settle", picture, window});
    if (!settle.waitForFinished(120000) || settle.exitStatus() != QProcess::NormalExit || settle.exitCode() != 0)
      return QImage();
    return QImage(picture).convertToFormat(QImage::Format_RGB32);
  }

 private:
  QProcess m_server;
  QString m_display;
};
