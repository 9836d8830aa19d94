// lab/app/memory_guard.cpp: what the window does when memory runs out.
#include "memory_guard.h"

#include <QStatusBar>
#include <new>

#include "caption_line.h"

namespace lab {

// Turns a failed allocation into a message in the caption and status bar, so the caller gets false
// instead of an exception.
void MemoryGuard::report(const QString &what) {
    const QString text = what.isEmpty() ? tr("Not enough memory.") : tr("Not enough memory: %1").arg(what);
    caption_->setCaption(text);
    status_->showMessage(text);
}

bool MemoryGuard::run(const std::function<void()> &work, const QString &what) {
    try {
        work();
        return true;
    } catch (const std::bad_alloc &) {
        // Null keeps silent; an empty but non-null text still gives the short message. Other
        // exceptions pass through.
        if (!what.isNull()) report(what);
        return false;
    }
}

}  // namespace lab
