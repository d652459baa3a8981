// The system opens a program for a link by starting it with that link as its only argument.
#include <utility>

#include <QRegularExpression>

#include "core/literals.h"
#include "plugins/plugins.h"

namespace tempi {
namespace {

class CommandLineLinks final : public DeepLinkChannel {
public:
    explicit CommandLineLinks(QStringList arguments) : arguments_(std::move(arguments)) {}

    std::optional<QString> initialLink() const override {
        // A route or an address. A single letter before the colon is a drive.
        const QRegularExpression link(u"\\A(/|[A-Za-z][A-Za-z0-9+.-]+:)"_s);
        if (arguments_.size() != 1 || !arguments_.first().contains(link)) return std::nullopt;
        return arguments_.first();
    }

private:
    QStringList arguments_;
};

} // namespace

void registerDeepLinksPlugin(const PluginRegistrar& registrar) {
    registrar.channels.deepLinks = std::make_shared<CommandLineLinks>(registrar.arguments);
}

} // namespace tempi
