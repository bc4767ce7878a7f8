#pragma once
// An optional value kept out of line: one pointer wide, whatever the size of T.
//
// A record with several large optional parts (an event's five options, a reward's
// change records) pays for every part inline with std::optional, present or not: ten
// thousand event rows came to 18 MB, most of it empty options, all of it fresh memory
// the reader had to prepare.  HeapOptional stores a present value in an allocation of
// its own and an absent one as a null pointer, and otherwise reads like std::optional
// (`if (row.Option1)`, `row.Option1->displayText`, `*row.Option1`, assignment from a
// value, `emplace`, `reset`).  Copies are deep, so records keep their value semantics.
#include <memory>
#include <optional>
#include <utility>

namespace lantern {

template <typename T>
class HeapOptional {
public:
    using value_type = T;

    HeapOptional() = default;
    HeapOptional(std::nullopt_t) {}
    HeapOptional(const T& value) : value_(std::make_unique<T>(value)) {}
    HeapOptional(T&& value) : value_(std::make_unique<T>(std::move(value))) {}
    HeapOptional(const HeapOptional& other)
        : value_(other.value_ ? std::make_unique<T>(*other.value_) : nullptr) {}
    HeapOptional(HeapOptional&&) noexcept = default;
    HeapOptional& operator=(const HeapOptional& other) {
        if (this != &other) value_ = other.value_ ? std::make_unique<T>(*other.value_) : nullptr;
        return *this;
    }
    HeapOptional& operator=(HeapOptional&&) noexcept = default;
    HeapOptional& operator=(std::nullopt_t) {
        value_.reset();
        return *this;
    }
    HeapOptional& operator=(const T& value) { return Assign(value); }
    HeapOptional& operator=(T&& value) { return Assign(std::move(value)); }

    template <typename... Args>
    T& emplace(Args&&... args) {
        value_ = std::make_unique<T>(std::forward<Args>(args)...);
        return *value_;
    }
    void reset() { value_.reset(); }

    bool has_value() const { return value_ != nullptr; }
    explicit operator bool() const { return has_value(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return value_.get(); }
    const T* operator->() const { return value_.get(); }

private:
    template <typename U>
    HeapOptional& Assign(U&& value) {
        // An existing value is overwritten where it lies, as std::optional does.
        if (value_) {
            *value_ = std::forward<U>(value);
        } else {
            value_ = std::make_unique<T>(std::forward<U>(value));
        }
        return *this;
    }

    std::unique_ptr<T> value_;
};

}  // namespace lantern
