// lab/model/conventions.h: how the pictures write a node's balance and height.
//
// Textbooks differ: many write the balance factor as height(right) −
// height(left), and many give a leaf height 0. The library keeps its own rule
// (balance = height(left) − height(right), a leaf of height 1) whatever the
// choice; only the numbers shown follow it.
#pragma once

#include <cstdint>

namespace lab {

struct Conventions {
    enum class Balance : uint8_t { LeftMinusRight, RightMinusLeft };
    Balance balance = Balance::LeftMinusRight;
    int32_t leafHeight = 1;  // 1 or 0

    // The library's balance (left minus right) as the course writes it.
    int32_t balanceShown(int32_t leftMinusRight) const {
        return balance == Balance::LeftMinusRight ? leftMinusRight : -leftMinusRight;
    }
    // The library's height (a leaf is 1) as the course writes it.
    int32_t heightShown(int32_t height) const { return height - (leafHeight == 0 ? 1 : 0); }

    bool operator==(const Conventions &o) const { return balance == o.balance && leafHeight == o.leafHeight; }
    bool operator!=(const Conventions &o) const { return !(*this == o); }
};

}  // namespace lab
