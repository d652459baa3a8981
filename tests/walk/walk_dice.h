// The walk's random numbers: the same on every computer for the same seed, unlike the standard distributions.
#pragma once

#include <QList>

namespace tempi {

/// Two numbers mixed into one, for the seed of a step drawn from the walk's seed and the step's number.
constexpr quint64 mixSeeds(quint64 first, quint64 second) {
    quint64 mixed = first ^ (second + 0x9E3779B97F4A7C15ULL + (first << 6) + (first >> 2));
    mixed = (mixed ^ (mixed >> 30)) * 0xBF58476D1CE4E5B9ULL;
    mixed = (mixed ^ (mixed >> 27)) * 0x94D049BB133111EBULL;
    return mixed ^ (mixed >> 31);
}

class WalkDice {
public:
    explicit WalkDice(quint64 seed) : state_(seed) {}

    quint64 next() {
        state_ += 0x9E3779B97F4A7C15ULL;
        return mixSeeds(state_, 0);
    }

    /// From 0 to `count` - 1; 0 when there is nothing to choose from.
    int below(qsizetype count) { return count <= 0 ? 0 : int(next() % quint64(count)); }
    int between(int low, int high) { return low + below(high - low + 1); }
    bool chance(double odds) { return double(next() >> 11) * 0x1.0p-53 < odds; }

    template <class T>
    const T& pick(const QList<T>& among) {
        return among[below(among.size())];
    }

    /// An index into `weights`, each as likely as its weight.
    template <class Weights>
    int weighted(const Weights& weights) {
        int total = 0;
        for (const int weight : weights) total += weight;
        int drawn = below(total);
        for (int index = 0;; ++index) {
            if (drawn < weights[index]) return index;
            drawn -= weights[index];
        }
    }

private:
    quint64 state_;
};

} // namespace tempi
