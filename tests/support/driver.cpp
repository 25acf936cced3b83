// driver.cpp: the test driver's clicks, clock and lookups.
#include "driver.h"

#include "shell/windows.h"

#include <gtest/gtest.h>

#include <stdexcept>

Game::Game() : assets(TAQUIN_ASSET_DIR), rt(host, sequence, assets) {
    registerWindows(rt, state);
}

Game::~Game() = default;

void Game::start() {
    rt.start("introduction");
}

void Game::startAt(const std::string& form, bool noticeSeen) {
    if (noticeSeen)
        state.avis_vu = 1;
    rt.start(form);
}

void Game::advance(std::int64_t ms) {
    const std::int64_t target = host.now() + ms;
    while (!rt.ended()) {
        auto due = rt.nextDue();
        if (!due || *due > target)
            break;
        if (*due > host.now())
            host.setNow(*due);
        rt.tick();
    }
    host.setNow(target);
}

void Game::click(const std::string& formName, const std::string& name, int index) {
    tk::Form* f = rt.find(formName);
    if (!f || !f->visible())
        throw std::logic_error("click on " + name + ": window " + formName + " not on screen");
    tk::Control* c = f->find(name, index);
    if (!c)
        throw std::logic_error("no control " + name + "(" + std::to_string(index) + ") on " +
                               formName);
    rt.click(*f, *c);
}

void Game::close(const std::string& formName) {
    tk::Form* f = rt.find(formName);
    if (!f || !f->visible())
        throw std::logic_error("close box of " + formName + ": window not on screen");
    rt.closeBox(*f);
}

void Game::scriptRandom(std::initializer_list<float> values) {
    scripted.push(values);
    rt.setRandom(scripted);
}

tk::Form& Game::form(const std::string& name) const {
    tk::Form* f = rt.find(name);
    if (!f)
        throw std::logic_error("window " + name + " is not loaded");
    return *f;
}

tk::Control& Game::control(const std::string& formName, const std::string& name, int index) const {
    tk::Control* c = form(formName).find(name, index);
    if (!c)
        throw std::logic_error("no control " + name + "(" + std::to_string(index) + ") on " +
                               formName);
    return *c;
}

std::string Game::onlyWindow() const {
    const auto& shown = host.displayed();
    return shown.size() == 1 ? *shown.begin() : std::string();
}

const tk::MessageBox& Game::lastBox() const {
    if (host.boxes().empty())
        throw std::logic_error("no box has been shown");
    return host.boxes().back();
}
