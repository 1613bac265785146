#pragma once
// The box that hosts a player in a form (the Flash player, the PDF reader): its
// colour and window border, and the message that takes the player's place when it cannot show.
#include <cstdint>

#include "core/model/Enums.h"

class QFrame;
class QLabel;

namespace ks {

// The box's background colour, and its border: the sunken two-pixel edge for the single window
// border, none otherwise.
void ApplyPlayerBox(QFrame& box, TColor color, std::uint8_t borderStyle);

// The message in place of the player: centred, bold, blue, wrapped, hidden until shown.
void StylePlayerMessage(QLabel& message);

}  // namespace ks
