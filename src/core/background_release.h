// Lets the thread pool free what the UI thread has let go of: a cache of a few hundred megabytes takes longer to free
// than a frame lasts.
#pragma once

#include <memory>
#include <type_traits>
#include <utility>

namespace tempi {

/// Drops `held` in the thread pool, once the current turn of the event loop has ended, together with everything else
/// handed over in that turn. Only for what nothing on the UI thread reaches any more, and whose holders are counted
/// atomically all the way down (shared pointers, Qt's implicitly shared values, `SharedValue`): never a QObject, a
/// widget, a future, a callback or a notifier. Called on another thread, it drops `held` at once.
void releaseInBackground(std::shared_ptr<const void> held);

/// The same for a value that the caller gives up, such as a container taken out of a cache.
template <class T>
    requires(!std::is_convertible_v<T, std::shared_ptr<const void>> && !std::is_lvalue_reference_v<T>)
void releaseInBackground(T&& value) {
    releaseInBackground(std::make_shared<const T>(std::forward<T>(value)));
}

} // namespace tempi
