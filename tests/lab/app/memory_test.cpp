// The window when memory runs out inside the session: what was carried out joins the history,
// the caption line says what was not, and the window goes on working. Memory "runs out" for
// every allocation of a mebibyte or more while a test asks it to: in the path tested, only the
// session's history makes blocks that large (Qt's own large blocks come from malloc).
#include <gtest/gtest.h>

#include <QAction>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

#include "lab/app/caption_line.h"
#include "lab/app/main_window.h"

namespace {

std::atomic<bool> g_large_blocks_fail{false};
constexpr std::size_t kLarge = std::size_t{1} << 20;

void *Allocate(std::size_t size) {
    if (g_large_blocks_fail.load(std::memory_order_relaxed) && size >= kLarge) throw std::bad_alloc();
    if (void *p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}

// Large blocks fail while one lives.
struct LargeBlocksFail {
    LargeBlocksFail() { g_large_blocks_fail = true; }
    ~LargeBlocksFail() { g_large_blocks_fail = false; }
};

}  // namespace

// Every form, so that all of the program's blocks come from malloc and go back to free (a
// sanitizer build checks that the two ends of each block match).
void *operator new(std::size_t size) { return Allocate(size); }
void *operator new[](std::size_t size) { return Allocate(size); }
void *operator new(std::size_t size, const std::nothrow_t &) noexcept {
    try {
        return Allocate(size);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, const std::nothrow_t &tag) noexcept { return operator new(size, tag); }
void *operator new(std::size_t size, std::align_val_t align) {
    if (g_large_blocks_fail.load(std::memory_order_relaxed) && size >= kLarge) throw std::bad_alloc();
    void *p = nullptr;
    if (posix_memalign(&p, std::max(sizeof(void *), static_cast<std::size_t>(align)), size == 0 ? 1 : size) != 0)
        throw std::bad_alloc();
    return p;
}
void *operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void *operator new(std::size_t size, std::align_val_t align, const std::nothrow_t &) noexcept {
    try {
        return operator new(size, align);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}
void *operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t &tag) noexcept {
    return operator new(size, align, tag);
}
void operator delete(void *p) noexcept { std::free(p); }
void operator delete[](void *p) noexcept { std::free(p); }
void operator delete(void *p, std::size_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t) noexcept { std::free(p); }
void operator delete(void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void *p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }
void operator delete[](void *p, std::align_val_t, const std::nothrow_t &) noexcept { std::free(p); }

namespace {

TEST(WindowMemoryTest, RunningOutOfMemoryKeepsWhatWasDoneAndSaysWhatWasNot) {
    lab::MainWindow window;
    window.setLanguageChoice(QStringLiteral("en"));
    window.action(lab::ActionId::Speed6)->trigger();  // instant
    window.resize(800, 600);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    // 10^5 insertions: the history's entries outgrow a mebibyte long before the last one.
    std::vector<lab::Command> commands;
    for (int32_t key = 1; key <= 100000; key++) commands.push_back(lab::Command{lab::CommandKind::Insert, key});
    {
        LargeBlocksFail fail;
        window.runCommands(commands);
    }
    const size_t done = window.session().position();
    EXPECT_GT(done, 0u);
    EXPECT_LT(done, commands.size());
    EXPECT_EQ(done, window.session().size()) << "every operation carried out is an entry of the history";
    EXPECT_EQ(int(done), window.session().tree().size());
    EXPECT_TRUE(window.captionLine()->caption().startsWith(QStringLiteral("Not enough memory: ")))
        << window.captionLine()->caption().toStdString();
    EXPECT_TRUE(window.captionLine()->caption().contains(QStringLiteral("of the 100000 operations")));

    // The window carries on: undo, and a key more.
    window.action(lab::ActionId::Undo)->trigger();
    EXPECT_EQ(int(done) - 1, window.session().tree().size());
    window.runCommands({lab::Command{lab::CommandKind::Insert, -5}});
    EXPECT_EQ(int(done), window.session().tree().size());
    EXPECT_FALSE(window.captionLine()->caption().startsWith(QStringLiteral("Not enough memory")));
}

}  // namespace
