// Hands a finished document to the user, to print, save or send.
#pragma once

#include "core/future.h"
#include "platform/service.h"

namespace tempi {

class Printing : public Service<Printing> {
public:
    /// Ends once the document has been handed over, or fails with a StateError. The name ends in ".pdf".
    virtual Future<void> sharePdf(const QByteArray& bytes, const QString& fileName) = 0;
};

} // namespace tempi
