// Tab and Shift+Tab through every dialog of the program's resource script:
// each goes round the tab stops in template order, and a date picker,
// though made of child windows, is one stop that Tab leaves for the next.
#include <memory>
#include <vector>

#include "tests/window/tab_cycle.h"
#include "tests/window/wnd_fixture.h"
#include "window/bcl_picbox.h"
#include "window/dtpicker/bcl_dtpicker.h"

namespace {

// A dialog as the program's own would have it: its pickers attached (which
// makes their parts), nothing else done.
struct Plain_dialog {
    static inline Bcl_wnd dialog;
    static inline std::vector<std::unique_ptr<Bcl_dtpicker>> pickers;

    static INT_PTR CALLBACK proc(HWND h, UINT m, WPARAM, LPARAM)
    {
        if (m != WM_INITDIALOG) {
            return FALSE;
        }
        attach_pickers(h);
        return TRUE;
    }
    static void attach_pickers(HWND h)
    {
        dialog.set_hwnd(h);
        for (HWND c = GetWindow(h, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
            if (w32test::class_of(c) == "DTP") {
                pickers.push_back(std::make_unique<Bcl_dtpicker>());
                pickers.back()->attach(&dialog, GetDlgCtrlID(c));
            }
        }
    }
};

class Dialog_tab_order_test : public Wnd_test {
protected:
    void SetUp() override
    {
        Wnd_test::SetUp();
        // Other tests of this program register these classes once for
        // good: what this one registers goes again at its end.
        WNDCLASSEXA known{};
        known.cbSize = sizeof known;
        if (!GetClassInfoExA(nullptr, "DTP", &known)) {
            ASSERT_TRUE(Bcl_dtpicker().register_class(nullptr));
            own_classes_.push_back("DTP");
        }
        if (!GetClassInfoExA(nullptr, "PICTUREBOX", &known)) {
            ASSERT_TRUE(Bcl_picbox().register_class(nullptr));
            own_classes_.push_back("PICTUREBOX");
        }
        static bool registered = [] {
            WNDCLASSEXA wc{};
            wc.cbSize = sizeof wc;
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "TabOwner";
            return RegisterClassExA(&wc) != 0;
        }();
        ASSERT_TRUE(registered);
        owner_ = CreateWindowExA(0, "TabOwner", "Korvalo", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 50, 50, 700, 500, nullptr,
            nullptr, nullptr, nullptr);
    }
    void TearDown() override
    {
        Wnd_test::TearDown();
        Plain_dialog::pickers.clear();
        for (const char* c : own_classes_) {
            UnregisterClassA(c, nullptr);
        }
    }
    HWND owner_ = nullptr;
    std::vector<const char*> own_classes_;
};

}  // namespace

TEST_F(Dialog_tab_order_test, EveryDialogOfTheScriptGoesRoundItsStopsInTemplateOrderBothWays)
{
    int pickers_met = 0;
    for (int i = 0; i < korvalo_resources.dialog_count; ++i) {
        const w32i::Res_dialog& t = korvalo_resources.dialogs[i];
        SCOPED_TRACE(tab_cycle::label_of(t));
        Plain_dialog::pickers.clear();
        if (t.style & WS_CHILD) {
            // A page of a chooser: its controls take their place in the
            // chooser's order, so it is walked through the order itself.
            HWND page = CreateDialogParamA(nullptr, tab_cycle::name_of(t), owner_, Plain_dialog::proc, 0);
            ASSERT_TRUE(page);
            std::vector<int> order = tab_cycle::stops(page, t);
            ASSERT_FALSE(order.empty());
            for (std::size_t k = 0; k < order.size(); ++k) {
                HWND from = GetDlgItem(page, order[k]);
                SetFocus(from);
                HWND inside = GetFocus();
                EXPECT_EQ(GetNextDlgTabItem(page, inside, FALSE), GetDlgItem(page, order[(k + 1) % order.size()]));
                EXPECT_EQ(GetNextDlgTabItem(page, inside, TRUE),
                    GetDlgItem(page, order[(k + order.size() - 1) % order.size()]));
                pickers_met += inside != from;
            }
            DestroyWindow(page);
            continue;
        }
        bool ran = false;
        w32test::set_modal_script([&](HWND d) {
            ran = true;
            tab_cycle::expect_cycle(d, t);
            pickers_met += static_cast<int>(Plain_dialog::pickers.size());
            w32test::end_dialog(d, 0);
        });
        DialogBoxParamA(nullptr, tab_cycle::name_of(t), owner_, Plain_dialog::proc, 0);
        EXPECT_TRUE(ran);
    }
    EXPECT_GT(pickers_met, 10) << "the script's pickers were among the stops";
}
