// lab/app/lab_settings.h: what Veltrom Lab remembers between runs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "lab/model/conventions.h"
#include "lab/model/keys.h"

namespace lab {

// The user's settings, read from the settings file once, when made, and each written back the
// moment it changes. Values the file holds out of range read as their defaults.
class LabSettings {
public:
    LabSettings();

    // "system", "en" or "zh".
    QString language() const { return language_; }
    void setLanguage(const QString &choice);

    // Playback: the speed (a factor, 1 = normal) and whether steps show without motion.
    double speed() const { return speed_; }
    bool instant() const { return instant_; }
    void setPlayback(double speed, bool instant);

    // The labels written beside each node.
    bool showHeight() const { return showHeight_; }
    bool showBalance() const { return showBalance_; }
    void setLabels(bool showHeight, bool showBalance);

    // How the labels, captions and the legend write the balance and a leaf's height.
    Conventions conventions() const { return conventions_; }
    void setConventions(const Conventions &conventions);

    // The lessons opened or saved last, newest first, absolute paths.
    QStringList recentLessons() const { return recent_; }
    void setRecentLessons(const QStringList &paths);

    // The range the window's random keys and random trees are drawn from.
    KeyRange randomRange() const { return range_; }
    void setRandomRange(KeyRange range);

    // The window's geometry and the place of its bars and dock (QMainWindow's own forms);
    // empty when none was remembered.
    QByteArray geometry() const { return geometry_; }
    QByteArray windowState() const { return state_; }
    void setWindow(const QByteArray &geometry, const QByteArray &state);

private:
    QString language_;
    double speed_;
    bool instant_;
    bool showHeight_;
    bool showBalance_;
    Conventions conventions_;
    QStringList recent_;
    KeyRange range_;
    QByteArray geometry_;
    QByteArray state_;
};

}  // namespace lab
