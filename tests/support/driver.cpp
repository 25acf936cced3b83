// driver.cpp: the test driver's clicks, clock and lookups.
#include "driver.h"

#include "app/windows.h"
#include "board/tile_engine.h"
#include "toolkit/file_lists.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

Game::Game(const std::string& assetDir) : assets(assetDir), rt(host, sequence, assets) {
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

namespace {
tk::ListControl& listOf(const Game& g, const std::string& form, const std::string& name) {
    auto* list = dynamic_cast<tk::ListControl*>(&g.control(form, name));
    if (!list)
        throw std::logic_error(name + " on " + form + " is not a list");
    return *list;
}
} // namespace

void Game::pick(const std::string& formName, const std::string& name, int row) {
    tk::Form* f = rt.find(formName);
    if (!f || !f->visible())
        throw std::logic_error("pick in " + name + ": window " + formName + " not on screen");
    tk::ListControl& list = listOf(*this, formName, name);
    if (row < 0 || row >= static_cast<int>(list.rows().size()))
        throw std::logic_error("no row " + std::to_string(row) + " in " + name);
    rt.pick(*f, list, row);
}

void Game::pick(const std::string& formName, const std::string& name, const std::string& text) {
    const auto shown = rows(formName, name);
    for (size_t k = 0; k < shown.size(); ++k)
        if (shown[k] == text) {
            pick(formName, name, static_cast<int>(k));
            return;
        }
    throw std::logic_error("no row \"" + text + "\" in " + name + " of " + formName);
}

std::vector<std::string> Game::rows(const std::string& formName, const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& row : listOf(*this, formName, name).rows())
        out.push_back(row.text);
    return out;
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

void Game::scriptRandom(const std::vector<float>& values) {
    scripted.push(values);
    rt.setRandom(scripted);
}

namespace {
const TileBoard& tileBoard(const tk::Form& f) {
    auto* b = dynamic_cast<const TileBoard*>(&f);
    if (!b)
        throw std::logic_error("window " + f.name() + " is not a board");
    return *b;
}
} // namespace

std::string Game::board(const std::string& name) const {
    const TileBoard& b = tileBoard(form(name));
    const BoardRecord& r = b.record();
    std::vector<std::string> places(static_cast<size_t>(r.n * r.n));
    for (int k = 0; k < r.n * r.n; ++k) {
        const tk::Control& c = b.cases()[k];
        const int row = static_cast<int>(c.top() / r.V);
        const int col = static_cast<int>(c.left() / r.H);
        if (static_cast<float>(row) * r.V != c.top() || static_cast<float>(col) * r.H != c.left() ||
            row < 0 || row >= r.n || col < 0 || col >= r.n)
            throw std::logic_error("cell " + std::to_string(k) + " of " + name +
                                   " is off the grid");
        std::string& place = places[static_cast<size_t>(row * r.n + col)];
        if (!place.empty())
            throw std::logic_error("two cells on one place of " + name);
        place = k == r.e ? "." : std::to_string(k);
    }
    std::string out;
    for (size_t p = 0; p < places.size(); ++p) {
        if (p > 0)
            out += p % static_cast<size_t>(r.n) == 0 ? " / " : " ";
        out += places[p];
    }
    return out;
}

void Game::arrange(const std::string& name, const std::string& text) {
    const TileBoard& b = tileBoard(form(name));
    const BoardRecord& r = b.record();
    std::istringstream in(text);
    std::string word;
    int p = 0;
    while (in >> word) {
        if (word == "/")
            continue;
        const int k = word == "." ? r.e : std::stoi(word);
        b.cases()[k].setTop(static_cast<float>(p / r.n) * r.V);
        b.cases()[k].setLeft(static_cast<float>(p % r.n) * r.H);
        ++p;
    }
    if (p != r.n * r.n)
        throw std::logic_error("arrangement of " + name + " has the wrong number of places");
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

std::string solvedSentence(std::size_t moves) {
    return "bravo!!!! en  " + std::to_string(moves) + " coups on recommence ??";
}
