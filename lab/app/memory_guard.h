// lab/app/memory_guard.h: what the window does when memory runs out.
#pragma once

#include <QCoreApplication>
#include <functional>

class QStatusBar;

namespace lab {

class CaptionLine;

// Memory ran out in the session (std::bad_alloc): the caption line and the status bar say so,
// with what was left undone; the window carries on with what the session holds.
class MemoryGuard {
    Q_DECLARE_TR_FUNCTIONS(lab::MemoryGuard)
public:
    MemoryGuard(CaptionLine *caption, QStatusBar *status) : caption_(caption), status_(status) {}

    // Says that memory ran out, and what of the work was not done (when `what` is not empty).
    void report(const QString &what);
    // Runs work, which asks the session for trees, steps or operations; true when it was done,
    // false when memory ran out on the way, which is said as above unless `what` is null.
    bool run(const std::function<void()> &work, const QString &what);

private:
    CaptionLine *caption_;
    QStatusBar *status_;
};

}  // namespace lab
