#pragma once

#include <optional>
#include <system_error>
#include <utility>

namespace relvo {

// What a file operation gives: its value, or the system's reason it failed (as std::expected will).
template <typename T>
class FileResult {
public:
    FileResult(T value) : value_(std::move(value)) {}
    FileResult(std::error_code error) : error_(error) {}

    bool hasValue() const { return value_.has_value(); }
    explicit operator bool() const { return hasValue(); }
    T& operator*() { return *value_; }
    const T& operator*() const { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // The system's reason of a failure; empty with a value.
    const std::error_code& error() const { return error_; }

private:
    std::optional<T> value_;
    std::error_code error_;
};

// The result of a file operation that gives no value: success, or the system's reason it failed.
template <>
class FileResult<void> {
public:
    FileResult() = default;
    FileResult(std::error_code error) : error_(error) {}

    bool hasValue() const { return !error_; }
    explicit operator bool() const { return hasValue(); }
    const std::error_code& error() const { return error_; }

private:
    std::error_code error_;
};

}  // namespace relvo
