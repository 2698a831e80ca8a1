#pragma once
// The ribbon controls the plugin created in the stand-in host, with everything it set on them.
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "plugin/HostFunctions.h"

struct RibbonControl {
    enum class Kind { Group, DropDown, Button, CheckBox };
    std::int32_t id = 0;
    Kind kind = Kind::Button;
    // A group id, or -1 for a control that a drop-down lists.
    std::int32_t parent = -1;
    std::u16string text;  // the caption of a group
    std::u16string hint;
    std::u16string image;
    std::u16string smallImage;
    bool enabled = true;
    bool down = false;
    ClickCallback callback = nullptr;
    // The controls a drop-down lists, in the order they were added.
    std::vector<std::int32_t> items;
};

class Ribbon {
public:
    // Ids start at 1: 0 is what a plugin uses for a control the host could not create.
    std::int32_t add(RibbonControl::Kind kind, std::int32_t parent, ClickCallback callback);
    RibbonControl* find(std::int32_t id);
    const RibbonControl* find(std::int32_t id) const;
    // The first control with that caption.
    const RibbonControl* findByText(const std::u16string& text) const;
    const std::deque<RibbonControl>& controls() const { return controls_; }
    void clear() { controls_.clear(); }

private:
    std::deque<RibbonControl> controls_;
};
