// What a plug-in is handed so that it can offer its service to the application module.
#pragma once

#include <QString>
#include <QStringList>

#include "platform/module_interface.h"

namespace tempi {

struct PluginRegistrar {
    QString name;
    QStringList arguments;
    HostChannels& channels;
};

} // namespace tempi
