// A table of tens of thousands of keys kept as several smaller ones, so that growing it never rehashes them all at
// once.
//
// A large team's calendar writes some ten thousand days within a few seconds. One table doubled, or was swept, in the
// turn of the answer that crossed its threshold, and held that answer's turn up by milliseconds; each part here grows
// on its own, some sixteenth of the keys at a time.
#pragma once

#include <QHash>
#include <QString>

#include <array>

namespace tempi {

template <class Value>
class TempiSplitHash {
public:
    using Part = QHash<QString, Value>;
    static constexpr int kPartBits = 4;
    static constexpr qsizetype kParts = qsizetype(1) << kPartBits;

    Part& partOf(const QString& key) { return parts_[indexOf(key)]; }
    const Part& partOf(const QString& key) const { return parts_[indexOf(key)]; }

    const Value* find(const QString& key) const {
        const Part& part = partOf(key);
        const auto found = part.constFind(key);
        return found == part.cend() ? nullptr : &*found;
    }
    Value value(const QString& key) const { return partOf(key).value(key); }
    /// The part that the key went into.
    Part& insert(const QString& key, Value value) {
        Part& part = partOf(key);
        part.insert(key, std::move(value));
        return part;
    }
    void remove(const QString& key) { partOf(key).remove(key); }

    qsizetype size() const {
        qsizetype total = 0;
        for (const Part& part : parts_) total += part.size();
        return total;
    }
    /// `test` is given an iterator of a part, as `QHash::removeIf` gives it.
    void removeIf(const auto& test) {
        for (Part& part : parts_) part.removeIf(test);
    }
    std::array<Part, kParts>& parts() { return parts_; }

private:
    /// From the hash's highest bits, under a seed of its own: a part's keys then share nothing of the low bits by which
    /// the part places them, whatever the process's own seed.
    static size_t indexOf(const QString& key) {
        constexpr size_t kSeed = 0x9e3779b97f4a7c15U;
        return qHash(key, kSeed) >> (8 * sizeof(size_t) - kPartBits);
    }

    std::array<Part, kParts> parts_;
};

} // namespace tempi
