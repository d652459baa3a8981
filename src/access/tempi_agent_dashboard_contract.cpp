/*
 * Checks the hand-off address strictly before its values are used: the path, the exact set of
 * keys, the fixed values and the form of the two secrets must all fit, and any mismatch ends in
 * the same error.
 */
#include "access/tempi_agent_dashboard_contract.h"

#include "core/errors.h"

namespace tempi {

namespace TempiAgentDashboardContract {
namespace {

const QStringList kKeys{u"agent"_s, u"next"_s, u"code"_s, u"state"_s};

[[noreturn]] void refuse() {
    throw FormatError(u"invalid_agent_handoff"_s);
}

} // namespace

QMap<QString, QString> parse(const Uri& address) {
    static const auto kNonce = anchoredPattern(u"[A-Za-z0-9_-]{43}"_s);
    if (address.path() != u"/auth/sso/callback") refuse();
    const UriQuery query = address.query();
    QMap<QString, QString> values;
    for (const auto& [key, value] : query) {
        if (!kKeys.contains(key) || values.contains(key)) refuse();
        values.insert(key, value);
    }
    // Unknown and repeated keys were refused above, so an equal count proves that all four are
    // present. It must be tested first, because operator[] on a QMap inserts an empty entry for an
    // absent key.
    if (values.size() != kKeys.size() || values[u"agent"_s] != u"1" || values[u"next"_s] != u"/my") refuse();
    if (!matches(kNonce, values[u"code"_s]) || !matches(kNonce, values[u"state"_s])) refuse();
    return values;
}

OptionalText workspace(const OptionalText& text) {
    if (!text || !isUuid(*text)) return std::nullopt;
    return text;
}

} // namespace TempiAgentDashboardContract

Future<void> tempiClearAgentDashboardUrl() {
    return Future<void>::failed(StateError(u"Agent dashboard callbacks require a browser"_s));
}

} // namespace tempi
