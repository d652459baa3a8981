#include "domain/performance/tempi_performance_csv_export.h"

#include "core/errors.h"
#include "core/numbers.h"
#include "domain/exports/csv.h"
#include "domain/people/tempi_privacy.h"

#include <QLocale>

#include <cmath>

namespace tempi {
namespace {

const QStringList kHeader{u"debut_mois"_s,
                          u"fin_mois"_s,
                          u"agent"_s,
                          u"code"_s,
                          u"note_mensuelle_sur_20"_s,
                          u"efficacite_pourcentage"_s,
                          u"seuil_minimum_pourcentage"_s,
                          u"jours_de_base"_s,
                          u"somme_notes_et_credit_repos"_s,
                          u"salaire_mensuel_fcfa"_s,
                          u"salaire_note_fcfa"_s,
                          u"salaire_economise_fcfa"_s,
                          u"seuil_sur_20"_s,
                          u"pourcentage_paye"_s,
                          u"productif_secondes"_s,
                          u"efficacite_attendue_secondes"_s,
                          u"jours_indisponibles"_s,
                          u"repos_productif_secondes"_s,
                          u"repos_credit_points"_s,
                          u"repos_non_attribue_secondes"_s,
                          u"calcul_au"_s,
                          u"statut_projection"_s,
                          u"jours_planifies_mois"_s,
                          u"jours_planifies_ecoules"_s,
                          u"base_proratisee"_s,
                          u"note_divisee_par_base_mois"_s,
                          u"salaire_note_fin_mois_estime"_s,
                          u"efficacite_attendue_mois_complet_secondes"_s};

constexpr double kExponentBelow = 1e-6;
constexpr double kExponentFrom = 1e21;

QString dayText(std::optional<QDate> day) {
    return day && day->isValid() ? day->toString(Qt::ISODate) : QString();
}

std::optional<double> times(std::optional<double> value, double factor) {
    return value ? std::optional(*value * factor) : std::nullopt;
}

/// The month's figures, the progress standing in for the month's own where it projects them.
struct MonthFigures {
    const TempiMonthlyPerformance& month;

    const TempiMonthProgress* progress() const { return month.progress ? &*month.progress : nullptr; }
    std::optional<double> note() const { return progress() ? progress()->note : month.note; }
    std::optional<double> salaryNote() const { return progress() ? progress()->salaryNoteFcfa : month.salaryNoteFcfa; }
    std::optional<double> salarySaved() const {
        return progress() ? progress()->salarySavedFcfa : month.salarySavedFcfa;
    }
    std::optional<double> paidRatio() const { return progress() ? progress()->paidRatio : month.paidRatio; }
    std::optional<qint64> expectedSeconds() const {
        if (!progress() || progress()->isClosed()) return month.baseExpectedWorkSeconds();
        return progress()->expectedSecondsToDate;
    }
    std::optional<double> effectiveBaseDays() const {
        return progress() ? progress()->effectiveBaseDays : std::optional(double(month.baseDays));
    }
};

QString agentLine(const TempiPerformanceRow& row, const QString& first, const QString& last, bool masked) {
    const bool hidden = masked || tempiPrivacyMaskingEnabled().value();
    const QString code = row.agentCode && !row.agentCode->isEmpty() ? *row.agentCode : row.agentProfileId;
    const auto salary = row.monthlySalaryFcfa > 0 ? std::optional(row.monthlySalaryFcfa) : std::nullopt;
    CsvLine line;
    line.formatted(first).formatted(last);
    line.text(hidden ? u"Membre"_s : row.displayLabel).text(hidden ? u"Identité masquée"_s : code);
    const auto& record = row.monthlyPerformance;
    if (!record) {
        line.formatted({}).formatted({}).formatted({}).formatted({}).formatted({});
        line.formatted(tempiPerformanceCsvReal(salary));
        for (int column = 11; column <= 14; ++column) line.formatted({});
        line.formatted(QString::number(row.productiveSeconds));
        for (int column = 16; column <= 28; ++column) line.formatted({});
        return line.toString().chopped(1);
    }
    const TempiMonthlyPerformance& month = *record;
    const MonthFigures figures{month};
    const TempiMonthProgress* progress = figures.progress();
    line.formatted(tempiPerformanceCsvReal(figures.note()))
        .formatted(tempiPerformanceCsvReal(times(figures.note(), 5)))
        .formatted(tempiPerformanceCsvReal(times(month.thresholdNote, 5)))
        .formatted(QString::number(month.baseDays))
        .formatted(tempiPerformanceCsvReal(month.scoreSum))
        .formatted(tempiPerformanceCsvReal(salary))
        .formatted(tempiPerformanceCsvReal(figures.salaryNote()))
        .formatted(tempiPerformanceCsvReal(figures.salarySaved()))
        .formatted(tempiPerformanceCsvReal(month.thresholdNote))
        .formatted(tempiPerformanceCsvReal(times(figures.paidRatio(), 100)))
        .formatted(QString::number(row.productiveSeconds))
        .formatted(integerOrEmpty(figures.expectedSeconds()))
        .formatted(QString::number(month.missingDays))
        .formatted(QString::number(month.restProductiveSeconds))
        .formatted(tempiPerformanceCsvReal(month.restCreditScore))
        .formatted(QString::number(month.unallocatedRestSeconds))
        .formatted(progress ? dayText(progress->asOfDate) : QString())
        .formatted(progress ? progress->status : QString())
        .formatted(progress ? QString::number(progress->plannedDays) : QString())
        .formatted(progress ? QString::number(progress->elapsedPlannedDays) : QString())
        .formatted(tempiPerformanceCsvReal(figures.effectiveBaseDays()))
        .formatted(tempiPerformanceCsvReal(month.note))
        .formatted(tempiPerformanceCsvReal(figures.salaryNote()))
        .formatted(integerOrEmpty(month.baseExpectedWorkSeconds()));
    // The writer ends each line with a line feed; this file ends its lines with CR LF, and the last with nothing.
    return line.toString().chopped(1);
}

} // namespace

QString tempiPerformanceCsvReal(std::optional<double> value) {
    if (!value || !std::isfinite(*value)) return {};
    const double magnitude = std::abs(*value);
    if (magnitude == 0 || (magnitude >= kExponentBelow && magnitude < kExponentFrom)) return shortest(*value);
    const QString printed = QString::number(*value, 'e', QLocale::FloatingPointShortest);
    const qsizetype mark = printed.indexOf(u'e');
    const int exponent = printed.mid(mark + 1).toInt();
    return printed.left(mark) + u'e' + (exponent < 0 ? u'-' : u'+') + QString::number(std::abs(exponent));
}

QString tempiPerformanceRowsCsv(const QList<TempiPerformanceRow>& rows, std::optional<QDate> monthEnd, bool masked,
                                std::optional<QDate> monthStart) {
    if (!std::ranges::all_of(rows, &TempiPerformanceRow::hasCertifiedCalculation))
        throw FormatError(u"Export indisponible : calcul net non certifié pour un membre."_s);
    QStringList header;
    for (const QString& name : kHeader) header.append(csvQuoted(name));
    QStringList lines{header.join(u',')};
    const QString first = dayText(monthStart);
    const QString last = dayText(monthEnd);
    for (const TempiPerformanceRow& row : rows) lines.append(agentLine(row, first, last, masked));
    return lines.join(u"\r\n");
}

QByteArray tempiPerformanceCsvBytes(const QString& text) {
    return "\xEF\xBB\xBF" + text.toUtf8();
}

QString tempiPerformanceCsvFilename(std::optional<QDate> monthStart, std::optional<QDate> monthEnd) {
    return u"tempiro-performance-" + dayText(monthStart) + u'_' + dayText(monthEnd) + u".csv";
}

QString tempiPerformanceCaptureFilename(std::optional<QDate> monthStart, std::optional<QDate> monthEnd) {
    const QString first = dayText(monthStart);
    const QString last = dayText(monthEnd);
    return u"tempiro-performance-" + (first.isEmpty() ? u"mois"_s : first) +
           (last.isEmpty() ? QString() : u'_' + last) + u".png";
}

} // namespace tempi
