// Puts the computer in another time zone for the length of a test.
#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <array>
#include <ctime>

namespace tempi {

// No daylight saving, daylight saving, and behind UTC.
inline constexpr std::array kTestZones{"Africa/Douala", "Europe/Paris", "America/Sao_Paulo"};

class LocalZone {
public:
    explicit LocalZone(const char* name) { use(name); }
    ~LocalZone() { use(previous_); }
    Q_DISABLE_COPY_MOVE(LocalZone)

private:
    static void use(const QByteArray& name) {
        name.isEmpty() ? qunsetenv("TZ") : qputenv("TZ", name);
        tzset();
    }

    QByteArray previous_ = qgetenv("TZ");
};

} // namespace tempi
