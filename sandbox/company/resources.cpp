/*
 * Holds the fixed list of applications and pages, built in one place from two small makers. A page
 * is made as an application of the browser, then given its address, so the pages share one name
 * and process and differ by domain and title. The list is created on the first call of resources()
 * and lives until the program ends, so references to its entries stay valid.
 */
#include "sandbox/company/resources.h"

#include "core/literals.h"

namespace tempi::sandbox {

namespace {

using enum Productivity;
using Popularity = std::array<int, 3>;

// The platform follows from the process name: "courrier.exe" gives windows, while
// "test.wouri.appels", without the ending, gives android. The test is case-sensitive. Domain and
// page address stay empty, which is how other code tells an application from a page.
Resource application(const char* name, const char* process, const char* title, Productivity productivity, quint32 color,
                     int keysPerMinute, Popularity popularity) {
    const QString processName = QString::fromUtf8(process);
    // Designated initialisers must follow the order in which Resource declares its fields.
    return {.appName = QString::fromUtf8(name),
            .processName = processName,
            .windowTitle = QString::fromUtf8(title),
            .platform = processName.endsWith(u".exe") ? Platform::windows : Platform::android,
            .productivity = productivity,
            .color = color,
            .keysPerMinute = keysPerMinute,
            .popularity = popularity};
}

Resource page(const char* address, const char* title, Productivity productivity, quint32 color, int keysPerMinute,
              Popularity popularity) {
    Resource resource =
        application("Navigateur", "navigateur.exe", title, productivity, color, keysPerMinute, popularity);
    // Without a slash, the whole address is the domain.
    resource.domain = QString::fromUtf8(address).section(u'/', 0, 0);
    resource.pageUrl = u"https://"_s + QString::fromUtf8(address);
    return resource;
}

} // namespace

// The order matters: drawDesktop takes its taskbar colours from indexes 8 to 20, which leaves out
// the phone applications at 22 to 25. The number after the colour is keysPerMinute, and
// drawContent may show a conversation from 60 upwards, so "Tableur" at exactly 60 qualifies. The
// last three numbers go by trade. Pages of one domain repeat its colour.
const QList<Resource>& resources() {
    // clang-format off
    static const QList<Resource> all{
        page("crm.wouri.test/prospects", "Prospects à relancer", productive, 0x2563eb, 55, {22, 3, 2}),
        page("crm.wouri.test/devis", "Devis en cours", productive, 0x2563eb, 70, {14, 1, 3}),
        page("assistance.wouri.test/tickets", "Tickets ouverts", productive, 0x0d9488, 85, {2, 26, 2}),
        page("assistance.wouri.test/guides", "Base de connaissances", productive, 0x0d9488, 20, {1, 8, 1}),
        page("boutique.wouri.test/commandes", "Commandes du jour", productive, 0xea580c, 40, {8, 9, 14}),
        page("livraisons.wouri.test/tournees", "Tournées de Douala", productive, 0x65a30d, 30, {1, 3, 13}),
        page("recherche.test/resultats", "Recherche", neutral, 0x64748b, 35, {8, 8, 8}),
        page("traduction.test/fr-en", "Traduction", neutral, 0x0891b2, 50, {3, 5, 2}),
        page("actualites237.test/economie", "Actualités économiques", neutral, 0x9333ea, 4, {4, 3, 4}),
        page("videos.test/tendances", "Vidéos tendance", unproductive, 0xdc2626, 3, {8, 9, 8}),
        page("reseau-amis.test/fil", "Fil d’actualité", unproductive, 0x4f46e5, 25, {9, 7, 6}),
        page("foot-direct.test/lions", "Les Lions en direct", unproductive, 0x16a34a, 2, {4, 4, 5}),
        application("Téléphonie", "telephonie.exe", "Appel en cours", productive, 0x059669, 18, {20, 19, 3}),
        application("Courrier", "courrier.exe", "Boîte de réception", productive, 0x0284c7, 95, {13, 13, 11}),
        application("Tableur", "tableur.exe", "Suivi mensuel", productive, 0x15803d, 60, {8, 3, 24}),
        application("Traitement de texte", "texte.exe", "Compte rendu", productive, 0x1d4ed8, 120, {5, 3, 7}),
        application("Comptabilité", "compta.exe", "Journal des ventes", productive, 0xb45309, 65, {0, 0, 16}),
        application("Visioconférence", "visio.exe", "Point d’équipe", productive, 0x7c3aed, 5, {5, 4, 4}),
        application("Messagerie d’équipe", "messagerie.exe", "Canal général", neutral, 0xdb2777, 80, {12, 12, 10}),
        application("Fichiers", "fichiers.exe", "Documents partagés", neutral, 0xca8a04, 10, {4, 3, 8}),
        application("Lecteur PDF", "lecteur.exe", "Catalogue produits", neutral, 0xb91c1c, 2, {4, 3, 5}),
        application("Musique", "musique.exe", "Makossa du matin", unproductive, 0xc026d3, 2, {3, 3, 4}),
        application("Appels", "test.wouri.appels", "Appel client", productive, 0x10b981, 0, {12, 10, 6}),
        application("Discussions clients", "test.wouri.discussions", "Conversation", productive, 0x22c55e, 60, {12, 12, 6}),
        application("Paiement mobile", "test.wouri.paiement", "Encaissements", neutral, 0xf59e0b, 15, {5, 3, 8}),
        application("Clips", "test.clips", "Pour toi", unproductive, 0xe11d48, 1, {5, 5, 5}),
    };
    // clang-format on
    return all;
}

} // namespace tempi::sandbox
