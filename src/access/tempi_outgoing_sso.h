// Signing the user in to a sibling product with this product's session: the context carried by the export routes,
// the siblings' addresses, the check of the address they are sent to, and the call that makes the one-time code.
#pragma once

#include "access/tempi_outgoing_sso_selection.h"
#include "core/clock.h"
#include "core/future.h"
#include "core/json.h"
#include "core/uri.h"

namespace tempi {

struct TempiOutgoingSsoRequest {
    /// UUIDs in lower case.
    OptionalText workspaceId;
    OptionalText sourceUserId;
    /// Shipora's own.
    OptionalText state;

    /// The lower-cased text when it is a UUID.
    static OptionalText id(const OptionalText& text);
    /// None while the current user's dashboard has not settled a workspace.
    static std::optional<TempiOutgoingSsoRequest>
    forSelection(const OptionalText& scopeWorkspaceId, const std::optional<TempiOutgoingSsoSelection>& selection,
                 const OptionalText& currentUserId);
    /// The product address with the context in the query of its fragment route.
    Uri attachTo(const Uri& productAddress) const;
    /// Throws a FormatError whose message is the code: "source_context_invalid" and Shipora's own.
    static TempiOutgoingSsoRequest parse(const Uri& route);
    /// An export route with only its validated context, or "?invalid_context=1"; none for any other route.
    static OptionalText exportRouteName(const QString& name);

    bool operator==(const TempiOutgoingSsoRequest&) const = default;
};

namespace TempiRemindoNavigation {

/// "remindo", "crewpod" or "shipora" from an export route's path; none for any other.
OptionalText targetOf(const Uri& route);
/// Throws an ArgumentError named "app" for another key, and a StateError when its host is not deployed.
Uri callbackFor(const QString& target);
Uri manualLoginFor(const QString& target);
bool isAllowedCallback(const Uri& address, const QString& expectedState, const QString& target);

} // namespace TempiRemindoNavigation

namespace TempiShiporaNavigation {

/// Throws a StateError when Shipora's host is not deployed.
Uri productUri();
struct Start {
    OptionalText workspaceId;
    OptionalText sourceUserId;
};
/// None unless both are given, or while Shipora's host is not deployed.
std::optional<Uri> startFor(const Start& start);
/// Throws the FormatError "shipora_initiator_state_invalid" unless it is 64 lower-case hexadecimal digits.
QString requireState(const OptionalText& state);

} // namespace TempiShiporaNavigation

/// Asks the account platform for a one-time code addressed to a sibling, in the name of this product's session.
class TempiRemindoHandoffClient : public Shared {
public:
    static constexpr Duration kLimit = 20s;

    TempiRemindoHandoffClient(QString app, OptionalText workspaceId, OptionalText state)
        : app_(std::move(app)), workspaceId_(std::move(workspaceId)), state_(std::move(state)) {}

    /// The sibling's callback address with the code. Failures are FormatErrors whose message is a code.
    Future<Uri> create(QString accessToken);

private:
    QString app_;
    OptionalText workspaceId_;
    OptionalText state_;
};

} // namespace tempi
