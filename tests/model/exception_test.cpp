/*
 * Checks that each exception class reports its fixed text through the common Exception base, and
 * that a copied exception keeps its text after the source is destroyed.
 */
#include <gtest/gtest.h>

#include <functional>

#include "model/exception.h"

TEST(Exception, EveryClassCarriesItsOwnText)
{
    // Ver_err_exception shows its number as hundredths: 110 becomes 1.10 and 7 becomes 0.07;
    // Csv_err_exception adds the line number and its text in brackets.
    struct Case {
        std::function<void()> raise;
        const char* text;
    } cases[] = {
        {[] { throw Data_kind_err_exception(); }, "はKorvaloのファイルではありません。"},
        {[] { throw File_err_exception(); }, "は異常です。"},
        {[] { throw File_open_err_exception(); }, "は開けません。"},
        {[] { throw Ver_err_exception(110); },
            "はこのプログラムでは読めません。\nプログラムバージョン1.10以降を御使用ください。"},
        {[] { throw Ver_err_exception(7); },
            "はこのプログラムでは読めません。\nプログラムバージョン0.07以降を御使用ください。"},
        {[] { throw Invalid_err_exception("Groupのidx異常"); }, "Groupのidx異常"},
        {[] { throw Invalid_err_exception(""); }, ""},
        {[] { throw Csv_err_exception(12, "結果"); }, "は異常です。(12行目 結果)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        try {
            c.raise();
            // Reached only when raise() returned without throwing.
            ADD_FAILURE() << "nothing raised for " << c.text;
        } catch (const Exception& e) {
            EXPECT_EQ(Bcl_str(c.text), e.get_message());
        }
    }
}

TEST(Exception, CopyKeepsTextAfterSourceIsGone)
{
    // Allocating on the heap lets the source be deleted before the copy's text is read.
    Invalid_err_exception* source = new Invalid_err_exception("stage異常");
    Invalid_err_exception copy(*source);
    delete source;
    EXPECT_EQ(Bcl_str("stage異常"), copy.get_message());
}
