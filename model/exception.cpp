/*
 * Builds the text each exception shows. The four file errors return fixed text, Ver_err_exception
 * formats the version it was given, Invalid_err_exception returns its stored text, and
 * Csv_err_exception adds the record number and the item's word.
 */
#include "model/exception.h"

Bcl_str Data_kind_err_exception::get_message() const
{
    return Bcl_str("はKorvaloのファイルではありません。");
}

Bcl_str File_err_exception::get_message() const
{
    return Bcl_str("は異常です。");
}

Bcl_str File_open_err_exception::get_message() const
{
    return Bcl_str("は開けません。");
}

Ver_err_exception::Ver_err_exception(int32_t version) : version_(version) {}

Bcl_str Ver_err_exception::get_message() const
{
    Bcl_str number;
    // version_ holds the version times 100, so 210 prints as 2.10 and 205 as 2.05: the hundreds
    // give the major part and the remainder always gets two digits.
    number.format("%d.%02d", version_ / 100, version_ % 100);
    return Bcl_str("はこのプログラムでは読めません。\nプログラムバージョン") + number + "以降を御使用ください。";
}

Invalid_err_exception::Invalid_err_exception(const Bcl_str& text) : text_(text) {}

Bcl_str Invalid_err_exception::get_message() const
{
    return text_;
}

Csv_err_exception::Csv_err_exception(int32_t line, const Bcl_str& item) : line_(line), item_(item) {}

Bcl_str Csv_err_exception::get_message() const
{
    Bcl_str message;
    // The parenthesis opened here is closed after item_, so record 3 with the item 節 reads 3行目 節
    // inside the parentheses.
    message.format("は異常です。(%d行目 ", line_);
    return message + item_ + ")";
}
