// control_views.h: the widget that stands for each kind of control, drawn from the control's
// values.
#pragma once

#include "qt/scale.h"
#include "toolkit/control.h"

#include <QPoint>
#include <QWidget>

#include <functional>

namespace qtui {

// The classic 3D face: the colour of frames, buttons and windows that set none of their own.
inline constexpr tk::Rgb kButtonFace = tk::kFaceColour;

// A control's widget. It keeps copies of what it shows and never points into the game's
// windows, so it stays harmless in the moments between its window's unload and its deletion.
class ControlView {
  public:
    virtual ~ControlView() = default;
    virtual QWidget* widget() = 0;
    // Takes the look particular to the kind; place, visibility and cursor are the host's.
    virtual void sync(const tk::Control& control, const Scale& scale) = 0;
    // Where the inside of this control starts, for the controls it contains.
    virtual QPoint insideOrigin() const { return {}; }

    // A player's click (left button released over the control).
    std::function<void()> onClick;
    // A player's choice of a row in a list: a drive, a directory opened, a file clicked.
    std::function<void(int row)> onPick;
};

ControlView* makeView(tk::ControlKind kind, QWidget* parent);

} // namespace qtui
