// What the lab remembers: each value back as it was set, under the settings file's own keys,
// out-of-range values read as their defaults, and the window's geometry and dock restored.
#include <gtest/gtest.h>

#include <QDockWidget>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

#include "lab/app/lab_settings.h"
#include "lab/app/main_window.h"

namespace {

using lab::LabSettings;

// The settings of a folder of the test's own, for as long as it lives.
class FreshSettings : public ::testing::Test {
protected:
    // QSettings::setPath affects only QSettings objects created after the call, so the folder has
    // to be set here, before a test body builds its first LabSettings or MainWindow. If the folder
    // can't be made, the ASSERT makes gtest skip the body, and no test writes to the user's own
    // settings.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    // The path is process-wide and outlives the fixture, while dir removes its folder when the
    // fixture is destroyed. Without this step later tests would be left pointing at a deleted
    // folder.
    void TearDown() override {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                           QString::fromLocal8Bit(qgetenv("XDG_CONFIG_HOME")));
    }
    QTemporaryDir dir;
};

TEST_F(FreshSettings, NothingRememberedReadsAsTheDefaults) {
    const LabSettings settings;
    EXPECT_EQ(QStringLiteral("system"), settings.language());
    EXPECT_EQ(1.0, settings.speed());
    EXPECT_FALSE(settings.instant());
    EXPECT_FALSE(settings.showHeight());
    EXPECT_TRUE(settings.showBalance());
    EXPECT_TRUE(settings.recentLessons().isEmpty());
    EXPECT_EQ(1, settings.randomRange().low);
    EXPECT_EQ(99, settings.randomRange().high);
    EXPECT_TRUE(settings.geometry().isEmpty());
    EXPECT_TRUE(settings.windowState().isEmpty());
}

TEST_F(FreshSettings, EveryValueComesBackFromTheFileUnderItsKey) {
    {
        // The writer's life ends with this block, so the values below are read through a second
        // object and can't come from members of the first.
        LabSettings settings;
        // Each value set here differs from the default the test above expects (showHeight true
        // against false, low -5000 against 1), so a setter that stored nothing would fail.
        settings.setLanguage(QStringLiteral("zh"));
        settings.setPlayback(0.25, true);
        settings.setLabels(true, false);
        settings.setRecentLessons({QStringLiteral("/t/b.lesson"), QStringLiteral("/t/a.lesson")});
        settings.setRandomRange({-5000, 70000});
        // The length is given because of the zero byte inside: 8 + 1 + 5 = 14. Without it the
        // array would end at "geometry", and a store that cuts at a zero would go unnoticed.
        settings.setWindow(QByteArray("geometry\0bytes", 14), QByteArray("state"));
    }
    const LabSettings again;
    EXPECT_EQ(QStringLiteral("zh"), again.language());
    EXPECT_EQ(0.25, again.speed());
    EXPECT_TRUE(again.instant());
    EXPECT_TRUE(again.showHeight());
    EXPECT_FALSE(again.showBalance());
    EXPECT_EQ(QStringList({QStringLiteral("/t/b.lesson"), QStringLiteral("/t/a.lesson")}), again.recentLessons());
    EXPECT_EQ(-5000, again.randomRange().low);
    EXPECT_EQ(70000, again.randomRange().high);
    EXPECT_EQ(QByteArray("geometry\0bytes", 14), again.geometry());
    EXPECT_EQ(QByteArray("state"), again.windowState());

    // The keys a saved settings file already has, so that a user's settings still apply.
    const QSettings file;
    // Read by key, past LabSettings: a key renamed in both its setter and its getter would still
    // pass the checks above, but fails here.
    EXPECT_EQ(QStringLiteral("zh"), file.value(QStringLiteral("language")).toString());
    EXPECT_EQ(0.25, file.value(QStringLiteral("playback/speed")).toDouble());
    EXPECT_TRUE(file.value(QStringLiteral("playback/instant")).toBool());
    EXPECT_TRUE(file.value(QStringLiteral("view/showHeight")).toBool());
    EXPECT_FALSE(file.value(QStringLiteral("view/showBalance")).toBool());
    EXPECT_EQ(again.recentLessons(), file.value(QStringLiteral("recentLessons")).toStringList());
    EXPECT_EQ(-5000, file.value(QStringLiteral("random/low")).toInt());
    EXPECT_EQ(70000, file.value(QStringLiteral("random/high")).toInt());
    EXPECT_EQ(again.geometry(), file.value(QStringLiteral("window/geometry")).toByteArray());
    EXPECT_EQ(again.windowState(), file.value(QStringLiteral("window/state")).toByteArray());
}

TEST_F(FreshSettings, ValuesOutOfRangeReadAsTheirDefaults) {
    const struct {
        const char *key;
        QVariant value;
    } rows[] = {
        {"language", QStringLiteral("fr")},
        {"random/low", 50},  // above the high end below
        {"random/high", 10},
    };
    {
        QSettings file;
        for (const auto &row : rows) file.setValue(QString::fromLatin1(row.key), row.value);
    }
    const LabSettings settings;
    EXPECT_EQ(QStringLiteral("system"), settings.language());
    // Either end alone would fit the default range of 1 to 99; only the pair is wrong, as 50 > 10.
    // Both ends fall back together: replacing just one would give 50 to 99 or 1 to 10.
    EXPECT_EQ(1, settings.randomRange().low);
    EXPECT_EQ(99, settings.randomRange().high);
}

TEST_F(FreshSettings, TheWindowComesBackWithItsSizeAndItsDockAsTheyWereLeft) {
    auto window = std::make_unique<lab::MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    window->resize(712, 503);  // inside the offscreen screen (800x600), frame and all
    auto *dock = window->findChild<QDockWidget *>(QStringLiteral("historyDock"));
    ASSERT_NE(nullptr, dock);
    ASSERT_TRUE(dock->isVisible());
    window->action(lab::ActionId::History)->trigger();
    EXPECT_FALSE(dock->isVisible());
    // Lets the pending resize and layout events run, so that the window closes in its final shape.
    QCoreApplication::processEvents();
    window->close();
    window.reset();

    window = std::make_unique<lab::MainWindow>();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    EXPECT_EQ(QSize(712, 503), window->size());
    // Looked up again, since the earlier pointer went with the first window.
    dock = window->findChild<QDockWidget *>(QStringLiteral("historyDock"));
    ASSERT_NE(nullptr, dock);
    // A dock in a hidden window is not visible either, so this means something only because the
    // window is shown and exposed by now.
    EXPECT_FALSE(dock->isVisible());
    EXPECT_FALSE(window->action(lab::ActionId::History)->isChecked());
}

}  // namespace
