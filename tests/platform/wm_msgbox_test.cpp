// MessageBoxA: its buttons and answers, keys, owner, and the modal script.
#include "tests/platform/wm_fixture.h"

#include <atomic>

#include "foundation/bcl_thread.h"

TEST_F(Wm_test, MessageBoxesOfEachKindAnswerWithTheButtonPressed)
{
    struct Case {
        UINT type;
        std::vector<int> buttons;
        int press;
    } cases[] = {
        {MB_OK, {IDOK}, IDOK},
        {MB_YESNO | MB_ICONQUESTION, {IDYES, IDNO}, IDNO},
        {MB_YESNOCANCEL | MB_ICONEXCLAMATION, {IDYES, IDNO, IDCANCEL}, IDCANCEL},
        {MB_OKCANCEL | MB_ICONHAND | MB_SYSTEMMODAL, {IDOK, IDCANCEL}, IDOK},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        std::vector<w32test::Message_box_seen> seen;
        w32test::set_modal_script(w32test::answer_message_boxes(c.press, &seen));
        EXPECT_EQ(MessageBoxA(nullptr, "ウィンドウを登録できませんでした。", "エラー", c.type), c.press);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].text, "ウィンドウを登録できませんでした。");
        EXPECT_EQ(seen[0].caption, "エラー");
        EXPECT_EQ(seen[0].buttons, c.buttons);
        EXPECT_FALSE(seen[0].has_owner);
        EXPECT_EQ(w32test::find_window("MessageBox"), nullptr) << "the box is gone afterwards";
    }
}

TEST_F(Wm_test, AMessageBoxAnswersItsKeysAndDisablesItsOwnerWhileOpen)
{
    HWND owner = top();
    w32test::pump();
    struct Case {
        UINT type;
        std::function<void()> keys;
        int want;
    } cases[] = {
        {MB_OKCANCEL, [] { w32test::key(VK_ESCAPE); }, IDCANCEL},
        {MB_OK, [] { w32test::key(VK_ESCAPE); }, IDOK},
        {MB_YESNO | MB_DEFBUTTON2, [] { w32test::key(VK_RETURN); }, IDNO},
        {MB_YESNOCANCEL,
            [] {
                w32test::key(VK_RIGHT);
                w32test::key(VK_RETURN);
            },
            IDNO},
        {MB_YESNO,
            [] {
                w32test::key(VK_ESCAPE);
                w32test::type("y");
            },
            IDYES},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "row " << (&c - cases));
        bool owner_disabled = false;
        w32test::set_modal_script([&](HWND) {
            owner_disabled = !IsWindowEnabled(owner);
            c.keys();
        });
        EXPECT_EQ(MessageBoxA(owner, "question", "caption", c.type), c.want) << c.type;
        EXPECT_TRUE(owner_disabled);
        EXPECT_TRUE(IsWindowEnabled(owner));
        EXPECT_EQ(GetActiveWindow(), owner);
    }
}

TEST_F(Wm_test, MessageBoxDrawsItsTextAndButtons)
{
    HWND seen = nullptr;
    COLORREF face = 0;
    bool text_area_has_ink = false;
    w32test::set_modal_script([&](HWND box) {
        seen = box;
        HWND ok = w32test::find_control(box, IDOK);
        face = w32test::pixel(ok, 3, 3);
        HWND text = w32test::find_control(box, 0xFFFF);
        RECT r;
        GetClientRect(text, &r);
        for (int y = 0; y < r.bottom && !text_area_has_ink; ++y) {
            for (int x = 0; x < r.right; ++x) {
                if (COLORREF c = w32test::pixel(text, x, y); GetRValue(c) < 0x60 && GetGValue(c) < 0x60) {
                    text_area_has_ink = true;
                    break;
                }
            }
        }
        w32test::press_button(box, IDOK);
    });
    MessageBoxA(nullptr, "エラーが起きました", "エラー", MB_OK | MB_ICONWARNING);
    ASSERT_TRUE(seen);
    EXPECT_EQ(face, GetSysColor(COLOR_BTNFACE));
    EXPECT_TRUE(text_area_has_ink);
}

namespace {
struct Idle : Bcl_thread {
    uint32_t run() override { return 0; }
};
}  // namespace

TEST_F(Wm_test, ThreadFailuresAreReportedInMessageBoxes)
{
    GetSystemMetrics(SM_CXSCREEN);  // brings the window manager up
    std::vector<w32test::Message_box_seen> seen;
    w32test::set_modal_script(w32test::answer_message_boxes(IDOK, &seen));
    Idle t;
    t.start(0, 0);
    t.start(0, 0);  // refused: the handle is still held
    t.close_handle();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_FALSE(seen[0].text.empty());
}

TEST_F(Wm_test, TaskModalBoxesWithoutOwnerHoldEveryWindow)
{
    HWND a = top(0, 0), b = top(400, 0);
    w32test::pump();
    bool held = false;
    w32test::set_modal_script([&](HWND box) {
        held = !IsWindowEnabled(a) && !IsWindowEnabled(b) && IsWindowEnabled(box);
        w32test::press_button(box, IDOK);
    });
    EXPECT_EQ(MessageBoxA(nullptr, "text", "caption", MB_OK | MB_TASKMODAL), IDOK);
    EXPECT_TRUE(held);
    EXPECT_TRUE(IsWindowEnabled(a) && IsWindowEnabled(b));
    w32test::set_modal_script([&](HWND box) {
        held = IsWindowEnabled(a) && IsWindowEnabled(b);
        w32test::press_button(box, IDOK);
    });
    MessageBoxA(nullptr, "text", "caption", MB_OK | MB_SYSTEMMODAL);
    EXPECT_TRUE(held) << "a box without owner and without MB_TASKMODAL holds nobody";
}
