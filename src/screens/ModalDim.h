#pragma once
// The shade under an open card: covers the whole view, whatever the window's shape, with a darkened
// picture and a widget touch area, so what is behind the card looks inactive and no tap reaches it.
// Sits on a child of the card, drawn before the card's own pictures.

#include "platform/Behaviour.h"

namespace qf {

class ModalDim : public Behaviour {
public:
    void OnEnabled() override;
    void OnLateFrame() override;

private:
    void CoverView();
};

} // namespace qf
