// The deployment file.
//
// Any content gives the settings or a FormatError that names the file.
#include "fuzz_input.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include "platform/deployment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace tempi;
    // The reader is given a file, as the program gives it one.
    static const QString path = QDir::tempPath() + u"/tempiro-fuzz-deployment-"_s +
                                QString::number(QCoreApplication::applicationPid()) + u".json";
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
    file.close();
    fuzz::expectingRefusals([&] { (void)readDeployment(path); });
    return 0;
}
