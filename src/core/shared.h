// The base of objects that have coroutines or hand out callbacks. They are always made with std::make_shared.
#pragma once

#include <memory>
#include <utility>

namespace tempi {

class Shared : public std::enable_shared_from_this<Shared> {
public:
    Shared() = default;
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
    virtual ~Shared() = default;

    /// An owning pointer to this object, for a callback that must keep it alive. Not available in a constructor.
    template <class T = Shared>
    std::shared_ptr<T> self() {
        return std::static_pointer_cast<T>(shared_from_this());
    }

    /// Wraps `callback` so that it does nothing once this object is gone. It may therefore capture `this`.
    template <class F>
    auto whileAlive(F callback) {
        return [weak = weak_from_this(), callback = std::move(callback)](auto&&... arguments) {
            if (const auto alive = weak.lock()) callback(std::forward<decltype(arguments)>(arguments)...);
        };
    }
};

} // namespace tempi
