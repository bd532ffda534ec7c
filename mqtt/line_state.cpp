/*
 * Gives each line state its fixed word for the state topic; the last return serves only a value
 * outside the enum.
 */
#include "mqtt/line_state.h"

std::string lineStateName(LineState state) {
    switch (state) {
        case LineState::unknown: return "unknown";
        case LineState::waiting: return "waiting";
        case LineState::countingRings: return "counting-rings";
        case LineState::waitingToDial: return "waiting-to-dial";
        case LineState::dialing: return "dialing";
        case LineState::offLine: return "off-line";
    }
    return "unknown";
}
