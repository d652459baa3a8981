// Tells the latest of several overlapping loads from those that it has overtaken.
#pragma once

#include <memory>

namespace tempi {

class Generation {
public:
    class Turn {
    public:
        bool isLatest() const { return *latest_ == number_; }
        int number() const { return number_; }

    private:
        friend Generation;
        explicit Turn(std::shared_ptr<const int> latest) : latest_(std::move(latest)), number_(*latest_) {}

        std::shared_ptr<const int> latest_;
        int number_;
    };

    Generation() = default;
    Generation(const Generation&) = delete;
    Generation& operator=(const Generation&) = delete;

    /// Starts a turn, which overtakes all earlier ones.
    Turn next() {
        invalidate();
        return current();
    }

    /// Joins the latest turn without overtaking it.
    Turn current() const { return Turn(latest_); }

    /// Overtakes every turn without starting one.
    void invalidate() { ++*latest_; }

    /// How many times the generation has moved; 0 at first.
    int number() const { return *latest_; }

private:
    std::shared_ptr<int> latest_ = std::make_shared<int>(0);
};

} // namespace tempi
