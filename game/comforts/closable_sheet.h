#pragma once
// ClosableSheet: a sheet of the reader's comforts that its × or a tap beside it closes
// (the backlog, the ending gallery).  The template sets the two buttons; Close destroys
// the sheet's node.
#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/core/signal.h"

namespace lantern {

class Button;

class ClosableSheet : public Component {
public:
    // ---- Configuration (the template sets these)
    Ref<Button> closeButton;
    Ref<Button> backgroundButton;

    void Close();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Connection close_, background_;
};

}  // namespace lantern
