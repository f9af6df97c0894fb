#pragma once

#include <cstdint>

#include "foundation/bcl_str.h"

// Errors of data, files and broken internal conditions. Every handler catches
// a reference to Exception and shows get_message; file errors begin with a
// particle so that the catcher can put the file's path in front.
class Exception {
public:
    virtual Bcl_str get_message() const = 0;

protected:
    ~Exception() = default;
};

class Data_kind_err_exception final : public Exception {
public:
    Bcl_str get_message() const override;
};

class File_err_exception final : public Exception {
public:
    Bcl_str get_message() const override;
};

class File_open_err_exception final : public Exception {
public:
    Bcl_str get_message() const override;
};

class Ver_err_exception final : public Exception {
public:
    // version: the oldest program version that reads the file, times 100.
    explicit Ver_err_exception(int32_t version);
    Bcl_str get_message() const override;

private:
    int32_t version_;
};

class Invalid_err_exception final : public Exception {
public:
    explicit Invalid_err_exception(const Bcl_str& text);
    Bcl_str get_message() const override;

private:
    Bcl_str text_;
};

class Csv_err_exception final : public Exception {
public:
    Csv_err_exception(int32_t line, const Bcl_str& item);
    Bcl_str get_message() const override;

private:
    int32_t line_;
    Bcl_str item_;
};
