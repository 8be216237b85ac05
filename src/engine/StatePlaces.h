#pragma once
// What a room that shows the states can tell someone who does not see the
// screen: where each state's piece lies in the view and which state is lit.
// The map room answers; the shell hands it on to assistive technology.
#include <cstdint>

#include "Geometry.h"

class IStatePlaces {
public:
    virtual ~IStatePlaces() = default;
    // The piece of the picture that holds the state, in the work surface's
    // co-ordinates (the view's picture area): partly or wholly outside it
    // when the map is scrolled away.
    virtual TRect StatePlace(uint8_t State) const = 0;
    // The state lit on the map, or -1.
    virtual int32_t LitState() const = 0;
};
