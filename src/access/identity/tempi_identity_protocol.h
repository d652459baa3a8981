// The strict readers of the account platform's answers. Each throws a FormatError with a fixed text.
#pragma once

#include "core/json.h"

namespace tempi {

namespace TempiIdentityProtocol {

void require(bool condition, const char* failure);

/// An answer of the contract's version 2.
Json response(const Json& answer);
QString uuid(const Json& value);
/// Trimmed; 2 to 100 code points.
QString name(const QString& text);

} // namespace TempiIdentityProtocol

/// Not blank, and left as it is.
QString identityText(const Json& value);
Json identityObject(const Json& value);
/// One French line for each permission.
QStringList identityApplications(const Json& value);

/// A fresh idempotency key.
QString tempiIdentityRequestKey();

} // namespace tempi
