// host.h: what the toolkit needs from the outside world; the desktop and the tests each give one.
#pragma once

#include <cstdint>
#include <string>

namespace tk {

class Form;

enum class Buttons { Ok, OkStop, YesNo };
enum class Answer { Ok, Yes, No };

// A modal box. Lines of the text are separated by a lone carriage return.
struct MessageBox {
    std::string text;
    Buttons buttons = Buttons::Ok;
    std::string title;
};

struct ScreenSize {
    float width = 0;  // twips
    float height = 0; // twips
};

class Host {
  public:
    virtual ~Host() = default;
    virtual Answer messageBox(const MessageBox& box) = 0; // modal: returns the button pressed
    virtual void beep() = 0;
    virtual ScreenSize screenSize() const = 0;
    // How many pixels of the display a side show one pixel of the windows' design (15 twips):
    // a drawing read for the screen is drawn that much finer.
    virtual int pixelRatio() const { return 1; }
    virtual std::int64_t now() const = 0;               // milliseconds on the runtime's clock
    virtual void display(Form& form) = 0;               // put a loaded form on screen now
    virtual void forget(Form& form) = 0;                // its window is gone
    virtual void refresh() = 0;                         // the model changed: repaint what is dirty
    virtual void timersChanged() = 0;                   // the next due time may have moved
    virtual void quit() = 0;                            // the program ends
    virtual void fatal(const std::string& message) = 0; // a broken install: say so and stop
    // The game is at a long piece of work (a player's picture being read) and shows it until
    // endBusy. The runtime never nests them. A host with no pointer to show ignores them.
    virtual void beginBusy() {}
    virtual void endBusy() {}
};

} // namespace tk
