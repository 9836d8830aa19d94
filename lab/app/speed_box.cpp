// lab/app/speed_box.cpp: the playback bar's choice of speed.
#include "speed_box.h"

#include <QAbstractItemView>

namespace lab {

SpeedBox::SpeedBox(Player *player, QWidget *parent) : QComboBox(parent), player_(player) {
    setObjectName(QStringLiteral("speedBox"));
    // Sized again when the language changes, not only for the words it was first shown with.
    setSizeAdjustPolicy(QComboBox::AdjustToContents);
    for (int i = 0; i <= kInstant; i++) addItem(QString());
    int index = 2;
    for (int i = 0; i < kInstant; i++)
        if (Player::kSpeeds[i] == player_->speed()) index = i;
    if (player_->instant()) index = kInstant;
    setCurrentIndex(index);
}

void SpeedBox::choose(int index) {
    player_->setInstant(index >= kInstant);
    if (index < kInstant) player_->setSpeed(Player::kSpeeds[index]);
    setCurrentIndex(index);
}

void SpeedBox::retranslate() {
    setToolTip(tr("Playback speed, 0.25× to 4×, or instant (no motion)"));
    setAccessibleName(tr("Playback speed"));
    view()->setAccessibleName(tr("Playback speed"));
}

}  // namespace lab
