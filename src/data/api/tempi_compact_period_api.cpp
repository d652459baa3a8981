/*
 * Sends a compact period request, lets that request parse the answer, and turns the backend's
 * refusals into one error type.
 */
#include "data/api/tempi_compact_period_api.h"

#include "data/api/tempi_rpc.h"

namespace tempi::TempiCompactPeriodApi {

Future<TempiCompactPeriodResponse> fetchCompactPeriod(std::shared_ptr<TempiApi> api,
                                                      TempiCompactPeriodRequest request) {
    try {
        co_return request.parse(
            co_await TempiRpc::callWithNulls(api, u"rpc_bucket_summary_range_v1"_s, request.params()));
    } catch (const BackendError& error) {
        // These codes mean refused access; other backend errors are rethrown as they are, and
        // parse errors of other types are not caught here.
        if (isOneOf(error.code,
                    {BackendCode::kInsufficientPrivilege, BackendCode::kTokenRejected, u"PGRST302", u"401", u"403"})) {
            throw TempiCompactPeriodDenied();
        }
        throw;
    }
}

} // namespace tempi::TempiCompactPeriodApi
