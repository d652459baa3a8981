/*
 * Turns a JSON settings file into a Deployment and gives access to the process-wide one.
 * findDeployment chooses the file, and readDeployment loads it and puts its path before the
 * message of an error. Both return a new value and leave the one in force as it was.
 */
#include "platform/deployment.h"

#include <QDir>
#include <QFile>

#include "core/errors.h"
#include "core/process_wide.h"
#include "platform/files.h"

namespace tempi {
namespace {

JsonObject parseSettings(QByteArray bytes) {
    // Windows editors like to begin a file with a byte-order mark.
    if (const QByteArray mark = "\xEF\xBB\xBF"_ba; bytes.startsWith(mark)) bytes.remove(0, mark.size());
    const auto settings = Json::tryParse(bytes);
    if (!settings || !settings->isObject()) throw FormatError(u"Le fichier doit contenir un objet JSON valide."_s);
    return settings->members();
}

} // namespace

const Deployment& deployment() {
    return processWide<Deployment>();
}

Deployment readDeployment(const QString& path) {
    const QString place = QDir::toNativeSeparators(path) + u" : ";
    try {
        // Built inside the try, so that a FormatError raised while the settings are checked gets
        // the path too.
        return Deployment(parseSettings(readFile(path)));
    } catch (const FormatError& error) {
        throw FormatError(place + error.message());
    } catch (const StateError&) {
        throw FormatError(place + u"Le fichier est introuvable ou illisible.");
    }
}

Deployment findDeployment(const QString& dataFolder) {
    // An empty variable counts as unset. A named file that is missing throws rather than falling
    // back to the data folder.
    if (const QString named = qEnvironmentVariable("TEMPIRO_DEPLOYMENT"); !named.isEmpty())
        return readDeployment(named);
    const QString path = dataFolder + u"/deployment.json";
    return QFile::exists(path) ? readDeployment(path) : Deployment();
}

} // namespace tempi
