// lab/app/lab_settings.cpp: what Veltrom Lab remembers between runs.
#include "lab_settings.h"

#include <QSettings>
#include <initializer_list>
#include <utility>

namespace lab {
namespace {

// Keeps the settings in members and mirrors them in QSettings. The constructor reads every value
// once; from then on the getters answer from the members, and each setter changes its members and
// passes the same values to Write(). These names are used by both sides, so a changed name makes
// values already stored read as missing. QSettings finds its file by the application's
// organization and name, which must be set before a LabSettings is made.
const QString kLanguage = QStringLiteral("language");
const QString kSpeed = QStringLiteral("playback/speed");
const QString kInstant = QStringLiteral("playback/instant");
const QString kShowHeight = QStringLiteral("view/showHeight");
const QString kShowBalance = QStringLiteral("view/showBalance");
const QString kBalance = QStringLiteral("view/balance");
const QString kLeafHeight = QStringLiteral("view/leafHeight");
const QString kRightMinusLeft = QStringLiteral("right-left");
const QString kLeftMinusRight = QStringLiteral("left-right");
const QString kRecent = QStringLiteral("recentLessons");
const QString kRandomLow = QStringLiteral("random/low");
const QString kRandomHigh = QStringLiteral("random/high");
const QString kGeometry = QStringLiteral("window/geometry");
const QString kState = QStringLiteral("window/state");

// Opens a QSettings for this call alone; Qt stores what was set after it goes out of scope. Values
// that belong together are passed in one call.
void Write(std::initializer_list<std::pair<QString, QVariant>> values) {
    QSettings settings;
    for (const auto &[key, value] : values) settings.setValue(key, value);
}

}  // namespace

LabSettings::LabSettings() {
    const QSettings settings;
    language_ = settings.value(kLanguage, QStringLiteral("system")).toString();
    // Anything but the two known codes, such as a stored "fr", falls back to following the system.
    if (language_ != QLatin1String("en") && language_ != QLatin1String("zh")) language_ = QStringLiteral("system");
    speed_ = settings.value(kSpeed, 1.0).toDouble();
    instant_ = settings.value(kInstant, false).toBool();
    showHeight_ = settings.value(kShowHeight, false).toBool();
    showBalance_ = settings.value(kShowBalance, true).toBool();
    // A missing or unknown text leaves the balance as Conventions makes it.
    if (settings.value(kBalance).toString() == kRightMinusLeft)
        conventions_.balance = Conventions::Balance::RightMinusLeft;
    // Only 0 has an effect: a stored 5 leaves the default leaf height.
    if (settings.value(kLeafHeight, 1).toInt() == 0) conventions_.leafHeight = 0;
    recent_ = settings.value(kRecent).toStringList();
    KeyRange range;
    range.low = settings.value(kRandomLow, range.low).toInt();
    range.high = settings.value(kRandomHigh, range.high).toInt();
    // The two ends are taken as a pair or not at all: a stored low of 50 with a high of 10 leaves
    // range_ at its defaults. An end missing from the file has already taken its own default
    // above.
    if (range.low <= range.high) range_ = range;
    geometry_ = settings.value(kGeometry).toByteArray();
    state_ = settings.value(kState).toByteArray();
}

void LabSettings::setLanguage(const QString &choice) {
    language_ = choice;
    Write({{kLanguage, choice}});
}

void LabSettings::setPlayback(double speed, bool instant) {
    speed_ = speed;
    instant_ = instant;
    Write({{kSpeed, speed}, {kInstant, instant}});
}

void LabSettings::setLabels(bool showHeight, bool showBalance) {
    showHeight_ = showHeight;
    showBalance_ = showBalance;
    Write({{kShowHeight, showHeight}, {kShowBalance, showBalance}});
}

void LabSettings::setConventions(const Conventions &conventions) {
    conventions_ = conventions;
    const bool rightLeft = conventions.balance == Conventions::Balance::RightMinusLeft;
    // Written in just the forms the constructor looks for: one of two texts, and 0 or 1.
    Write({{kBalance, rightLeft ? kRightMinusLeft : kLeftMinusRight}, {kLeafHeight, conventions.leafHeight == 0 ? 0 : 1}});
}

void LabSettings::setRecentLessons(const QStringList &paths) {
    recent_ = paths;
    Write({{kRecent, paths}});
}

void LabSettings::setRandomRange(KeyRange range) {
    range_ = range;
    Write({{kRandomLow, range.low}, {kRandomHigh, range.high}});
}

void LabSettings::setWindow(const QByteArray &geometry, const QByteArray &state) {
    geometry_ = geometry;
    state_ = state;
    Write({{kGeometry, geometry}, {kState, state}});
}

}  // namespace lab
