/*
 * Keeps created controls in a deque, and the id of each is its position plus one, so find is a
 * direct index. Appending to a deque leaves pointers to earlier controls valid.
 */
#include "host/Ribbon.h"

std::int32_t Ribbon::add(RibbonControl::Kind kind, std::int32_t parent, ClickCallback callback) {
    RibbonControl control;
    control.id = static_cast<std::int32_t>(controls_.size()) + 1;
    control.kind = kind;
    control.parent = parent;
    control.callback = callback;
    controls_.push_back(control);
    return control.id;
}

RibbonControl* Ribbon::find(std::int32_t id) {
    return id >= 1 && id <= static_cast<std::int32_t>(controls_.size()) ? &controls_[id - 1] : nullptr;
}

const RibbonControl* Ribbon::find(std::int32_t id) const { return const_cast<Ribbon*>(this)->find(id); }

const RibbonControl* Ribbon::findByText(const std::u16string& text) const {
    for (const RibbonControl& control : controls_)
        if (control.text == text) return &control;
    return nullptr;
}
