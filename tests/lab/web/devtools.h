// tests/lab/web/devtools.h: a headless Chromium driven through its DevTools protocol over
// --remote-debugging-pipe (NUL-terminated JSON messages on the browser's fds 3 and 4).
#pragma once

#include <QJsonObject>
#include <QString>
#include <sys/types.h>
#include <string>
#include <vector>

namespace lab::web {

// The browser to run: $VELTROM_CHROMIUM, else chromium or chromium-browser on PATH; empty
// when there is none.
std::string FindChromium();

class Browser {
public:
    // A new browser with a profile of its own and a page of width x height CSS pixels.
    // ok() is false, with error() saying why, when it did not start or answer.
    Browser(const std::string &chromium, int width, int height);
    ~Browser();
    Browser(const Browser &) = delete;
    Browser &operator=(const Browser &) = delete;

    bool ok() const { return error_.empty(); }
    const std::string &error() const { return error_; }

    // A command to the page, its result; {} with error() set on a failure or a timeout.
    QJsonObject call(const QString &method, const QJsonObject &params = {});
    // Opens url and waits for its load event.
    bool open(const QString &url);
    // The value of a JavaScript expression (awaited when a promise), as JSON.
    QJsonValue eval(const QString &expression);
    // A key pressed and released: key "ArrowRight", code "ArrowRight", the Windows key code 39.
    void press(const QString &key, int windowsCode);
    // A finger on the page from (x, y) to (toX, toY) in CSS pixels, lifted there.
    void touch(double x, double y, double toX, double toY);
    // The events received so far.
    const std::vector<QJsonObject> &events() const { return events_; }
    // The page as a PNG.
    QByteArray screenshot();

private:
    bool send(const QJsonObject &message);
    // The next message, or {} after timeoutMs.
    QJsonObject receive(int timeoutMs);

    pid_t pid_ = -1;
    int toBrowser_ = -1, fromBrowser_ = -1;
    std::string profile_, error_, pending_;
    QString session_;
    int nextId_ = 1;
    std::vector<QJsonObject> events_;
};

}  // namespace lab::web
