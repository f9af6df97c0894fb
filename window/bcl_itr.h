#pragma once
// Iteration cursors over any container: the container and the current
// position; whether an element is left, and the next one (advancing).
// Bcl_itr hands out modifiable elements, Bcl_citr read-only ones. They own
// nothing; the container must outlive them and not change size meanwhile.
#include <iterator>

template <class Container> class Bcl_itr {
public:
    explicit Bcl_itr(Container& container) : container_(&container), pos_(std::begin(container)) {}

    bool has_next() const { return pos_ != std::end(*container_); }
    auto& next() { return *pos_++; }

private:
    Container* container_;
    decltype(std::begin(std::declval<Container&>())) pos_;
};

template <class Container> class Bcl_citr {
public:
    explicit Bcl_citr(const Container& container) : container_(&container), pos_(std::cbegin(container)) {}

    bool has_next() const { return pos_ != std::cend(*container_); }
    const auto& next() { return *pos_++; }

private:
    const Container* container_;
    decltype(std::cbegin(std::declval<const Container&>())) pos_;
};
