/*
 * Draws a payroll row as a one-page A4 PDF held in memory and hands the bytes to a save dialog.
 * The row is checked first, then the two font files are resolved to families, and a Page wrapper
 * around the painter carries a vertical cursor that the header, the period, the table and the note
 * move down in turn. Drawing a text does not move that cursor: the caller adds the returned
 * height. The stamp and the footer are placed from the bottom edge instead.
 */
#include "features/pay/tempi_payslip_draft.h"

#include <QBuffer>
#include <QFontDatabase>
#include <QPainter>
#include <QPdfWriter>

#include "core/errors.h"
#include "domain/people/tempi_privacy.h"
#include "domain/performance/tempi_v32e_formatters.h"
#include "platform/assets.h"
#include "platform/deployment.h"
#include "platform/file_dialogs.h"

namespace tempi {
namespace {

using performance::tempiFormatFcfa;

constexpr double kMargin = 40;
constexpr double kBandPadding = 20;
const QColor kBand(0x21, 0x21, 0x21);

const QString kNote = u"Estimation mensuelle issue de Performance et Primes. Le mois en cours peut être projeté et "
                      u"reste provisoire. Les alertes de fraude ne sont pas déduites automatiquement."_s;
const QString kFooter = u"Ce brouillon ne vaut ni validation de paie ni preuve de paiement. Validation humaine "
                        u"requise avant émission."_s;

// Tests whether the figures are present, not what they are: a bonus of 0 passes, a missing one
// does not. The recall bonus is a plain number, so its completeness comes from a separate flag.
bool isComplete(const TempiStatTeamRow& row) {
    return row.salesBonusFcfa && row.performanceBonusFcfa && row.sanctionsFcfa && row.netFcfa && row.salaryNoteFcfa &&
           row.recallBonusComplete;
}

/// The family of a font file, registered once for the whole run.
QString familyOf(const QString& path) {
    // Only successes are kept. A file that fails to load throws before the insertion, so the next
    // call tries it again.
    static QHash<QString, QString> families;
    if (const auto known = families.constFind(path); known != families.cend()) return *known;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList names = id < 0 ? QStringList() : QFontDatabase::applicationFontFamilies(id);
    if (names.isEmpty()) throw StateError(u"La police %1 est illisible."_s.arg(path));
    return families[path] = names.first();
}

QFont fontOf(const QString& family, double points, bool bold) {
    QFont font(family);
    font.setPointSizeF(points);
    if (bold) font.setWeight(QFont::Bold);
    // Without shaping, every glyph is the one that the character maps to: contextual forms, such as a hyphen
    // raised between capitals, would have no text behind them for a reader that copies or searches the page.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

/// Draws the rows one under the other, from the top of the page.
class Page {
public:
    Page(QPainter& painter, QString regular, QString bold)
        : painter_(painter),
          regular_(std::move(regular)),
          bold_(std::move(bold)),
          width_(painter.viewport().width()),
          height_(painter.viewport().height()) {}

    double width() const { return width_; }

    /// Wrapped to the width; answers its height.
    double text(const QString& text, double points, bool bold = false, QColor colour = Qt::black, double x = 0,
                std::optional<double> width = {}) {
        painter_.setFont(fontOf(bold ? bold_ : regular_, points, bold));
        painter_.setPen(colour);
        // The box is as tall as the whole page wherever the cursor stands, so it sets the wrapping
        // width and leaves the text's height free. The cursor stays put, which lets drawTable put
        // an amount beside its label.
        const QRectF box(x, y_, width.value_or(width_ - x), height_);
        const QRectF used = painter_.boundingRect(box, Qt::TextWordWrap, text);
        painter_.drawText(box, Qt::TextWordWrap, text);
        return used.height();
    }

    void down(double points) { y_ += points; }
    double y() const { return y_; }
    void setY(double y) { y_ = y; }

    double measure(const QString& text, double points, bool bold = false) const {
        // Measured against the painter's device, so that the height follows the PDF's resolution
        // and not the screen's. The painter's own font and pen are left alone.
        const QFontMetricsF metrics(fontOf(bold ? bold_ : regular_, points, bold), painter_.device());
        return metrics.boundingRect(QRectF(0, 0, width_, height_), Qt::TextWordWrap, text).height();
    }

    QPainter& painter() { return painter_; }

private:
    QPainter& painter_;
    QString regular_;
    QString bold_;
    double width_;
    double height_;
    double y_ = 0;
};

void drawHeader(Page& page) {
    const double title = page.measure(u"Tempiro"_s, 22, true);
    const double subtitle = page.measure(u"BULLETIN DE PAIE - BROUILLON"_s, 16, true);
    const double top = page.y();
    // The band must be filled before the white text goes over it, hence the two measurements
    // above. Its height equals the steps taken below: 20 + title + 8 + subtitle + 20.
    page.painter().fillRect(QRectF(0, top, page.width(), kBandPadding * 2 + title + 8 + subtitle), kBand);
    page.down(kBandPadding);
    page.down(page.text(u"Tempiro"_s, 22, true, Qt::white, kBandPadding) + 8);
    page.down(page.text(u"BULLETIN DE PAIE - BROUILLON"_s, 16, true, Qt::white, kBandPadding) + kBandPadding);
}

void drawTable(Page& page, const QList<std::pair<QString, QString>>& lines) {
    constexpr double cellPadding = 6;
    const double amountWidth = 170;
    const double labelWidth = page.width() - amountWidth;
    QPainter& painter = page.painter();
    // The label comes first because text() leaves its font and pen on the painter, and the amount
    // is drawn with them. The label's wrapped height also sets the height of the row. The grey
    // border pen is set last, and the next row's text() replaces it.
    const auto line = [&](const QString& label, const QString& amount, bool bold) {
        const double top = page.y();
        page.down(cellPadding);
        const double height = page.text(label, 11, bold, Qt::black, cellPadding, labelWidth - 2 * cellPadding);
        painter.drawText(QRectF(labelWidth, page.y(), amountWidth - cellPadding, height), Qt::AlignRight, amount);
        page.down(height + cellPadding);
        painter.setPen(QPen(QColor(0xbd, 0xbd, 0xbd), 0.5));
        painter.drawRect(QRectF(0, top, page.width(), page.y() - top));
        painter.drawLine(QPointF(labelWidth, top), QPointF(labelWidth, page.y()));
    };
    line(u"Rubrique"_s, u"Montant"_s, true);
    // The bold row is found by its label, so this text must stay identical to the one in
    // tempiPayslipLines.
    for (const auto& [label, amount] : lines) line(label, amount, label == u"NET ESTIMÉ");
}

} // namespace

QString tempiPayslipFileName(QDate start) {
    return u"bulletin-brouillon-%1-%2.pdf"_s.arg(start.year()).arg(start.month(), 2, 10, QChar(u'0'));
}

// The order matters: tempiBuildPayslipDraft takes the first entry as the regular face and the
// second as the bold one.
QStringList tempiPayslipFontFiles() {
    const Deployment& settings = deployment();
    return {settings.payslipRegularFont.value_or(assetPath(u"fonts/Inter-Regular.otf"_s)),
            settings.payslipBoldFont.value_or(assetPath(u"fonts/Inter-Bold.otf"_s))};
}

// A missing amount is written as 0 here, so a caller that must tell the two apart has to check the
// row beforehand, as tempiBuildPayslipDraft does. For a sanction of 0.4, rounding and negating
// give -0.0, and adding 0.0 turns that into a plain 0.
QList<std::pair<QString, QString>> tempiPayslipLines(const TempiStatTeamRow& row) {
    const auto money = [](std::optional<double> amount) { return tempiFormatFcfa(amount.value_or(0)); };
    return {{u"Salaire note (Performance)"_s, money(row.salaryNoteFcfa)},
            {u"Prime vente"_s, money(row.salesBonusFcfa)},
            {u"Prime performance"_s, money(row.performanceBonusFcfa)},
            {u"Prime SAV - en préparation"_s, tempiFormatFcfa(0)},
            {u"Prime de relance (Mirvale)"_s, tempiFormatFcfa(row.recallBonusFcfa)},
            // Rounded first, so that a sanction of none is not written "-0 FCFA".
            {u"Sanctions enregistrées"_s, tempiFormatFcfa(-std::round(row.sanctionsFcfa.value_or(0)) + 0.0)},
            {u"NET ESTIMÉ"_s, money(row.netFcfa)}};
}

Future<QByteArray> tempiBuildPayslipDraft(TempiStatTeamRow row, QDate start, QDate end) {
    // A period of a single day is accepted, since only an end before the start is refused.
    if (!isComplete(row) || !start.isValid() || !end.isValid() || end < start)
        throw FormatError(u"Incomplete payslip."_s);
    const QStringList files = tempiPayslipFontFiles();
    const QString regular = familyOf(files.value(0));
    const QString bold = familyOf(files.value(1));

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        // At 72 dots per inch one drawing unit is one point, so the font sizes, the margins and
        // the distances share one scale. A4 is about 595 by 842 points, which leaves about 515 by
        // 762 inside the margins; the label column is then 515 - 170 = 345 wide.
        writer.setResolution(72);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                         QMarginsF(kMargin, kMargin, kMargin, kMargin), QPageLayout::Point));
        writer.setTitle(u"Bulletin de paie - brouillon"_s);
        writer.setCreator(u"Tempiro"_s);
        QPainter painter;
        if (!painter.begin(&writer)) throw StateError(u"Le PDF ne peut pas être écrit."_s);
        Page page(painter, regular, bold);

        drawHeader(page);
        page.down(24);
        page.down(page.text(tempiPrivatePerson(row.displayLabel), 18) + 8);
        page.down(page.text(u"Période : %1 - %2"_s.arg(performance::tempiFormatDate(start),
                                                       performance::tempiFormatDate(end)),
                            11) +
                  24);
        drawTable(page, tempiPayslipLines(row));
        page.down(24);
        page.text(kNote, 10, false, QColor(0x42, 0x42, 0x42));

        // The stamp and the footer stand at the foot of the page.
        const double footer = page.measure(kFooter, 9);
        const double stamp = page.measure(u"NON VALIDÉ - NON PAYÉ"_s, 12, true);
        // Works back from the bottom edge by what is drawn next. With a footer 24 high and a stamp
        // 15 high on a page of 762, the rule stands at 762 - 24 - 8 - 15 - 12 = 703, and the
        // footer ends exactly at 762. A change to a gap below must be made here too.
        page.setY(painter.viewport().height() - footer - 8 - stamp - 12);
        painter.setPen(QPen(QColor(0x9e, 0x9e, 0x9e), 0.75));
        painter.drawLine(QPointF(0, page.y()), QPointF(page.width(), page.y()));
        page.down(12);
        page.down(page.text(u"NON VALIDÉ - NON PAYÉ"_s, 12, true) + 8);
        page.text(kFooter, 9, false, QColor(0x42, 0x42, 0x42));
        // Ending the painter completes the PDF. The block then destroys the writer while its
        // buffer still exists, and the bytes are returned only after that.
        painter.end();
    }
    co_return bytes;
}

Future<> tempiSharePayslipDraft(TempiStatTeamRow row, QDate start, QDate end) {
    // A failed build ends the call here, before any dialog opens.
    const QByteArray bytes = co_await tempiBuildPayslipDraft(row, start, end);
    co_await processWide<FileDialogs>().save({.title = u"Enregistrer le brouillon de bulletin"_s,
                                              .fileName = tempiPayslipFileName(start),
                                              .extension = u"pdf"_s,
                                              .bytes = bytes});
}

} // namespace tempi
