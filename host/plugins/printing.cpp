// A desktop has no share sheet: the document opens in the user's PDF viewer, which prints, saves and sends it.
#include <list>

#include <QDesktopServices>
#include <QFileInfo>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QUrl>

#include "core/literals.h"
#include "plugins/plugins.h"

namespace tempi {
namespace {

class PdfViewerSheet final : public PrintingChannel {
public:
    ChannelReply sharePdf(const QByteArray& bytes, const QString& fileName) override {
        if (QFileInfo(fileName).fileName() != fileName || !fileName.endsWith(u".pdf")) {
            return {.error = u"Not the name of a PDF file."_s};
        }
        const QTemporaryDir& folder = folders_.emplace_back();
        if (!folder.isValid()) return {.error = folder.errorString()};

        QSaveFile file(folder.filePath(fileName));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size() || !file.commit()) {
            return {.error = file.errorString()};
        }
        if (!QDesktopServices::openUrl(QUrl::fromLocalFile(file.fileName()))) {
            return {.error = u"No application opens PDF files."_s};
        }
        return {};
    }

private:
    // One private folder for each document, as a viewer may still hold another of the same name. They go at exit.
    std::list<QTemporaryDir> folders_;
};

} // namespace

void registerPrintingPlugin(const PluginRegistrar& registrar) {
    registrar.channels.printing = std::make_shared<PdfViewerSheet>();
}

} // namespace tempi
