// The inputs of the account forms, with their checks.
#pragma once

#include "ui/kit/text_field.h"

namespace tempi {

struct TempiAccountAuthInputs {
    TextController email = makeTextController();
    TextController password = makeTextController();
    TextController confirmation = makeTextController();
    TextController code = makeTextController();

    void clearSecrets() const;
};

struct TempiAccountAuthFields {
    TempiAccountAuthInputs inputs;
    bool busy = false;
    /// Locks the address and asks for the code.
    bool codeStep = false;
    bool showPassword = false;
    Callback<> onSubmitted;

    View build(Context) const;
};

} // namespace tempi
