// An operation handed to someone else to call. An empty one means "not offered".
#pragma once

#include <functional>

namespace tempi {

template <class... Args>
using Callback = std::function<void(Args...)>;

} // namespace tempi
