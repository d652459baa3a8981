// Values offered to a whole subtree.
#pragma once

#include "ui/view/view.h"

namespace tempi {

namespace detail {

struct ScopeAccess {
    const void* type;
    const void* (*value)(const View&);
    const View& (*child)(const View&);
    bool (*same)(const View&, const View&);
};

std::shared_ptr<Element> makeScopeElement(ScopeAccess access);

} // namespace detail

/// Offers `value` to Context::find. Readers are rebuilt when it differs; at every build when T has no ==.
template <class T>
struct Provide {
    T value;
    View child;

    static std::shared_ptr<Element> createElement() {
        return detail::makeScopeElement({
            .type = &detail::typeTag<T>,
            .value = [](const View& view) -> const void* { return &view.as<Provide>()->value; },
            .child = [](const View& view) -> const View& { return view.as<Provide>()->child; },
            .same =
                []([[maybe_unused]] const View& a, [[maybe_unused]] const View& b) {
                    if constexpr (std::equality_comparable<T>)
                        return a.as<Provide>()->value == b.as<Provide>()->value;
                    else
                        return false;
                },
        });
    }
};

template <class T, class Child>
Provide(T, Child) -> Provide<T>;

/// Whether a subtree is on show; read it with Context::isActive.
struct SubtreeActivity {
    bool active = true;

    bool operator==(const SubtreeActivity&) const = default;
};

} // namespace tempi
