/*
 * Turns a team's stored icon key and colour text into something to draw, and shows the choices for
 * both in an expander. The two lists below are the choices, in the order in which they appear. The
 * picker keeps no state: a tap reports the full pair, the new value with the other one unchanged,
 * and the mark moves when the owner builds it again with that pair. The same two lookup functions
 * draw the expander's heading, so it shows what the current values resolve to.
 */
#include "ui/kit/tempi_team_visuals.h"

#include "domain/people/tempi_teams.h"
#include "ui/kit/kit.h"

namespace tempi {
namespace {

constexpr int kSwatchSize = 32;

// One choice of icon: the key that is reported and compared, the picture, and the name shown as
// its tooltip.
struct TeamIcon {
    QString iconKey;
    Icons icon;
    QString label;
};

const QList<TeamIcon> kTeamIcons{
    {u"groups"_s, Icons::groups, u"Équipe"_s},
    {u"sales"_s, Icons::point_of_sale, u"Ventes"_s},
    {u"video"_s, Icons::movie_creation, u"Montage vidéo"_s},
    {u"delivery"_s, Icons::local_shipping, u"Livraison"_s},
    {u"manager"_s, Icons::supervisor_account, u"Management"_s},
    {u"supervisor"_s, Icons::fact_check, u"Supervision"_s},
    {u"support"_s, Icons::headset_mic, u"Support"_s},
    {u"design"_s, Icons::palette, u"Design"_s},
    {u"finance"_s, Icons::account_balance, u"Finance"_s},
    {u"marketing"_s, Icons::campaign, u"Marketing"_s},
    {u"tech"_s, Icons::code, u"Technique"_s},
    {u"training"_s, Icons::school, u"Formation"_s},
    {u"stock"_s, Icons::inventory_2, u"Stock"_s},
    {u"quality"_s, Icons::verified, u"Qualité"_s},
    {u"planning"_s, Icons::calendar_month, u"Planning"_s},
    {u"security"_s, Icons::security, u"Sécurité"_s},
};

// These texts are both drawn and reported as they stand, so a swatch that is tapped comes back to
// the picker in exactly this spelling.
const QStringList kTeamColors{u"#FF174D"_s, u"#E91E63"_s, u"#9C27B0"_s, u"#673AB7"_s, u"#3F51B5"_s, u"#1976D2"_s,
                              u"#0288D1"_s, u"#0097A7"_s, u"#00897B"_s, u"#388E3C"_s, u"#689F38"_s, u"#F9A825"_s,
                              u"#EF6C00"_s, u"#D84315"_s, u"#795548"_s, u"#607D8B"_s};

// The tap comes after this call has returned, so its handler holds copies of the picker and the
// entry.
View iconChoice(const TempiTeamVisualPicker& picker, const TeamIcon& entry, const TempiThemeColors& colors) {
    const bool current = entry.iconKey == picker.iconKey;
    // The current icon is drawn in the team's chosen colour, so a change of colour shows in the
    // icon row too.
    const QColor hue = tempiTeamColor(picker.color);
    return Pressable{
        .name = u"team-icon-"_s + entry.iconKey,
        .tooltip = entry.label,
        .role = QAccessible::RadioButton,
        .checked = current,
        .fill = current ? colors.tint(hue) : colors.surface2,
        .border = current ? hue : QColor(),
        .ink = current ? hue : colors.muted,
        .onTap = tapIf(bool(picker.onChanged), [picker, entry] { picker.onChanged(entry.iconKey, picker.color); }),
        .child = Box{
            .width = kSwatchSize + 4, .height = kSwatchSize + 4, .align = Qt::AlignCenter, .child = Icon{entry.icon}}};
}

View colorChoice(const TempiTeamVisualPicker& picker, const QString& color) {
    // Compares the texts, not the colours they stand for, so picker.color has to be spelled as in
    // kTeamColors for its swatch to have the check mark.
    const bool current = color == picker.color;
    // Half the swatch size as radius makes it a circle. The check mark alone shows the choice,
    // because the fill is already taken by the colour.
    return Pressable{.name = u"team-color-"_s + color,
                     .label = u"Couleur "_s + color,
                     .role = QAccessible::RadioButton,
                     .checked = current,
                     .fill = tempiTeamColor(color),
                     .ink = Qt::white,
                     .radius = kSwatchSize / 2.0,
                     .onTap =
                         tapIf(bool(picker.onChanged), [picker, color] { picker.onChanged(picker.iconKey, color); }),
                     .child = Box{.width = kSwatchSize,
                                  .height = kSwatchSize,
                                  .align = Qt::AlignCenter,
                                  .child = when(current, Icon{Icons::check, 20})}};
}

} // namespace

Icons tempiTeamIcon(const OptionalText& iconKey) {
    // An absent key is looked up as an empty one, which no entry has, so both absent and unknown
    // keys reach the fallback.
    const auto found = std::ranges::find(kTeamIcons, iconKey.value_or(QString()), &TeamIcon::iconKey);
    return found == kTeamIcons.end() ? Icons::groups : found->icon;
}

QColor tempiTeamColor(const QString& text) {
    // The pattern has to match the whole text, so "#1976D2FF" or a colour name is turned down.
    // Static, so that it is compiled once.
    static const QRegularExpression kHex = anchoredPattern(u"#?[0-9A-Fa-f]{6}"_s);
    // Taking the last six characters drops the optional "#" before one is put back: "1976D2" and
    // "#1976D2" both become "#1976D2".
    return QColor(matches(kHex, text) ? u'#' + text.right(6) : TempiWorkspaceTeam::kDefaultColorHex);
}

View TempiTeamVisualPicker::build(Context context) const {
    const auto& colors = tempiColors(context);
    // An unknown iconKey marks none of these, although the heading then shows the icon of groups.
    const Views icons = each(kTeamIcons, [&](const TeamIcon& entry) { return iconChoice(*this, entry, colors); });
    const Views swatches = each(kTeamColors, [&](const QString& swatch) { return colorChoice(*this, swatch); });
    return Expander{
        .title = u"Icône et couleur"_s,
        .leading = Icon{tempiTeamIcon(iconKey), 20, tempiTeamColor(color)},
        .child = Column{.gap = 8,
                        .children = {Muted{.text = u"Icône de l’équipe"_s}, Wrap{.gap = 4, .children = icons},
                                     Muted{.text = u"Couleur de l’équipe"_s}, Wrap{.gap = 8, .children = swatches}}}};
}

} // namespace tempi
