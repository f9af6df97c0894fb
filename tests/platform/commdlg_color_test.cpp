// ChooseColorA: the colour it opens on, swatches, the fields and the
// spectrum, the caller's custom colours, and the records it refuses.
#include "tests/platform/wm_fixture.h"

namespace {

// The value ChooseColorA returned, paired with the rgbResult it left in the record.
struct Chooser_run {
    BOOL ok;
    COLORREF result;
};

// One run of the chooser over `owner`, answered by `script`.
Chooser_run run_chooser(HWND owner, COLORREF* custom, DWORD flags, COLORREF initial, w32test::Modal_script script)
{
    // The script must be installed before the call because ChooseColorA does not return until the
    // dialog closes. It is cleared afterwards so that it does not answer dialogs opened later by
    // other tests.
    w32test::set_modal_script(std::move(script));
    CHOOSECOLORA cc{};
    cc.lStructSize = sizeof cc;
    cc.hwndOwner = owner;
    cc.rgbResult = initial;
    cc.lpCustColors = custom;
    cc.Flags = flags;
    BOOL ok = ChooseColorA(&cc);
    w32test::set_modal_script(nullptr);
    // rgbResult is read back even when the call returned FALSE. The Esc case depends on this to
    // show that a cancel leaves the colour the caller put in.
    return Chooser_run{ok, cc.rgbResult};
}

std::string field(HWND chooser, char which)
{
    return w32test::text_of(w32test::color_field(chooser, which));
}

}  // namespace

TEST_F(Wm_test, ColorChooserOpensOnTheCallersColourAndAnswersWithTheOneChosen)
{
    HWND owner = top();
    COLORREF custom[16];
    // Every custom slot starts white, so the white basic swatch (index 47) and the custom slots
    // cannot be told apart by colour alone.
    std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
    struct Case {
        const char* name;
        DWORD flags;
        w32test::Modal_script script;
        BOOL ok;
        COLORREF result;
    } cases[] = {
        {"OK at once keeps the colour given", CC_RGBINIT, [](HWND d) { w32test::press_button(d, IDOK); }, TRUE,
            RGB(12, 34, 56)},
        {"Esc cancels and leaves the record's colour", CC_RGBINIT, [](HWND) { w32test::key(VK_ESCAPE); }, FALSE,
            RGB(12, 34, 56)},
        {"red, green and blue typed into the fields", CC_RGBINIT,
            [](HWND d) { w32test::choose_color(d, RGB(200, 100, 7)); }, TRUE, RGB(200, 100, 7)},
        {"the white basic colour clicked", CC_RGBINIT,
            [](HWND d) {
                POINT at;
                HWND grid = w32test::color_swatch(d, false, 47, at);
                w32test::click(grid, at.x, at.y);
                w32test::press_button(d, IDOK);
            },
            TRUE, RGB(255, 255, 255)},
        {"without CC_RGBINIT the chooser opens on black", 0, [](HWND d) { w32test::press_button(d, IDOK); }, TRUE,
            RGB(0, 0, 0)},
    };
    for (const Case& c : cases) {
        bool owner_held = false;
        // Each case's script is wrapped so that it first records whether the owner is disabled
        // while the chooser is up. The test can then also check that the owner is enabled again
        // afterwards.
        Chooser_run r = run_chooser(owner, custom, c.flags, RGB(12, 34, 56), [&](HWND d) {
            owner_held = w32test::is_color_chooser(d) && !IsWindowEnabled(owner);
            c.script(d);
        });
        EXPECT_EQ(r.ok, c.ok) << c.name;
        EXPECT_EQ(r.result, c.result) << c.name;
        EXPECT_TRUE(owner_held) << c.name;
        EXPECT_TRUE(IsWindowEnabled(owner)) << c.name;
        // A cancel is not an error, so the extended error is 0 in every case here, including Esc.
        EXPECT_EQ(CommDlgExtendedError(), 0u) << c.name;
    }
}

TEST_F(Wm_test, ColorChooserKeepsItsFieldsSpectrumAndBarInStep)
{
    COLORREF custom[16] = {};
    std::vector<std::string> seen;
    // Starting at pure red with CC_FULLOPEN shows the fields right away. In the hue, saturation
    // and luminance scale red reads 0,240,120, which is the first entry expected in seen.
    Chooser_run r = run_chooser(nullptr, custom, CC_RGBINIT | CC_FULLOPEN, RGB(255, 0, 0), [&](HWND d) {
        // Opened in full: the fields show red in both scales.
        EXPECT_TRUE(IsWindowVisible(w32test::color_field(d, 'H')));
        seen.push_back(field(d, 'H') + "," + field(d, 'S') + "," + field(d, 'L'));
        // Luminance at the top of its bar is white, whatever the hue.
        w32test::click(w32test::color_lum_bar(d), 3, 0);
        w32test::pump();
        seen.push_back(field(d, 'R') + "," + field(d, 'G') + "," + field(d, 'B'));
        // Back to the middle of the bar, then the spectrum's left edge at
        // the top: hue 0, full saturation.
        w32test::type_into(d, GetDlgCtrlID(w32test::color_field(d, 'L')), "120");
        w32test::pump();
        w32test::click(w32test::color_spectrum(d), 0, 0);
        w32test::pump();
        seen.push_back(field(d, 'R') + "," + field(d, 'G') + "," + field(d, 'B'));
        // A hue typed: 80 is green.
        w32test::type_into(d, GetDlgCtrlID(w32test::color_field(d, 'H')), "80");
        w32test::pump();
        seen.push_back(field(d, 'R') + "," + field(d, 'G') + "," + field(d, 'B'));
        // Too large a number stands for the largest, and leaving the field shows it.
        w32test::type_into(d, GetDlgCtrlID(w32test::color_field(d, 'B')), "999");
        w32test::pump();
        w32test::key(VK_TAB);
        w32test::pump();
        seen.push_back(field(d, 'B'));
        w32test::press_button(d, IDOK);
    });
    EXPECT_TRUE(r.ok);
    // The last steps set hue 80, which gives 0,255,0, and then raise blue to 999, which is shown
    // as 255. OK therefore returns 0,255,255.
    EXPECT_EQ(r.result, RGB(0, 255, 255));
    EXPECT_EQ(seen, (std::vector<std::string>{"0,240,120", "255,255,255", "255,0,0", "0,255,0", "255"}));
}

TEST_F(Wm_test, ColorChooserWritesCustomColoursIntoTheCallersArray)
{
    COLORREF custom[16];
    std::fill(std::begin(custom), std::end(custom), RGB(255, 255, 255));
    // First run: custom swatch 3 chosen, a colour mixed and added, then
    // cancelled: the caller's array keeps the colour all the same.
    Chooser_run first = run_chooser(nullptr, custom, CC_RGBINIT, 0, [](HWND d) {
        POINT at;
        HWND grid = w32test::color_swatch(d, true, 3, at);
        w32test::click(grid, at.x, at.y);
        w32test::pump();
        w32test::click_text(d, "色の作成(&D) >>");
        w32test::pump();
        for (auto [letter, value] : {std::pair{'R', "10"}, {'G', "20"}, {'B', "30"}}) {
            w32test::type_into(d, GetDlgCtrlID(w32test::color_field(d, letter)), value);
            w32test::pump();
        }
        w32test::click_text(d, "作成した色に追加");
        w32test::pump();
        w32test::press_button(d, IDCANCEL);
    });
    EXPECT_FALSE(first.ok);
    // The cancel leaves slot 3 changed in the caller's array and every other slot still white.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(custom[i], i == 3 ? RGB(10, 20, 30) : RGB(255, 255, 255)) << "slot " << i;
    }

    // Second run: the swatch shows it, and clicking it chooses it.
    COLORREF shown = 0;
    // No CC_RGBINIT this time. Any colour that comes back can only come from clicking the custom
    // swatch that the first run filled.
    Chooser_run second = run_chooser(nullptr, custom, 0, 0, [&](HWND d) {
        POINT at;
        HWND grid = w32test::color_swatch(d, true, 3, at);
        shown = w32test::pixel(grid, at.x, at.y);
        w32test::click(grid, at.x, at.y);
        w32test::press_button(d, IDOK);
    });
    EXPECT_EQ(shown, RGB(10, 20, 30));
    EXPECT_TRUE(second.ok);
    EXPECT_EQ(second.result, RGB(10, 20, 30));
}

TEST_F(Wm_test, ColorChooserFullOpenAndPreventFullOpen)
{
    COLORREF custom[16] = {};
    struct Case {
        const char* name;
        DWORD flags;
        bool fields_shown;
        bool define_enabled;
    } cases[] = {
        {"closed", 0, false, true},
        {"CC_FULLOPEN", CC_FULLOPEN, true, false},
        {"CC_PREVENTFULLOPEN", CC_PREVENTFULLOPEN, false, false},
    };
    for (const Case& c : cases) {
        bool shown = false, enabled = false;
        int width = 0, full_width = 0;
        // The width is taken before and after the define button is clicked. That click is made
        // only when the button is enabled, so in the two other cases both widths are the same
        // size.
        run_chooser(nullptr, custom, c.flags, 0, [&](HWND d) {
            shown = IsWindowVisible(w32test::color_field(d, 'R'));
            HWND define = w32test::find_text(d, "色の作成(&D) >>");
            enabled = IsWindowEnabled(define);
            RECT r;
            GetClientRect(d, &r);
            width = r.right;
            if (enabled) {
                w32test::click(define);
                w32test::pump();
            }
            GetClientRect(d, &r);
            full_width = r.right;
            w32test::key(VK_ESCAPE);
        });
        EXPECT_EQ(shown, c.fields_shown) << c.name;
        EXPECT_EQ(enabled, c.define_enabled) << c.name;
        if (c.define_enabled) {
            EXPECT_GT(full_width, width) << c.name << ": the right half opens";
        }
    }
}

TEST_F(Wm_test, ColorChooserRefusesRecordsItCannotRun)
{
    COLORREF custom[16] = {};
    struct Case {
        const char* name;
        DWORD size;
        COLORREF* custom;
        DWORD flags;
        DWORD error;
    } cases[] = {
        {"a 32-bit size", 36, custom, 0, CDERR_STRUCTSIZE},
        {"no custom colours", sizeof(CHOOSECOLORA), nullptr, 0, CDERR_INITIALIZATION},
        {"a hook", sizeof(CHOOSECOLORA), custom, CC_ENABLEHOOK, CDERR_DIALOGFAILURE},
    };
    for (const Case& c : cases) {
        bool opened = false;
        // If the dialog opened, the script would record it and press Esc. That keeps a refused
        // record from hanging the test while still exposing the failure.
        w32test::set_modal_script([&](HWND d) {
            opened = true;
            w32test::key(VK_ESCAPE);
            (void)d;
        });
        CHOOSECOLORA cc{};
        cc.lStructSize = c.size;
        cc.lpCustColors = c.custom;
        cc.Flags = c.flags;
        EXPECT_FALSE(ChooseColorA(&cc)) << c.name;
        EXPECT_EQ(CommDlgExtendedError(), c.error) << c.name;
        EXPECT_FALSE(opened) << c.name;
    }
}
