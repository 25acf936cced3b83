// control.h: one control of a form, in twips, as the windows see it.
#pragma once

#include "pictures/picture.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tk {

class Form;

enum class ControlKind {
    Frame,
    Image,
    PictureBox,
    CommandButton,
    Label,
    CheckBox,
    DriveList, // the file lists, with behaviour of their own: see file_lists.h
    DirList,
    FileList,
};

struct Font {
    std::string name = "MS Sans Serif";
    float points = 8.25f;
    bool bold = false;
    bool italic = false;

    bool operator==(const Font&) const = default;
};

using Rgb = std::uint32_t; // 0xRRGGBB

// The classic 3D face: what a control that sets no back colour of its own shows.
inline constexpr Rgb kFaceColour = 0xC0C0C0;

enum class Align { Left, Right, Center };

// Geometry is single-precision twips relative to the container's inside, never rounded here.
// Every setter marks the form dirty so that the host repaints it, and counts a change so that
// the host redoes only the controls that changed.
class Control {
  public:
    Control(Form& form, ControlKind kind, std::string name, int index, Control* container);
    virtual ~Control() = default;
    Control(const Control&) = delete;
    Control& operator=(const Control&) = delete;

    Form& form() const { return form_; }
    ControlKind kind() const { return kind_; }
    const std::string& name() const { return name_; }
    int index() const { return index_; }
    Control* container() const { return container_; }

    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    void setLeft(float v);
    void setTop(float v);
    void setWidth(float v);
    void setHeight(float v);
    void move(float left, float top, float width, float height);

    const std::string& caption() const { return caption_; }
    void setCaption(std::string text);

    bool visible() const { return visible_; }
    void setVisible(bool v);
    // Visible itself and in every container up to the form.
    bool effectivelyVisible() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool v);

    const Font& font() const { return font_; }
    void setFont(Font f);

    std::optional<Rgb> foreColor() const { return fore_; }
    std::optional<Rgb> backColor() const { return back_; }
    void setForeColor(Rgb c);
    void setBackColor(Rgb c);
    bool transparent() const { return transparent_; }
    void setTransparent(bool v);
    Align alignment() const { return align_; }
    void setAlignment(Align a);

    // Image controls and picture boxes. An unstretched image shows the picture at its own
    // size from the top left corner; a stretched one fills the control.
    const Picture& picture() const { return picture_; }
    void setPicture(Picture p);
    bool stretch() const { return stretch_; }
    void setStretch(bool v);
    bool border() const { return border_; }
    void setBorder(bool v);
    void setAutoSize(bool v);

    // Copies the source rectangle of `src` (twips of its natural size) into the rectangle of
    // this picture box; equal sizes copy one to one and only what lies inside `src` is read.
    void paintPicture(const Picture& src, float dx, float dy, float dw, float dh, float sx,
                      float sy, float sw, float sh);

    const Picture& cursor() const { return cursor_; }
    void setCursor(Picture icon);

    // Check boxes: a value changed from code raises the click, as a player's click does.
    int value() const { return value_; }
    void setValue(int v);

    // The click handler of the control (or of its whole array); it receives the index.
    std::function<void(int)> onClick;

    // A player's click as the runtime delivers it (a check box toggles first).
    void playerClick();

    // Moves on at every setter call, equal value or not: a host that keeps the count it last
    // showed knows whether anything of this control may have changed since.
    std::uint64_t changeCount() const { return changes_; }

  protected:
    void changed();

  private:
    void fitToPicture();

    Form& form_;
    ControlKind kind_;
    std::string name_;
    int index_;
    Control* container_;
    float left_ = 0, top_ = 0, width_ = 0, height_ = 0;
    std::string caption_;
    bool visible_ = true;
    bool enabled_ = true;
    Font font_;
    std::optional<Rgb> fore_, back_;
    bool transparent_ = false;
    Align align_ = Align::Left;
    Picture picture_;
    bool stretch_ = false;
    bool border_ = false;
    bool autoSize_ = false;
    Picture cursor_;
    int value_ = 0;
    std::uint64_t changes_ = 0;
};

// Controls of one name told apart by an index, over the array's own index range.
class ControlArray {
  public:
    ControlArray() = default;
    ControlArray(int first, std::vector<Control*> items)
        : first_(first), items_(std::move(items)) {}

    Control& operator[](int index) const { return *items_.at(static_cast<size_t>(index - first_)); }
    int first() const { return first_; }
    int last() const { return first_ + static_cast<int>(items_.size()) - 1; }
    int size() const { return static_cast<int>(items_.size()); }

  private:
    int first_ = 0;
    std::vector<Control*> items_;
};

} // namespace tk
