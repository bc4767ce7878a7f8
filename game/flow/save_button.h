#pragma once
// SaveButton: a single button that saves the running game to slot 0.  It first loads the
// newest readable slot into memory, so the save keeps that game's name and mode; with no
// readable slot it starts a record named "0" (Classic).  The button is the node's own.
#include "engine/core/component.h"
#include "engine/core/signal.h"

namespace lantern {

class SaveButton : public Component {
public:
    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override { click_.Disconnect(); }

private:
    Connection click_;
};

}  // namespace lantern
