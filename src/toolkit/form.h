// form.h: a window of the game: its controls, timers and load/unload handlers, in twips.
#pragma once

#include "toolkit/control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace tk {

class Runtime;

enum class BorderStyle { None, FixedSingle };

// The frame a "fixed single" window adds around its inside: title bar and borders.
inline constexpr float kFixedSingleExtraWidth = 80.0f;
inline constexpr float kFixedSingleExtraHeight = 370.0f;

// "1 ms" asks for ticks as often as the system allows; the toolkit's shortest interval.
inline constexpr int kShortestTimerMs = 50;

class Timer {
  public:
    Timer(std::string name, int intervalMs, std::function<void()> handler)
        : name_(std::move(name)), interval_(intervalMs), handler_(std::move(handler)) {}

    const std::string& name() const { return name_; }
    int interval() const { return interval_; }
    // What the runtime schedules by; interval() stays what the design asked for.
    int period() const { return interval_ < kShortestTimerMs ? kShortestTimerMs : interval_; }
    bool enabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

  private:
    friend class Runtime;
    std::string name_;
    int interval_;
    std::function<void()> handler_;
    bool enabled_ = true;
    std::int64_t due_ = 0;
};

class Form {
  public:
    Form(Runtime& runtime, std::string name);
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    virtual void Form_Load() {}
    virtual void Form_Unload() {}

    Runtime& runtime() const { return runtime_; }
    const std::string& name() const { return name_; }

    // Outer geometry, in twips on the screen.
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(float v);
    void setTop(float v);
    void setWidth(float v);
    void setHeight(float v);
    // The inside, where controls are placed: the outer size less the border's allowance.
    float clientWidth() const;
    float clientHeight() const;

    const std::string& caption() const { return caption_; }
    void setCaption(std::string c);
    BorderStyle border() const { return border_; }
    void setBorder(BorderStyle b);
    bool showInTaskbar() const { return taskbar_; }
    void setShowInTaskbar(bool v);
    std::optional<Rgb> backColor() const { return back_; }
    void setBackColor(Rgb c);
    const Picture& icon() const { return icon_; }
    void setIcon(Picture p);
    const Picture& cursor() const { return cursor_; }
    void setCursor(Picture p);

    // Visible means displayed on screen; making a loaded window visible displays it at once.
    bool visible() const { return displayed_; }
    void setVisible(bool v);
    bool loaded() const { return loaded_; }

    const std::vector<std::unique_ptr<Control>>& controls() const { return controls_; }
    Control* find(const std::string& name, int index = 0) const;
    const std::vector<std::unique_ptr<Timer>>& timers() const { return timers_; }

    // Dirty: something of the window or of one of its controls changed since the host last
    // cleared the flag. The count moves only with the window's own properties (geometry,
    // caption, border, colour, icon, cursor); each control counts its own changes.
    bool dirty() const { return dirty_; }
    void markDirty() { dirty_ = true; }
    void clearDirty() { dirty_ = false; }
    std::uint64_t changeCount() const { return changes_; }

  protected:
    Control& add(ControlKind kind, std::string name, int index, Control* container, float left,
                 float top, float width, float height);
    // n controls of one kind and name, indexes first .. first + n - 1, all at one place.
    ControlArray addArray(ControlKind kind, const std::string& name, int first, int count,
                          Control* container, float left, float top, float width, float height);
    Timer& addTimer(std::string name, int intervalMs, std::function<void()> handler);
    // A control of a class with behaviour of its own (the file lists); `args` follow the
    // name, index and container in its constructor.
    template <class C, class... Args>
    C& addControl(std::string name, int index, Control* container, float left, float top,
                  float width, float height, Args&&... args) {
        auto owned = std::make_unique<C>(*this, std::move(name), index, container,
                                         std::forward<Args>(args)...);
        C& c = *owned;
        controls_.push_back(std::move(owned));
        c.move(left, top, width, height);
        return c;
    }

  private:
    friend class Runtime;
    void changed();

    Runtime& runtime_;
    std::string name_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_;
    BorderStyle border_ = BorderStyle::None;
    bool taskbar_ = true;
    std::optional<Rgb> back_;
    Picture icon_;
    Picture cursor_;
    bool loaded_ = false;
    bool displayed_ = false;
    bool dirty_ = true;
    std::uint64_t changes_ = 0;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<std::unique_ptr<Timer>> timers_;
};

} // namespace tk
