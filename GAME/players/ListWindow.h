#pragma once
#include <cstddef>
#include <cstdint>

class ZBUTTONMAP4;
class ZVSLIDER_E;

// The frame step of the score board and the leader board: OK or Enter closes (CANCELLED,
// with the press sound); otherwise the slider scrolls a list longer than the window shows
// (NO_ANSWER).
int UpdateListWindow(ZBUTTONMAP4& okButton, ZVSLIDER_E& slider, size_t rowCount, size_t visibleRows,
                     int32_t& firstRow);
