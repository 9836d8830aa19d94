// lab/app/speed_box.h: the playback bar's choice of speed.
#pragma once

#include <QComboBox>
#include <iterator>

#include "player.h"

namespace lab {

// One entry per speed of Player::kSpeeds and a last one for instant (no motion), standing at
// the player's speed when made. Its entries' words are set from the window's speed actions.
class SpeedBox : public QComboBox {
    Q_OBJECT
public:
    static constexpr int kInstant = int(std::size(Player::kSpeeds));  // the last entry: no motion

    SpeedBox(Player *player, QWidget *parent = nullptr);

    // The player set to the entry at index, and the box shown at it.
    void choose(int index);
    // Its words in the lab's language now.
    void retranslate();

private:
    Player *player_;
};

}  // namespace lab
