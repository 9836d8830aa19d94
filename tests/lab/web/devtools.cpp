// tests/lab/web/devtools.cpp: the DevTools protocol over a pipe, with every wait bounded.
#include "devtools.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace lab::web {

namespace {

constexpr int kCallMs = 20000;  // the longest any one answer may take

bool Executable(const std::string &path) { return !path.empty() && ::access(path.c_str(), X_OK) == 0; }

// Looks through PATH in order as a shell does and gives the first hit as a full path, because
// execv in the constructor searches nothing itself.
std::string OnPath(const char *name) {
    const char *path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t at = 0;
    // The bound is <= so that an empty last entry counts too: for "/usr/bin:" the colon is at 8,
    // at becomes 9, which is the length, and the empty entry is still looked up.
    while (at <= dirs.size()) {
        const size_t end = dirs.find(':', at);
        const std::string dir = dirs.substr(at, end == std::string::npos ? std::string::npos : end - at);
        // An empty entry in PATH means the current directory.
        const std::string full = (dir.empty() ? std::string(".") : dir) + "/" + name;
        if (Executable(full)) return full;
        if (end == std::string::npos) break;
        at = end + 1;
    }
    return {};
}

// The steady clock does not jump when the system's time is set, so the deadlines made from it
// hold.
long long NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

}  // namespace

std::string FindChromium() {
    // A browser named in the environment is final: when it cannot be executed the answer is empty,
    // and PATH is not tried in its place.
    if (const char *given = std::getenv("VELTROM_CHROMIUM"); given && *given) return Executable(given) ? given : "";
    for (const char *name : {"chromium", "chromium-browser"})
        if (std::string found = OnPath(name); !found.empty()) return found;
    return {};
}

// Goes through profile, pipes, process, page and session in that order, each needing the one
// before. A failure sets error_ and returns without throwing, so the destructor still runs and
// cleans up what was made until then.
Browser::Browser(const std::string &chromium, int width, int height) {
    // A writable array, since mkdtemp puts the name it chose over the X's.
    char profile[] = "/tmp/veltrom-web-XXXXXX";
    if (!::mkdtemp(profile)) {
        error_ = std::string("mkdtemp: ") + std::strerror(errno);
        return;
    }
    profile_ = profile;
    int in[2], out[2];
    // Close-on-exec keeps these descriptors out of the browser, and out of a second browser
    // started meanwhile. A stray copy of the writing end would keep the browser from seeing the
    // pipe close, which is how the destructor ends it.
    if (::pipe2(in, O_CLOEXEC) != 0 || ::pipe2(out, O_CLOEXEC) != 0) {
        error_ = std::string("pipe: ") + std::strerror(errno);
        return;
    }
    std::vector<std::string> args = {chromium, "--headless", "--remote-debugging-pipe", "--disable-gpu",
                                     "--disable-quic", "--no-first-run", "--disable-background-networking",
                                     "--disable-component-update", "--disable-sync", "--disable-extensions",
                                     "--hide-scrollbars", "--mute-audio",
                                     "--user-data-dir=" + profile_,
                                     "--window-size=" + std::to_string(width) + "," + std::to_string(height)};
    // Chromium refuses to start as root with its sandbox on; users are not root.
    if (::geteuid() == 0) args.push_back("--no-sandbox");
    // An empty page to start with, so that there is a page target to find and attach to below.
    args.push_back("about:blank");
    std::vector<char *> argv;  // made before the fork: the child only calls what is safe after one
    // The pointers lead into the strings of args, which must not be changed or go away before
    // execv.
    for (std::string &a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_ = ::fork();
    if (pid_ == 0) {
        // Out of the way of 3 and 4 first, so that neither end lands on the other's place;
        // dup2 onto another number leaves the copy open across exec.
        const int reads = ::fcntl(in[0], F_DUPFD_CLOEXEC, 10), writes = ::fcntl(out[1], F_DUPFD_CLOEXEC, 10);
        ::dup2(reads, 3);
        ::dup2(writes, 4);
        // The browser's own messages would otherwise mix with the test's output.
        const int null = ::open("/dev/null", O_RDWR);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    // Kept before the fork is checked, so that the destructor closes both ends even when there is
    // no child.
    toBrowser_ = in[1];
    fromBrowser_ = out[0];
    if (pid_ < 0) {
        error_ = std::string("fork: ") + std::strerror(errno);
        return;
    }
    // session_ is still empty here, so this command and the attaching below go to the browser as a
    // whole. Once session_ is set, call() addresses the page.
    const QJsonObject targets = call(QStringLiteral("Target.getTargets"));
    QString page;
    for (const QJsonValue &t : targets.value(QStringLiteral("targetInfos")).toArray())
        if (t[QStringLiteral("type")].toString() == QLatin1String("page")) page = t[QStringLiteral("targetId")].toString();
    if (page.isEmpty()) {
        if (error_.empty()) error_ = "the browser has no page";
        return;
    }
    // With flatten the page's messages travel on this same pipe, marked by a sessionId, instead of
    // being wrapped in messages of the browser's.
    const QJsonObject attached = call(QStringLiteral("Target.attachToTarget"),
                                      {{QStringLiteral("targetId"), page}, {QStringLiteral("flatten"), true}});
    session_ = attached.value(QStringLiteral("sessionId")).toString();
    if (session_.isEmpty()) {
        if (error_.empty()) error_ = "could not attach to the page";
        return;
    }
    // Events come only from domains that are enabled: open() needs the Page domain for its load
    // event, and the list of requests needs Network. The results are not looked at, but a failure
    // sets error_ and so makes ok() false.
    for (const char *domain : {"Page.enable", "Network.enable", "Runtime.enable"}) call(QString::fromLatin1(domain));
    // Sets the page's own size at one device pixel for one CSS pixel. Below 600 the page is
    // treated as a mobile one: 390 is, 1280 is not.
    call(QStringLiteral("Emulation.setDeviceMetricsOverride"),
         {{QStringLiteral("width"), width}, {QStringLiteral("height"), height},
          {QStringLiteral("deviceScaleFactor"), 1}, {QStringLiteral("mobile"), width < 600}});
}

Browser::~Browser() {
    // The pipe closed, the browser ends by itself; a signal only when it does not.
    if (toBrowser_ >= 0) ::close(toBrowser_);
    if (fromBrowser_ >= 0) ::close(fromBrowser_);
    if (pid_ > 0) {
        int status = 0;
        // Asks every 20 ms for up to ms whether the child has ended. A result other than 0 means
        // that it was reaped or that there is no such child; both leave nothing to wait for.
        auto ended = [&](int ms) {
            for (const long long until = NowMs() + ms; NowMs() < until; ::usleep(20000))
                if (::waitpid(pid_, &status, WNOHANG) != 0) return true;
            return false;
        };
        // The browser gets 3 s to end by itself and 2 s more after SIGTERM. After SIGKILL the wait
        // can block, since that signal cannot be ignored, and it reaps the child.
        if (!ended(3000)) {
            ::kill(pid_, SIGTERM);
            if (!ended(2000)) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
            }
        }
    }
    // Its helpers may write into the profile for a moment after it ended.
    for (int tries = 0; !profile_.empty() && tries < 5; ++tries) {
        // The forms with an error code do not report a failed removal by throwing, which in a
        // destructor would end the whole test program.
        std::error_code failed;
        std::filesystem::remove_all(profile_, failed);
        if (!failed && !std::filesystem::exists(profile_, failed)) break;
        ::usleep(100000);
    }
}

// Writes one message and its closing NUL. JSON writes control characters inside strings as
// escapes, so a NUL byte can only be the end of a message.
bool Browser::send(const QJsonObject &message) {
    QByteArray bytes = QJsonDocument(message).toJson(QJsonDocument::Compact);
    bytes.append('\0');
    qsizetype at = 0;
    while (at < bytes.size()) {
        // A pipe may take fewer bytes than offered, so at moves on by what was taken and the rest
        // is offered again.
        const ssize_t n = ::write(toBrowser_, bytes.constData() + at, size_t(bytes.size() - at));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error_ = std::string("write to the browser: ") + std::strerror(errno);
            return false;
        }
        at += n;
    }
    return true;
}

// Takes one message off the stream. A read may bring half a message or several at once, so the
// surplus waits in pending_ for the next call.
QJsonObject Browser::receive(int timeoutMs) {
    const long long until = NowMs() + timeoutMs;
    for (;;) {
        // Looked at before the time, so that a message already here is handed out even with a
        // timeout of 0.
        const size_t end = pending_.find('\0');
        if (end != std::string::npos) {
            const QByteArray text = QByteArray::fromStdString(pending_.substr(0, end));
            pending_.erase(0, end + 1);
            return QJsonDocument::fromJson(text).object();
        }
        const long long left = until - NowMs();
        if (left <= 0) return {};
        pollfd p{fromBrowser_, POLLIN, 0};
        // A timeout or an interrupted wait goes round again, and the check of the time left
        // decides whether to give up.
        if (::poll(&p, 1, int(left)) <= 0) continue;
        char buffer[65536];
        const ssize_t n = ::read(fromBrowser_, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes mean that the browser closed its end. The caller gets {} as it does for a
        // timeout.
        if (n <= 0) return {};
        pending_.append(buffer, size_t(n));
    }
}

// Sends a command and reads on until the answer with the same id comes. An empty object can also
// be a good answer, as some commands return nothing, so error_ is what tells a failure.
QJsonObject Browser::call(const QString &method, const QJsonObject &params) {
    if (pid_ <= 0 || toBrowser_ < 0) return {};
    const int id = nextId_++;
    QJsonObject message{{QStringLiteral("id"), id}, {QStringLiteral("method"), method}, {QStringLiteral("params"), params}};
    if (!session_.isEmpty()) message.insert(QStringLiteral("sessionId"), session_);
    if (!send(message)) return {};
    const long long until = NowMs() + kCallMs;
    while (NowMs() < until) {
        const QJsonObject m = receive(int(until - NowMs()));
        if (m.isEmpty()) break;
        // A message with a method is an event, not an answer. It is kept in order of arrival for
        // open() and events(), since it will not come again.
        if (m.contains(QStringLiteral("method"))) {
            events_.push_back(m);
            continue;
        }
        // An answer to an earlier call that had stopped waiting is passed over.
        if (m.value(QStringLiteral("id")).toInt() != id) continue;
        if (m.contains(QStringLiteral("error"))) {
            error_ = method.toStdString() + ": " +
                     QJsonDocument(m.value(QStringLiteral("error")).toObject()).toJson(QJsonDocument::Compact).toStdString();
            return {};
        }
        return m.value(QStringLiteral("result")).toObject();
    }
    error_ = method.toStdString() + ": no answer";
    return {};
}

bool Browser::open(const QString &url) {
    // Taken before the command: the load event may arrive while call() waits for its answer and is
    // then already in events_. Starting here finds it and leaves out the load events of earlier
    // pages.
    const size_t seen = events_.size();
    call(QStringLiteral("Page.navigate"), {{QStringLiteral("url"), url}});
    const long long until = NowMs() + kCallMs;
    for (size_t i = seen;; ++i) {
        // The events already kept are used up first; the pipe is read only when i has reached the
        // end of the list.
        while (i >= events_.size()) {
            // The time left is held at 0 or more, for the deadline may have passed during call().
            const QJsonObject m = receive(int(std::max(0LL, until - NowMs())));
            if (m.isEmpty()) {
                error_ = "no load event for " + url.toStdString();
                return false;
            }
            if (m.contains(QStringLiteral("method"))) events_.push_back(m);
        }
        if (events_[i].value(QStringLiteral("method")).toString() == QLatin1String("Page.loadEventFired")) return true;
    }
}

// The value sits two levels down, under result and then value. It is asked for by value because
// the default for an object is a handle into the page, not its contents.
QJsonValue Browser::eval(const QString &expression) {
    const QJsonObject r = call(QStringLiteral("Runtime.evaluate"), {{QStringLiteral("expression"), expression},
                                                                    {QStringLiteral("returnByValue"), true},
                                                                    {QStringLiteral("awaitPromise"), true}});
    return r.value(QStringLiteral("result")).toObject().value(QStringLiteral("value"));
}

void Browser::press(const QString &key, int windowsCode) {
    // call() waits for the browser's answer, so the key is down before it goes up, and both are
    // handled when press() returns.
    for (const char *type : {"keyDown", "keyUp"})
        call(QStringLiteral("Input.dispatchKeyEvent"),
             {{QStringLiteral("type"), QLatin1String(type)}, {QStringLiteral("key"), key},
              {QStringLiteral("code"), key}, {QStringLiteral("windowsVirtualKeyCode"), windowsCode}});
}

void Browser::touch(double x, double y, double toX, double toY) {
    auto point = [](double px, double py) {
        return QJsonArray{QJsonObject{{QStringLiteral("x"), px}, {QStringLiteral("y"), py}}};
    };
    call(QStringLiteral("Input.dispatchTouchEvent"),
         {{QStringLiteral("type"), QStringLiteral("touchStart")}, {QStringLiteral("touchPoints"), point(x, y)}});
    // Four even moves, the last one exactly on the end: from x 275 to 115 they are 235, 195, 155
    // and 115. With equal ends the finger stays in place, which makes a tap.
    for (int i = 1; i <= 4; ++i)
        call(QStringLiteral("Input.dispatchTouchEvent"),
             {{QStringLiteral("type"), QStringLiteral("touchMove")},
              {QStringLiteral("touchPoints"), point(x + (toX - x) * i / 4, y + (toY - y) * i / 4)}});
    call(QStringLiteral("Input.dispatchTouchEvent"),
         {{QStringLiteral("type"), QStringLiteral("touchEnd")}, {QStringLiteral("touchPoints"), QJsonArray()}});
}

// A failed call gives {}, which ends here as an empty array.
QByteArray Browser::screenshot() {
    const QJsonObject r = call(QStringLiteral("Page.captureScreenshot"), {{QStringLiteral("format"), QStringLiteral("png")}});
    return QByteArray::fromBase64(r.value(QStringLiteral("data")).toString().toLatin1());
}

}  // namespace lab::web
