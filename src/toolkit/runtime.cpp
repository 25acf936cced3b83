// runtime.cpp: loading, displaying and unloading windows, timers, modal boxes and the end.
#include "toolkit/runtime.h"

#include "toolkit/file_lists.h"

#include <algorithm>

namespace tk {

Runtime::Runtime(Host& host, RandomSource& random, AssetStore& assets)
    : host_(host), random_(&random), assets_(assets) {}

Runtime::~Runtime() = default;

void Runtime::registerForm(const std::string& name, Factory factory) {
    factories_[name] = std::move(factory);
}

Form* Runtime::find(const std::string& name) const {
    for (const auto& f : loaded_)
        if (f->name() == name)
            return f.get();
    return nullptr;
}

std::vector<Form*> Runtime::loadedForms() const {
    std::vector<Form*> out;
    for (const auto& f : loaded_)
        out.push_back(f.get());
    return out;
}

Form* Runtime::show(const std::string& name) {
    if (ended_)
        return nullptr;
    if (Form* existing = find(name)) {
        if (!existing->displayed_)
            display(*existing);
        return existing;
    }
    auto factory = factories_.find(name);
    if (factory == factories_.end())
        return nullptr;
    loaded_.push_back(factory->second(*this));
    Form& form = *loaded_.back();
    form.loaded_ = true;
    const std::int64_t t = now();
    for (auto& timer : form.timers_)
        timer->due_ = t + timer->period();
    host_.timersChanged();
    form.Form_Load();
    if (form.loaded_ && !form.displayed_ && !ended_)
        display(form);
    return form.loaded_ ? &form : nullptr;
}

void Runtime::display(Form& form) {
    form.displayed_ = true;
    form.markDirty();
    host_.display(form);
    host_.refresh();
}

void Runtime::unload(Form& form) {
    if (!form.loaded_)
        return;
    form.Form_Unload();
    if (!form.loaded_)
        return; // the unload handler unloaded it itself
    form.loaded_ = false;
    auto it = std::find_if(loaded_.begin(), loaded_.end(),
                           [&](const auto& f) { return f.get() == &form; });
    // A window hidden before its unload still has a window on the host: forget it too.
    form.displayed_ = false;
    host_.forget(form);
    if (it != loaded_.end()) {
        gone_.push_back(std::move(*it));
        loaded_.erase(it);
    }
    host_.timersChanged();
}

void Runtime::end() {
    if (ended_)
        return;
    ended_ = true;
    host_.quit();
}

Answer Runtime::msgBox(const std::string& text, Buttons buttons, const std::string& title) {
    host_.refresh();
    if (busy_ > 0)
        host_.endBusy();
    ++modal_;
    Answer a = host_.messageBox(MessageBox{text, buttons, title});
    --modal_;
    if (busy_ > 0)
        host_.beginBusy();
    return a;
}

void Runtime::beginBusy() {
    if (busy_++ == 0)
        host_.beginBusy();
}

void Runtime::endBusy() {
    if (--busy_ == 0)
        host_.endBusy();
}

void Runtime::beep() {
    host_.beep();
}

ScreenSize Runtime::screen() const {
    return host_.screenSize();
}

int Runtime::pixelRatio() const {
    return host_.pixelRatio();
}

float Runtime::rnd() {
    return random_->next();
}

const Picture& Runtime::asset(const std::string& name) {
    return assets_.get(name);
}

void Runtime::start(const std::string& firstForm) {
    dispatch([&] {
        started_ = true;
        show(firstForm);
    });
}

void Runtime::click(Form& form, Control& control) {
    dispatch([&] {
        if (!form.loaded_ || !form.displayed_ || !control.effectivelyVisible() ||
            !control.enabled())
            return;
        control.playerClick();
    });
}

void Runtime::pick(Form& form, Control& control, int row) {
    dispatch([&] {
        if (!form.loaded_ || !form.displayed_ || !control.effectivelyVisible() ||
            !control.enabled())
            return;
        auto* list = dynamic_cast<ListControl*>(&control);
        if (!list)
            return;
        const std::string why = list->choose(row);
        if (why.empty())
            return;
        // The view may already show the refused row: it is put back at the next repaint.
        form.markDirty();
        msgBox(why, Buttons::OkStop, form.caption());
        list->reread();
    });
}

void Runtime::closeBox(Form& form) {
    dispatch([&] { unload(form); });
}

std::optional<std::int64_t> Runtime::nextDue() const {
    std::optional<std::int64_t> best;
    for (const auto& f : loaded_)
        for (const auto& t : f->timers_)
            if (t->enabled_ && (!best || t->due_ < *best))
                best = t->due_;
    return best;
}

void Runtime::tick() {
    if (ended_ || modal_ > 0 || depth_ > 0)
        return;
    for (;;) {
        const std::int64_t t = now();
        // Earliest due first; at equal times, windows in the order they were loaded and
        // timers in the order each window declares them.
        Timer* next = nullptr;
        for (const auto& f : loaded_)
            for (const auto& timer : f->timers_)
                if (timer->enabled_ && timer->due_ <= t && (!next || timer->due_ < next->due_))
                    next = timer.get();
        if (!next || ended_)
            break;
        next->due_ += next->period();
        if (next->due_ <= t) // the clock ran far ahead: missed ticks are dropped, not queued
            next->due_ = t + next->period();
        dispatch(next->handler_);
    }
    host_.timersChanged();
}

void Runtime::dispatch(const std::function<void()>& event) {
    if (ended_)
        return;
    ++depth_;
    try {
        event();
    } catch (const AssetError& e) {
        --depth_;
        ended_ = true;
        host_.fatal(e.what());
        return;
    }
    --depth_;
    if (depth_ == 0)
        settle();
}

void Runtime::settle() {
    gone_.clear();
    if (!ended_ && started_ && loaded_.empty()) {
        ended_ = true;
        host_.quit();
        return;
    }
    if (!ended_) {
        host_.refresh();
        host_.timersChanged();
    }
}

} // namespace tk
