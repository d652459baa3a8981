/*
 * Accepts a session only when every field of the backend's answer fits. Text must match exactly,
 * except the source, which is normalized first; one missing product or blank workspace is enough
 * to refuse.
 */
#include "access/tempi_employee_otp_session.h"

namespace tempi {

bool TempiEmployeeOtpResolution::isWorkspaceEmployee() const {
    return ok && allowed && active && status == u"employee_session_ready" && actorType == u"workspace_employee" &&
           role == u"employee" && workspaceRole == u"employee" && !isBlank(workspaceId) &&
           isOneOf(normalized(source), {u"workspace_employee_otp", u"tempi_tracking_only", u"workspace_inheritance",
                                        u"tempi_employee_otp_direct_invite"}) &&
           allowedProducts.contains(u"tempi"_s);
}

} // namespace tempi
