// The name of every control as the window's objectName: the same short name
// the game uses for it, so automation and tests find a control by its name.
// The names are made from the enum's own list (controls.h), never written
// a second time.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "screen/controls.h"

namespace tv {

namespace detail {

// The N names of the list "A, B, C", in order: views into the list itself.
template <size_t N>
constexpr std::array<std::string_view, N> NamesIn(std::string_view list) {
    std::array<std::string_view, N> names{};
    for (size_t i = 0; i < N; ++i) {
        const size_t comma = list.find(',');
        std::string_view name = list.substr(0, comma);
        while (name.starts_with(' ')) name.remove_prefix(1);
        while (name.ends_with(' ')) name.remove_suffix(1);
        names[i] = name;
        list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
    }
    return names;
}

// Every item of the list a bare name: no value given, none empty, and as
// many as the enum counts.
constexpr bool PlainNames(std::string_view list, size_t count) {
    size_t items = 1;
    bool empty = true;
    for (char ch : list) {
        if (ch == '=') return false;
        if (ch == ',') {
            if (empty) return false;
            ++items;
            empty = true;
        } else if (ch != ' ') {
            empty = false;
        }
    }
    return !empty && items == count;
}

}  // namespace detail

static_assert(detail::PlainNames(ControlIdList, ControlCount), "one plain name per control");

// In ControlId order. The names are not followed by a zero byte: take a
// name's size with it.
inline constexpr std::array<std::string_view, ControlCount> ControlNames = detail::NamesIn<ControlCount>(ControlIdList);
static_assert(ControlNames[Idx(ControlId::FTervaniy)] == "FTervaniy" &&
              ControlNames[Idx(ControlId::imSol_2)] == "imSol_2" && ControlNames[Idx(ControlId::BitBtn2)] == "BitBtn2");

constexpr std::string_view ControlName(ControlId c) { return ControlNames[Idx(c)]; }

// The control called `name`, if there is one.
std::optional<ControlId> ControlByName(std::string_view name);

}  // namespace tv
