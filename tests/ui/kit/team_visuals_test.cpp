/*
 * Checks how team colours and icons are read from text, then taps through the picker and records
 * what it reports. The picker, the metrics and the strip share one page, so that takePictures
 * captures them together.
 */
#include "support/ui/pictures.h"
#include "ui/kit/kit.h"
#include "ui/kit/tempi_inline_metric.h"
#include "ui/kit/tempi_team_visuals.h"

namespace tempi {
namespace {

TEST(TeamVisuals, FallBackOnTheDefaults) {
    // The hash may be left out and the digits may be in lower case.
    for (const QString& text : {u"#1976D2"_s, u"1976d2"_s}) EXPECT_EQ(tempiTeamColor(text), QColor(0x1976D2));
    // Even "red", a name QColor itself knows, gives the default here.
    for (const QString& text : {QString(), u"#"_s, u"red"_s, u"#12"_s})
        EXPECT_EQ(tempiTeamColor(text), QColor(0xFF174D));
    EXPECT_EQ(tempiTeamIcon(u"unknown"_s), Icons::groups);
}

TEST(TeamVisuals, PickerPicture) {
    QStringList changes;
    const View picker = TempiTeamVisualPicker{u"support"_s, u"#1976D2"_s,
                                              [&](QString icon, QString color) { changes.append(icon + color); }};
    const View figures =
        Row{.children = {Expanded{.child = TempiInlineMetric{Icons::payments, u"Salaire"_s, u"150,000 FCFA"_s}},
                         Expanded{.child = TempiInlineMetric{Icons::schedule, u"Heures"_s, u"173 h"_s}},
                         Expanded{.child = TempiInlineMetric{Icons::star, u"Prime"_s, u"12,500 FCFA"_s}}}};
    ViewDriver window(
        Page{.children = {Card{.child = picker}, Card{.child = TempiCompactPerformanceStrip{600, figures}}}});
    window.tap(u"Icône et couleur");
    window.tap(u"team-icon-sales");
    window.tap(u"Couleur #388E3C");
    // The callback only records, so the picker keeps the values it was built with: the second
    // change carries "support", not the "sales" tapped before it.
    EXPECT_EQ(changes, (QStringList{u"sales#1976D2"_s, u"support#388E3C"_s}));
    takePictures(window, u"team-visuals"_s);
}

} // namespace
} // namespace tempi
