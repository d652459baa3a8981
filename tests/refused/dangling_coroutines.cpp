// Coroutines that must not compile. The build defines one case at a time.
#include "core/future.h"

using tempi::Future;

#if defined(REFERENCE)
struct Page : tempi::Shared {
    Future<void> load(const QString&) { co_return; }
};
#elif defined(POINTER)
Future<void> load(int*) {
    co_return;
}
#elif defined(VIEW)
Future<void> load(QStringView) {
    co_return;
}
#elif defined(LAMBDA)
auto load = [count = 0]() -> Future<int> { co_return count; };
#elif defined(UNSHARED_OBJECT)
struct Page {
    Future<void> load() { co_return; }
};
#endif
