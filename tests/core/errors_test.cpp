/*
 * Checks that a Failure gives access to the very exception that it throws, and that equality means
 * being the same failure. The tests compare addresses, not contents, so a copy made on the way
 * would show.
 */
#include "core/errors.h"

#include <stdexcept>

#include "support/core/test_world.h"

namespace tempi {
namespace {

/// The object that a throw of `failure` hands to its catcher.
template <class E>
const E* thrownObject(const Failure& failure) {
    try {
        failure.rethrow();
    } catch (const E& error) {
        // The address is used after the handler has ended, so callers keep the failure alive while
        // they compare it.
        return &error;
    } catch (...) {
    }
    // Null means that something other than an E was thrown.
    return nullptr;
}

TEST(Failure, KnowsItsErrorAsTheOneThatItThrows) {
    const Failure state = StateError(u"fermé"_s);
    const Failure backend = BackendError(u"42501"_s, u"refusé"_s, u"détail"_s);
    // An exception from outside the Error family still yields its message, under the general kind
    // "Exception".
    const Failure other = std::runtime_error("ailleurs");

    ASSERT_TRUE(state.as<StateError>());
    EXPECT_EQ(state.as<Error>(), thrownObject<Error>(state));
    EXPECT_EQ(state.as<StateError>(), thrownObject<StateError>(state));
    EXPECT_EQ(state.kind(), u"StateError"_s);
    EXPECT_EQ(state.text(), u"StateError: fermé"_s);
    EXPECT_FALSE(state.is<BackendError>());

    ASSERT_TRUE(backend.as<BackendError>());
    EXPECT_EQ(backend.as<BackendError>(), thrownObject<BackendError>(backend));
    EXPECT_EQ(backend.backendCode(), u"42501"_s);
    EXPECT_EQ(backend.as<BackendError>()->details, u"détail"_s);
    EXPECT_EQ(backend.text(), u"BackendError(42501): refusé; détail"_s);

    EXPECT_EQ(other.as<std::runtime_error>(), thrownObject<std::runtime_error>(other));
    EXPECT_EQ(other.kind(), u"Exception"_s);
    EXPECT_EQ(other.message(), u"ailleurs"_s);
}

TEST(Failure, IsItselfAndNoOtherAlike) {
    const StateError error(u"fermé"_s);
    const Failure first = error;
    const Failure copy = first;
    // Built from the same error object as the first, this is nevertheless a failure of its own,
    // while a copy of a Failure stays equal.
    const Failure second = error;
    EXPECT_EQ(copy, first);
    EXPECT_NE(second, first);
    // Caught again, it is still the same failure.
    try {
        first.rethrow();
    } catch (const StateError&) {
        EXPECT_EQ(Failure::current(), first);
        EXPECT_EQ(Failure::current().as<StateError>(), first.as<StateError>());
    }
}

} // namespace
} // namespace tempi
