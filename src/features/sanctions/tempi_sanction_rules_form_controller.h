// Between the attendance scale's eight fields and the stored rules: what the rules put in the fields, and the thirteen
// writes that a save makes of them.
#pragma once

#include "data/tempi_api.h"
#include "domain/sanctions/tempi_sanction_rules_form.h"
#include "ui/kit/tempi_form_write.h"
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

/// What a save of the scale came to, band by band, by their labels: as its writes answered, or as the read after a
/// lost answer found them.
struct TempiScaleSaveReport {
    QStringList saved;
    QStringList unsaved;
};

/// The save of the thirteen bands, sent at once: each band as an update of the rule that the backend holds for it
/// (the first active rule of its type and minutes, as the card reads them back), or as a new rule where there is
/// none; a band without any figure is not sent. After a lost answer the rules are read again and each band compared
/// with what was sent. The fields must have passed validation.
TempiWriteAttempt tempiSaveSanctionRulesFromControllers(std::shared_ptr<TempiService> service, QString workspaceId,
                                                        TempiSanctionScaleFields fields,
                                                        std::shared_ptr<TempiScaleSaveReport> report);

/// The rule that holds a band: the first active one of its type with its minimum and maximum; none without.
const TempiSanctionRule* tempiSanctionBandRule(const QList<TempiSanctionRule>& rules,
                                               const TempiSanctionScaleBand& band);

/// The rules that the backend holds, as a save reads them to tell whether it landed; a read without an answer is a
/// service unavailable.
Future<QList<TempiSanctionRule>> tempiStoredSanctionRules(std::shared_ptr<TempiApi> api, QString workspaceId);

/// What a save applied in part says of it; empty unless some bands were saved and some not.
QString tempiScaleSavePartText(const TempiScaleSaveReport& report);

} // namespace tempi
