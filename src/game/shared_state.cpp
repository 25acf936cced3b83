// shared_state.cpp: the centring that every window's load handler performs.
#include "game/shared_state.h"

#include "toolkit/runtime.h"

void centrer(tk::Form& form) {
    tk::Runtime& rt = form.runtime();
    form.setTop(rt.screen().height / 2 - form.height() / 2);
    form.setLeft(rt.screen().width / 2 - form.width() / 2);
}
