// State that lives as long as the process. Reaching all of it through here lets a test start from nothing.
#pragma once

#include <memory>

namespace tempi {

namespace detail {

using ProcessSlot = std::shared_ptr<void>;

template <class T>
ProcessSlot& processSlot() {
    // Never destroyed: the order of static destructors is no order to tear a program down in.
    static auto* const slot = new ProcessSlot;
    return *slot;
}

void fillProcessSlot(ProcessSlot& slot, std::shared_ptr<void> value);

} // namespace detail

/// Replaces the one `T`: how a host installs a platform service, and a test its stand-in.
template <class T>
void installProcessWide(std::shared_ptr<T> value) {
    detail::fillProcessSlot(detail::processSlot<T>(), std::move(value));
}

/// The one `T`, made on first use, by `T::createDefault()` where there is one. For the UI thread only.
template <class T>
T& processWide() {
    auto& slot = detail::processSlot<T>();
    if (!slot) {
        if constexpr (requires { T::createDefault(); })
            installProcessWide<T>(T::createDefault());
        else
            installProcessWide<T>(std::make_shared<T>());
    }
    return *static_cast<T*>(slot.get());
}

/// Drops every process-wide object, the latest first.
void resetProcessWide();

} // namespace tempi
