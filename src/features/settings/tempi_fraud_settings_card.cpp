/*
 * Draws the fraud settings form and, below it, the low-confidence signals, from values its host
 * passes in. A flipped switch goes back to the host as a whole new form, while typed texts live in
 * the text controllers the card was given. Each build joins both into a draft for the preview, and
 * a tap on the save button joins them again and hands the result to the host. The signals come
 * from lists of their own, so they appear whether or not there are settings to edit.
 */
#include "features/settings/tempi_fraud_settings_card.h"

#include "core/numbers.h"
#include "domain/format/tempi_formatters.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

// Bounds each of the two lists on its own, so the card shows at most 16 rows.
constexpr int kListedSignals = 8;
constexpr int kSwitchWidth = 320;
/// Wide enough for the longest label on one line.
constexpr int kFieldWidth = 300;

using SettingsForm = TempiFraudSettingsForm;

QString score(double value) {
    return frenchFixed(value, 2);
}

// Both kinds of signal share this layout, where title and explanation split the width 3 to 2. The
// line limit keeps a long explanation from stretching its row.
View signalRow(const QString& title, const QString& subtitle, const QString& explanation, int explanationLines) {
    const View text = Column{.gap = 2,
                             .children = {Text{.text = title, .style = TempiTextStyles::strong(), .maxLines = 1},
                                          Muted{.text = subtitle, .maxLines = 2}}};
    return Row{.gap = 12,
               .children = {Expanded{.flex = 3, .child = text},
                            Expanded{.flex = 2,
                                     .child = Muted{
                                         .text = explanation, .align = Qt::AlignRight, .maxLines = explanationLines}}}};
}

View bucketRow(const TempiLowConfidenceBucket& bucket, const OptionalText& zone) {
    // The name comes first, then the e-mail; a bucket with neither still shows its uid.
    const QString who = firstCleaned({bucket.displayName, bucket.email}).value_or(bucket.userUid);
    // The start is optional: without one the formatter is given nullopt and the row is drawn all
    // the same.
    const QString when =
        tempiFormatDateTime(bucket.bucketStart ? std::optional(DateTime(*bucket.bucketStart)) : std::nullopt, zone);
    return signalRow(who,
                     when + u"  •  score "_s + score(bucket.inputScore) + u"  •  perso "_s +
                         score(bucket.personalMedian) + u"  •  benchmark "_s + score(bucket.benchmarkMedian),
                     bucket.explanationFr, 3);
}

View minuteRow(const TempiLowConfidenceMinute& minute, const OptionalText& zone) {
    const QString who = cleaned(minute.displayName).value_or(minute.userUid);
    const QString when =
        tempiFormatDateTime(minute.minuteStart ? std::optional(DateTime(*minute.minuteStart)) : std::nullopt, zone);
    return signalRow(who, when + u"  •  "_s + QString::number(minute.excludedSeconds) + u"s exclus"_s,
                     minute.explanationFr, 2);
}

View smallTitle(const QString& text) {
    return Text{.text = text, .style = TempiTextStyles::strong()};
}

} // namespace

// Overwrites whatever was typed, so call it only where the form is to start again. The five
// switches have no controller and must reach the card through `switches`.
void TempiFraudSettingsFields::fill(const SettingsForm& form) const {
    bucketMinutes->set(form.bucketMinutes);
    suspicionDropPctMin->set(form.suspicionDropPctMin);
    suspicionDropPctMax->set(form.suspicionDropPctMax);
    confirmedRatio->set(form.confirmedRatio);
    severeRatio->set(form.severeRatio);
    minConsecutiveMinutes->set(form.minConsecutiveMinutes);
    benchmarkEmails->set(form.benchmarkEmails);
}

// The parameter is taken by value and becomes the result: the seven texts are replaced and the
// flags pass through as the caller gave them. A text added to the form is needed both here and in
// `fill`, or what is typed and what is stored come apart.
SettingsForm TempiFraudSettingsFields::read(SettingsForm switches) const {
    switches.bucketMinutes = bucketMinutes->value();
    switches.suspicionDropPctMin = suspicionDropPctMin->value();
    switches.suspicionDropPctMax = suspicionDropPctMax->value();
    switches.confirmedRatio = confirmedRatio->value();
    switches.severeRatio = severeRatio->value();
    switches.minConsecutiveMinutes = minConsecutiveMinutes->value();
    switches.benchmarkEmails = benchmarkEmails->value();
    return switches;
}

// Counts the full lists, not just the rows shown. Two minutes with 50 and 70 excluded seconds hand
// 120 to the formatter; the bucket count plays no part in that duration.
QString tempiLowConfidenceSummary(const QList<TempiLowConfidenceBucket>& buckets,
                                  const QList<TempiLowConfidenceMinute>& minutes) {
    return QString::number(buckets.size()) + u" buckets exclus  •  "_s +
           tempiFormatDuration(sumOf(minutes, &TempiLowConfidenceMinute::excludedSeconds)) + u" à retirer des bonus."_s;
}

View TempiFraudSettingsCard::build(Context) const {
    Views children;
    // A draft needs stored settings as its base, so without them the form and its save button are
    // left out; the summary and the signals are still added.
    if (!settings) {
        children.append(Muted{.text = u"Réglages fraude indisponibles pour le moment."_s});
    } else {
        // Makes the handler of one switch from a pointer to its flag. The handler holds copies of
        // the form and of the callback, not the card, so it may outlive this card value. It
        // changes one flag in its copy and sends the entire form; the switch shows the change once
        // the host passes it back in `switches`.
        const auto toggle = [this](bool SettingsForm::* flag) {
            return [switches = switches, changed = onSwitchesChanged, flag](bool on) {
                SettingsForm next = switches;
                next.*flag = on;
                changed(next);
            };
        };
        // During a save the switch gets an empty callback, so the flags on screen stay those of
        // the draft being written.
        const auto tile = [&](const QString& label, bool SettingsForm::* flag) -> View {
            return Switch{.label = label,
                          .value = switches.*flag,
                          .onChanged = saving ? Callback<bool>() : Callback<bool>(toggle(flag))};
        };
        const auto number = [this](const QString& name, const QString& label,
                                   const TextController& controller) -> View {
            return TextField{
                .name = u"tempi-fraud-"_s + name, .controller = controller, .label = label, .enabled = !saving};
        };
        // Serves the preview alone and reflects the texts as they stood at this build; the save
        // makes its own draft.
        const TempiFraudSettings draft = fields.read(switches).draftFrom(*settings);
        children += {Grid{.minItemWidth = kSwitchWidth,
                          .maxColumns = 3,
                          .gap = 8,
                          .children = {tile(u"Activer la détection de fraude"_s, &SettingsForm::detectionEnabled),
                                       tile(u"Exclure automatiquement le temps faible de la productivité primable"_s,
                                            &SettingsForm::excludeLowConfidenceFromBonus),
                                       tile(u"Comparer au profil historique personnel"_s,
                                            &SettingsForm::comparePersonalBaseline),
                                       tile(u"Comparer au profil de référence des meilleurs agents"_s,
                                            &SettingsForm::compareBenchmarkBaseline),
                                       tile(u"Visibilité réservée aux propriétaires / admins"_s,
                                            &SettingsForm::ownerOnlyVisibility)}},
                     Grid{.minItemWidth = kFieldWidth,
                          .maxColumns = 3,
                          .gap = 12,
                          .children = {number(u"bucket"_s, u"Granularité d'analyse (minutes)"_s, fields.bucketMinutes),
                                       number(u"drop-min"_s, u"Baisse d'activité minimale pour suspicion (%)"_s,
                                              fields.suspicionDropPctMin),
                                       number(u"drop-max"_s, u"Baisse d'activité maximale pour suspicion (%)"_s,
                                              fields.suspicionDropPctMax),
                                       number(u"confirmed"_s, u"Ratio de fraude confirmé (x)"_s, fields.confirmedRatio),
                                       number(u"severe"_s, u"Ratio de fraude sévère (x)"_s, fields.severeRatio),
                                       number(u"consecutive"_s, u"Durée minimale avant marquage (minutes)"_s,
                                              fields.minConsecutiveMinutes)}},
                     TextField{.name = u"tempi-fraud-benchmark-emails"_s,
                               .controller = fields.benchmarkEmails,
                               .label = u"E-mails de référence"_s,
                               .lines = 3,
                               .enabled = !saving},
                     TintedBox{.tone = Tone::info, .child = Text{.text = TempiFraudRules::previewText(draft)}},
                     notice,
                     Row{.children = {Button{
                             .name = u"tempi-fraud-settings-save"_s,
                             .label = u"Enregistrer la détection de fraude"_s,
                             .icon = Icons::shield,
                             .kind = ButtonKind::filled,
                             .busy = saving,
                             .onTap = tapIf(maySave,
                                            [save = onSave, fields = fields, switches = switches, settings = settings] {
                                                // Reads the controllers at the moment of the tap, so
                                                // text typed since the last build is included. The
                                                // switches are those of the build, and the captured
                                                // `settings` pointer keeps the base of the draft
                                                // alive.
                                                save(fields.read(switches).draftFrom(*settings));
                                            })}}},
                     Divider{},
                     smallTitle(u"Signaux low-confidence récents"_s)};
    }
    children.append(Muted{.text = tempiLowConfidenceSummary(lowConfidenceBuckets, lowConfidenceMinutes)});
    // The minute list depends on the buckets: with none, its title and rows are left out too,
    // though the summary still includes the seconds of the minutes.
    if (lowConfidenceBuckets.isEmpty()) {
        children.append(Muted{.text = u"Aucun bucket à faible confiance sur cette période."_s});
    } else {
        for (const auto& bucket : lowConfidenceBuckets.mid(0, kListedSignals))
            children.append(bucketRow(bucket, timezone));
        children += {Divider{}, smallTitle(u"Exclusions minute par minute"_s)};
        for (const auto& minute : lowConfidenceMinutes.mid(0, kListedSignals))
            children.append(minuteRow(minute, timezone));
    }
    return Card{.name = u"tempi-fraud-settings"_s,
                .title = u"Détection de fraude"_s,
                .subtitle = u"Paramètres owner/admin pour régler la sévérité de l’anti-fraude depuis l’interface."_s,
                .icon = Icons::shield,
                .child = Column{.gap = 14, .children = children}};
}

} // namespace tempi
