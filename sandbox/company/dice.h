// Repeatable randomness: the same seed gives the same company on every machine and compiler.
#pragma once

#include <QString>

#include <iterator>

namespace tempi::sandbox {

class Dice {
public:
    explicit Dice(quint64 seed, quint64 stream = 0) : state_(seed) { state_ = next() ^ stream; }

    quint64 next() {
        quint64 bits = state_ += 0x9e3779b97f4a7c15;
        bits = (bits ^ (bits >> 30)) * 0xbf58476d1ce4e5b9;
        bits = (bits ^ (bits >> 27)) * 0x94d049bb133111eb;
        return bits ^ (bits >> 31);
    }

    /// Both ends included.
    int between(int low, int high) { return low + int(next() % quint64(high - low + 1)); }
    double fraction() { return double(next() >> 11) / double(quint64(1) << 53); }
    bool chance(double probability) { return fraction() < probability; }

    template <class List>
    const auto& pick(const List& list) {
        return list[between(0, int(std::size(list)) - 1)];
    }

    /// A version-4 UUID in lower case.
    QString uuid() {
        const quint64 high = next();
        const quint64 low = next();
        return QString::asprintf("%08llx-%04llx-4%03llx-8%03llx-%012llx", high >> 32, (high >> 16) & 0xffff,
                                 high & 0xfff, low >> 52, low & 0xffffffffffff);
    }

private:
    quint64 state_;
};

} // namespace tempi::sandbox
