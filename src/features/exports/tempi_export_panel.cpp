#include "features/exports/tempi_export_panel.h"

#include "domain/format/tempi_formatters.h"
#include "domain/people/tempi_privacy.h"
#include "ui/kit/copy.h"
#include "ui/kit/kit.h"
#include "ui/kit/page_heading.h"
#include "ui/kit/table.h"

namespace tempi {
namespace {

constexpr int kPreviewRows = 10;
constexpr int kNarrowestCard = 460;

struct ExportAction {
    QString name;
    QString title;
    QString subtitle;
    Icons icon;
    bool enabled;
    /// Called at the tap, so that masking applies as it stands then.
    std::function<QString()> csv;

    View build(Context context) const {
        const auto copy = [context, csv = csv] {
            copyToClipboard(context, csv(), u"Export copié dans le presse-papiers."_s);
        };
        const View words = Column{
            .gap = 2, .children = {Text{.text = title, .style = TempiTextStyles::strong()}, Muted{.text = subtitle}}};
        const View button = Button{.name = name + u"-copy",
                                   .label = u"Copier"_s,
                                   .icon = Icons::content_copy,
                                   .kind = ButtonKind::tonal,
                                   .onTap = tapIf(enabled, copy)};
        return Card{.padding = 12,
                    .child = Row{.gap = 12,
                                 .children = {IconTile{icon, tempiColors(context).muted, 36}, Expanded{.child = words},
                                              button}}};
    }
};

Views actionsOf(const TempiExportPanel& panel) {
    return {
        ExportAction{u"tempi-export-reference"_s, u"Copier export Excel de référence"_s,
                     u"Colonnes Date, id, groupId, Productive Time, productivity, efficiency..."_s, Icons::table_chart,
                     !panel.deskTimeExportRows.isEmpty(), std::bind_front(tempiDeskTimeCsv, panel.deskTimeExportRows)},
        ExportAction{u"tempi-export-attendance"_s, u"Copier la présence"_s,
                     u"Contrôle arrivée, retard, sanction et photos."_s, Icons::how_to_reg,
                     !panel.attendanceRecords.isEmpty(),
                     std::bind_front(tempiAttendanceCsv, panel.attendanceRecords, panel.timezone)},
        ExportAction{
            u"tempi-export-productivity"_s, u"Copier la productivité détaillée"_s,
            u"Vue agrégations membre, souris, clavier, captures."_s, Icons::donut_large,
            !panel.memberPerformanceRows.isEmpty(),
            std::bind_front(tempiProductivityCsv, panel.memberPerformanceRows, panel.expectedWorkDays, panel.period)},
        ExportAction{u"tempi-export-input"_s, u"Copier la série clavier / souris"_s,
                     u"Buckets analytiques pour vérification minute / heure."_s, Icons::keyboard,
                     !panel.inputSeries.isEmpty(),
                     std::bind_front(tempiInputSeriesCsv, panel.inputSeries, panel.timezone)},
        ExportAction{u"tempi-export-activity"_s, u"Copier le rapport activité et URL"_s,
                     u"Applications, domaines, URL exactes et classes de productivité."_s, Icons::language,
                     !panel.activityRows.isEmpty(),
                     std::bind_front(tempiActivityCsv, panel.activityRows, panel.timezone)},
        ExportAction{u"tempi-export-daily"_s, u"Copier le rapport journalier"_s,
                     u"Résumé par jour pour validation cross-check."_s, Icons::today, !panel.dailySummaries.isEmpty(),
                     std::bind_front(tempiDailyCsv, panel.dailySummaries, panel.expectedWorkDays)}};
}

View preview(const QList<TempiDeskTimeExportRow>& rows, bool failed, const Callback<>& onRetry) {
    if (failed)
        return ErrorBox{.name = u"tempi-export-preview-failed"_s,
                        .text = u"Export de référence indisponible. Veuillez réessayer."_s,
                        .onRetry = onRetry};
    if (rows.isEmpty())
        return EmptyState{.text = u"Aucune ligne compatible export de référence sur cette période."_s,
                          .icon = Icons::table_chart};

    const int idWidth = tempiPrivacyMaskingEnabled().value() ? 130 : 70;
    const QList<TableColumn> columns{{.label = u"Date"_s, .width = 100},
                                     {.label = u"id"_s, .width = idWidth},
                                     {.label = u"Nom"_s, .width = 150, .flex = 3},
                                     {.label = u"groupId"_s, .width = idWidth},
                                     {.label = u"Arrivée"_s, .width = 84, .numeric = true},
                                     {.label = u"Départ"_s, .width = 84, .numeric = true},
                                     {.label = u"Temps suivi"_s, .width = 96, .numeric = true},
                                     {.label = u"Productive Time"_s, .width = 120, .numeric = true},
                                     {.label = u"Productivité"_s, .width = 96, .numeric = true},
                                     {.label = u"Efficacité"_s, .width = 84, .numeric = true}};
    const auto cells = [rows](int index) {
        const TempiDeskTimeExportRow& row = rows[index];
        const QString none = u"--"_s;
        const auto percent = [&](std::optional<double> value) { return value ? tempiFormatPercent(value) : none; };
        return textCells({row.date, tempiPrivateIdentity(QString::number(row.id)), tempiPrivatePerson(row.name),
                          tempiPrivateIdentity(QString::number(row.groupId)), row.arrived.value_or(none),
                          row.left.value_or(none), row.desktimeTime.value_or(none), row.productiveTime.value_or(none),
                          percent(row.productivity), percent(row.efficiency)});
    };
    return Table{.name = u"tempi-export-preview"_s,
                 .columns = columns,
                 .rowCount = std::min(int(rows.size()), kPreviewRows),
                 .cells = cells};
}

} // namespace

View TempiExportPanel::build(Context context) const {
    tempiWatchPrivacy(context);
    const View heading =
        PageHeading{.title = u"Portée actuelle : " + tempiPrivateIdentity(scopeLabel),
                    .subtitle = u"Le premier export reprend la forme Excel de référence avec des identifiants "
                                u"numériques stables. Les autres CSV restent disponibles pour audit et debug."_s};
    return Page{
        .children = {
            heading,
            Grid{.minItemWidth = kNarrowestCard, .maxColumns = 2, .gap = kPageGap, .children = actionsOf(*this)},
            Card{.title = u"Aperçu export Excel"_s,
                 .child = preview(deskTimeExportRows, deskTimeExportFailed, onRetry)}}};
}

} // namespace tempi
