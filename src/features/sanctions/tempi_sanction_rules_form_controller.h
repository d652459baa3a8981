// Between the attendance scale's eight fields and the stored rules: what the rules put in the fields, and the thirteen
// writes that a save makes of them.
#pragma once

#include "data/tempi_api.h"
#include "domain/sanctions/tempi_sanction_rules_form.h"
#include "ui/kit/text_field.h"

namespace tempi {

/// The fields of the card, in the order in which the rules fill them.
struct TempiSanctionScaleControllers {
    TextController absencePercent = makeTextController(u"13"_s);
    TextController perHour = makeTextController();
    TextController extraMinute = makeTextController();
    TextController minutes20 = makeTextController();
    TextController minutes30 = makeTextController();
    TextController minutes40 = makeTextController();
    TextController minutes50 = makeTextController();
    TextController minutes60 = makeTextController();

    TempiSanctionScaleFields fields() const;
    /// The seven that hold amounts.
    QList<TextController> amounts() const;
};

void tempiApplySanctionRulesToControllers(const TempiSanctionScaleControllers& controllers,
                                          const QList<TempiSanctionRule>& rules);

/// Writes the thirteen bands at once and waits for all of them: true only when every write succeeded. The fields
/// must have passed validation.
Future<bool> tempiSaveSanctionRulesFromControllers(std::shared_ptr<TempiService> service, QString workspaceId,
                                                   TempiSanctionScaleFields fields);

} // namespace tempi
