#pragma once
// A date-time picker attached to a "DTP" item of a plain host window, as a
// dialog would have it, with the host recording the picker's notifications.
#include <memory>
#include <string>
#include <vector>

#include "support/window_classes.h"
#include "tests/message_sequence.h"
#include "tests/window/ctrl_fixture.h"
#include "window/dtpicker/bcl_dtpicker.h"

class Dtp_test : public Ctrl_test {
protected:
    static constexpr int picker_id = 1405;
    static inline std::vector<UINT> dtp_codes;

    void SetUp() override
    {
        Ctrl_test::SetUp();
        ASSERT_TRUE(dtpicker_class_registered());
        dtp_codes.clear();
        handler = [](UINT m, WPARAM wp, LPARAM lp, LRESULT&) {
            if (m == WM_NOTIFY && wp == picker_id) {
                dtp_codes.push_back(reinterpret_cast<NMHDR*>(lp)->code);
            }
            return false;
        };
    }

    // A picker of the template style at (x, y) of the host.
    Bcl_dtpicker& make(DWORD style, int x = 20, int y = 20, int w = 160, int h = 24)
    {
        item("DTP", picker_id, x, y, w, h, WS_TABSTOP | style);
        picker_ = std::make_unique<Bcl_dtpicker>();
        picker_->attach(&host_, picker_id);
        w32test::pump();
        dtp_codes.clear();
        return *picker_;
    }
    HWND part(int id) const { return GetDlgItem(picker_->get_hwnd(), id); }
    HWND edit() const { return part(Bcl_dtp_edit::control_id); }
    std::string text() const { return w32test::text_of(edit()); }
    std::pair<int, int> selection() const
    {
        DWORD start = 0, end = 0;
        SendMessageA(edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return {static_cast<int>(start), static_cast<int>(end)};
    }
    int count(UINT code) const
    {
        int n = 0;
        for (UINT c : dtp_codes) {
            n += c == code;
        }
        return n;
    }
    // The open drop-down calendar's month calendar, or null.
    HWND calendar() const
    {
        HWND popup = reinterpret_cast<HWND>(SendMessageA(picker_->get_hwnd(), DTM_GETMONTHCAL, 0, 0));
        return popup ? GetDlgItem(popup, 104) : nullptr;
    }

    void TearDown() override
    {
        picker_.reset();
        Ctrl_test::TearDown();
    }

    std::unique_ptr<Bcl_dtpicker> picker_;
};

inline std::string ymd(const Bcl_date& d)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", d.get_year(), d.get_month(), d.get_day());
    return buf;
}
