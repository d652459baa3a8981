#include "kit_sheet.h"

#include "ui/kit/charts.h"
#include "ui/kit/kit.h"
#include "ui/kit/table.h"
#include "ui/kit/tempi_brand.h"
#include "ui/kit/tempi_member_avatar.h"
#include "ui/kit/tempi_toolbars.h"

namespace tempi {
namespace {

const auto kNothing = [](auto...) {};
const QList<Choice> kPeriods{{u"Jour"_s}, {u"Semaine"_s}, {u"Mois"_s}};

View sheet(Views cards) {
    return Page{.children = {Grid{.minItemWidth = 380, .gap = kPageGap, .children = std::move(cards)}}};
}

View buttonsCard() {
    const auto line = [](ButtonKind kind) {
        return Wrap{
            .gap = 8,
            .children = {
                Button{.label = u"Enregistrer"_s, .icon = Icons::check, .kind = kind, .onTap = kNothing},
                Button{.label = u"En cours"_s, .kind = kind, .busy = true}, Button{.label = u"Inactif"_s, .kind = kind},
                IconButton{.icon = Icons::refresh, .tooltip = u"Actualiser"_s, .kind = kind, .onTap = kNothing}}};
    };
    const View danger =
        Wrap{.gap = 8,
             .children = {Button{.label = u"Supprimer"_s,
                                 .icon = Icons::delete_,
                                 .kind = ButtonKind::tonal,
                                 .tone = Tone::danger,
                                 .onTap = kNothing},
                          IconButton{.icon = Icons::close, .tooltip = u"Fermer"_s, .kind = ButtonKind::outlined},
                          IconButton{.icon = Icons::more_vert, .tooltip = u"Plus"_s, .onTap = kNothing}}};
    return Card{.title = u"Boutons"_s,
                .trailing = TempiBrandMark{},
                .child = Column{.gap = 8,
                                .children = {line(ButtonKind::filled), line(ButtonKind::tonal),
                                             line(ButtonKind::outlined), line(ButtonKind::text), danger}}};
}

View chipsCard() {
    const View choices =
        Wrap{.gap = 8,
             .children = {Chip{.label = u"Heure"_s, .selected = true, .onTap = kNothing},
                          Chip{.label = u"Jour"_s, .selected = false, .onTap = kNothing},
                          Chip{.label = u"Souris"_s, .dot = QColor(0x009688), .selected = true, .onTap = kNothing},
                          Chip{.label = u"Exporter"_s, .icon = Icons::download, .onTap = kNothing},
                          Chip{.label = u"Indisponible"_s, .selected = false}}};
    const View tags = Wrap{.gap = 8,
                           .children = {Pill{.label = u"En ligne"_s, .tone = Tone::success, .dot = true},
                                        Pill{.label = u"En retard"_s, .tone = Tone::warning},
                                        Pill{.label = u"Absent"_s, .tone = Tone::danger},
                                        Pill{.label = u"Nuit"_s, .icon = Icons::bedtime}, Badge{.label = u"3"_s}}};
    const View people =
        Row{.gap = 8,
            .children = {TempiMemberAvatar{.displayName = u"élodie"_s}, TempiMemberAvatar{.displayName = u"Awa"_s},
                         TempiMemberAvatar{.displayName = u"Équipe"_s, .fallbackIcon = Icons::groups}}};
    const View dropdown = TempiChoiceDropdown{.label = u"Statut"_s,
                                              .value = u"open"_s,
                                              .options = {{u"open"_s, u"Ouverts"_s}},
                                              .icon = Icons::filter_list,
                                              .onChanged = kNothing};
    return Card{.title = u"Puces et étiquettes"_s,
                .child = Column{.gap = 12, .children = {choices, tags, people, Row{.children = {dropdown}}}}};
}

View fieldsCard() {
    return Card{.title = u"Champs"_s,
                .child = Column{.gap = 10,
                                .children = {TextField{.label = u"Adresse e-mail"_s,
                                                       .hint = u"nom@exemple.com"_s,
                                                       .helper = u"Le code de connexion y sera envoyé."_s,
                                                       .icon = Icons::mail_outline},
                                             TextField{.controller = makeTextController(u"secret"_s),
                                                       .label = u"Mot de passe"_s,
                                                       .error = u"Mot de passe trop court."_s,
                                                       .masked = true},
                                             TextField{.controller = makeTextController(u"Africa/Douala"_s),
                                                       .label = u"Fuseau (verrouillé)"_s,
                                                       .enabled = false},
                                             SearchField{.controller = makeTextController(u"Awa"_s)}}}};
}

View choicesCard() {
    return Card{
        .title = u"Choix"_s,
        .child = Column{
            .gap = 12,
            .children = {Tabs{.choices = kPeriods, .onChanged = kNothing},
                         Row{.children = {Segmented{.choices = kPeriods, .selected = 1, .onChanged = kNothing}}},
                         Dropdown{.label = u"Période"_s, .choices = kPeriods, .selected = 1, .onChanged = kNothing},
                         Wrap{.gap = 12,
                              .children = {Switch{.label = u"Captures"_s, .value = true, .onChanged = kNothing},
                                           Switch{.label = u"Flou"_s},
                                           Checkbox{.label = u"Actif"_s, .value = true, .onChanged = kNothing},
                                           Checkbox{.label = u"Nuit"_s, .onChanged = kNothing}}}}}};
}

View textsCard() {
    const QString longName = u"Direction commerciale et relation client, agences de Douala, Yaoundé et Bafoussam"_s;
    const View figure =
        Box{.width = 90,
            .child = Text{.text = u"1 250 000 FCFA"_s, .style = TempiTextStyles::heading(), .shrinksToFit = true}};
    return Card{.title = u"Textes"_s,
                .child =
                    Column{.gap = 8,
                           .children = {Text{.text = u"Titre de section"_s, .style = TempiTextStyles::display()},
                                        Text{.text = longName, .style = TempiTextStyles::strong(), .maxLines = 1},
                                        Muted{.text = longName + u", " + longName, .maxLines = 2},
                                        Row{.gap = 12, .children = {figure, Muted{.text = u"réduit pour tenir"_s}}},
                                        Text{.text = u"<b>A & B</b>"_s}}}};
}

View statusPanel() {
    return StatusPanel{.icon = Icons::lock_outline,
                       .tone = Tone::danger,
                       .title = u"Accès indisponible"_s,
                       .message = u"Ce compte n'a pas accès au tableau de bord."_s,
                       .actions = {Button{.label = u"Réessayer"_s, .onTap = kNothing}}};
}

View statesCard() {
    return Card{
        .title = u"États"_s,
        .child = Column{
            .gap = 10,
            .children = {
                Notice{.text = u"Le calcul de la période est encore provisoire."_s, .tone = Tone::warning},
                Notice{.title = u"Synchronisé"_s, .text = u"Les données datent de 2 minutes."_s, .tone = Tone::success},
                ErrorBox{.text = u"Chargement impossible."_s, .onRetry = kNothing},
                Row{.gap = 12,
                    .children = {Spinner{}, Spinner{.value = 0.7}, Expanded{.child = ProgressBar{.value = 0.6}}}},
                LoadingState{.message = u"Chargement des membres Tempiro..."_s}}}};
}

View listsCard() {
    return Card{.title = u"Listes"_s,
                .child = Column{
                    .gap = 4,
                    .children = {ListRow{.title = u"Awa Ndiaye"_s,
                                         .subtitle = u"Support - en ligne"_s,
                                         .selected = true,
                                         .onTap = kNothing,
                                         .leading = TempiMemberAvatar{.displayName = u"Awa Ndiaye"_s},
                                         .trailing = Pill{.label = u"06:42"_s, .tone = Tone::success}},
                                 ListRow{.title = u"Jean-Marc Ekwalla"_s,
                                         .subtitle = u"Ventes - hors ligne"_s,
                                         .onTap = kNothing,
                                         .leading = TempiMemberAvatar{.displayName = u"Jean-Marc Ekwalla"_s}},
                                 ListRow{.title = u"Compte non lié"_s, .icon = Icons::person_off, .dimmed = true},
                                 Divider{}, Expander{.title = u"Détails"_s, .subtitle = u"Trois règles actives"_s},
                                 TintedBox{.tone = Tone::info,
                                           .child = Text{.text = u"Les retards comptent à partir de 10 minutes."_s}}}}};
}

View figuresCard() {
    return Card{
        .title = u"Chiffres"_s,
        .child = Column{.gap = 10,
                        .children = {Row{.gap = 8,
                                         .children = {Expanded{.child = MetricTile{.label = u"Temps productif"_s,
                                                                                   .value = u"06:42"_s,
                                                                                   .detail = u"84 % du temps suivi"_s,
                                                                                   .icon = Icons::timer}},
                                                      Expanded{.child = MetricTile{.label = u"Retards"_s,
                                                                                   .value = u"3"_s,
                                                                                   .detail = u"cette semaine"_s,
                                                                                   .icon = Icons::schedule}}}},
                                     Table{.columns = {{u"Membre"_s}, {.label = u"Actif"_s, .numeric = true}},
                                           .rowCount = 3,
                                           .cells = [](int row) {
                                               static const QStringList kNames{u"Awa Ndiaye"_s, u"Paul Biya Mbarga"_s,
                                                                               u"Chantal Fotso"_s};
                                               return textCells({kNames[row], u"0%1:30"_s.arg(row + 5)});
                                           }}}}};
}

View chartCard() {
    const View line = LineChart{.count = 7,
                                .lines = {{QColor(0xE91E63), {200, 900, 1500, 1200, 1800, 700, 300}}},
                                .height = 200,
                                .labelAt = [](int i) { return u"%1/3"_s.arg(i + 1); }};
    return Card{.title = u"Activité de la semaine"_s, .icon = Icons::show_chart, .child = line};
}

View ringCard() {
    const View ring = RingChart{.slices = {{7, QColor(0x16A34A), u"70 %"_s},
                                           {2, QColor(0xF97316), u"20 %"_s},
                                           {1, QColor(0xDC2626), u"10 %"_s}},
                                .size = 180};
    return Card{.title = u"Répartition"_s, .icon = Icons::donut_large, .child = Align{.child = ring}};
}

View emptyCard() {
    return Card{.title = u"Captures"_s,
                .child = EmptyState{.title = u"Rien à montrer"_s, .text = u"Aucune capture sur cette période."_s}};
}

} // namespace

View kitControlsSheet() {
    return sheet({buttonsCard(), chipsCard(), fieldsCard(), choicesCard(), textsCard(), statusPanel()});
}

View kitFiguresSheet() {
    return sheet({statesCard(), figuresCard(), listsCard(), chartCard(), ringCard(), emptyCard()});
}

} // namespace tempi
