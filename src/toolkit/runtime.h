// runtime.h: the toolkit's rules for showing and unloading windows, timers, boxes and the end.
#pragma once

#include "toolkit/assets.h"
#include "toolkit/basics.h"
#include "toolkit/file_system.h"
#include "toolkit/form.h"
#include "toolkit/host.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tk {

class Runtime {
  public:
    using Factory = std::function<std::unique_ptr<Form>(Runtime&)>;

    Runtime(Host& host, RandomSource& random, AssetStore& assets);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    void registerForm(const std::string& name, Factory factory);

    // --- what the game's windows call ---

    // Loads the window afresh when it is not loaded (its load handler runs first), then
    // displays it; a window already displayed is left as it is.
    Form* show(const std::string& name);
    // Runs the unload handler, stops the timers, takes the window off the screen. The object
    // lives on until the event being handled has returned.
    void unload(Form& form);
    // Ends the program at once; no unload handler runs.
    void end();

    // A box shown while the game is busy is answered with the normal pointer: the busy state
    // is lifted for the box and taken up again after it.
    Answer msgBox(const std::string& text, Buttons buttons, const std::string& title);
    void beep();
    ScreenSize screen() const;
    int pixelRatio() const;
    float rnd();
    const Picture& asset(const std::string& name);
    AssetStore& assets() { return assets_; }
    // What the file lists read: the real disk unless a test gives another.
    const FileSystem& fileSystem() const { return *files_; }
    void setFileSystem(const FileSystem& files) { files_ = &files; }
    std::int64_t now() const { return host_.now(); }
    // The game is busy from the first begin to the matching last end (see Busy).
    void beginBusy();
    void endBusy();

    // --- what the host calls ---

    void start(const std::string& firstForm);
    void click(Form& form, Control& control);
    // A player's choice of a row in a list (a drive, a directory to open, a file). A choice
    // the list cannot follow leaves it as it was and says why in a box.
    void pick(Form& form, Control& control, int row);
    void closeBox(Form& form);
    // Fires every enabled timer that is due on the host's clock, earliest first.
    void tick();
    std::optional<std::int64_t> nextDue() const;

    bool ended() const { return ended_; }
    bool inModalBox() const { return modal_ > 0; }
    // Whether an event of the host is being handled: a repaint asked for now is not its end.
    bool inEvent() const { return depth_ > 0; }
    Form* find(const std::string& name) const;
    std::vector<Form*> loadedForms() const;
    void setRandom(RandomSource& random) { random_ = &random; }

    // Runs one event of the host: a click, a tick or the start. When it returns, forms
    // unloaded meanwhile are destroyed, and the program ends if no form is left.
    void dispatch(const std::function<void()>& event);

  private:
    void display(Form& form);
    void settle();
    friend class Form;

    Host& host_;
    RandomSource* random_;
    AssetStore& assets_;
    const FileSystem* files_ = &diskFileSystem();
    std::map<std::string, Factory> factories_;
    std::vector<std::unique_ptr<Form>> loaded_;
    std::vector<std::unique_ptr<Form>> gone_;
    int depth_ = 0;
    int modal_ = 0;
    int busy_ = 0;
    bool started_ = false;
    bool ended_ = false;
};

// The game shows itself busy for as long as one of these lives: wrap every load of a
// player's picture, which may take seconds.
class Busy {
  public:
    explicit Busy(Runtime& rt) : rt_(rt) { rt_.beginBusy(); }
    ~Busy() { rt_.endBusy(); }
    Busy(const Busy&) = delete;
    Busy& operator=(const Busy&) = delete;

  private:
    Runtime& rt_;
};

} // namespace tk
