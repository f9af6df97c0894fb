// SysListView32: the notifications the program counts on and their order,
// mouse and keyboard, custom draw on the notification's DC, hit tests and
// rectangles, scrolling by rows and the bars of a list filled row by row,
// sorting, info tips.
#include <map>

#include "tests/platform/wm_fixture.h"

namespace {

// One WM_NOTIFY the parent received from the list, reduced to the fields the tests compare; the
// defaulted == lets a whole vector of expected notes be checked with a single EXPECT_EQ.
struct Note {
    UINT code;
    // For LVN_KEYDOWN this holds the virtual-key code; for every other code it is the
    // notification's iItem, -1 where no row is meant.
    int item;
    int sub;
    // uNewState and uOldState of the NMLISTVIEW; they stay 0 for key-downs.
    UINT new_state;
    UINT old_state;
    bool operator==(const Note&) const = default;
};

// Gives gtest a readable form for failing comparisons, e.g. "ITEMCHANGED(1,0,0x1003,0x1000)": the
// code's name, item, sub-item, then both states in hex.
std::ostream& operator<<(std::ostream& os, const Note& n)
{
    // Built once on first use; any code missing from the table prints as "?".
    static const std::map<UINT, const char*> names{{LVN_ITEMCHANGING, "ITEMCHANGING"}, {LVN_ITEMCHANGED, "ITEMCHANGED"},
        {LVN_INSERTITEM, "INSERTITEM"}, {LVN_DELETEITEM, "DELETEITEM"}, {LVN_DELETEALLITEMS, "DELETEALLITEMS"},
        {LVN_COLUMNCLICK, "COLUMNCLICK"}, {LVN_BEGINDRAG, "BEGINDRAG"}, {LVN_KEYDOWN, "KEYDOWN"}, {NM_CLICK, "CLICK"},
        {NM_DBLCLK, "DBLCLK"}, {NM_RCLICK, "RCLICK"}};
    auto it = names.find(n.code);
    // std::dec is restored at the end so output written to the stream afterwards is not left in
    // hex.
    return os << (it != names.end() ? it->second : "?") << "(" << n.item << "," << n.sub << ",0x" << std::hex
              << n.new_state << ",0x" << n.old_state << std::dec << ")";
}

// With LVS_EX_CHECKBOXES, state image 1 is the empty box and 2 the checked one;
// INDEXTOSTATEIMAGEMASK shifts the index into bits 12 to 15, so these are 0x1000 and 0x2000.
const UINT unchecked = INDEXTOSTATEIMAGEMASK(1);
const UINT checked = INDEXTOSTATEIMAGEMASK(2);
// Used both as a state and as a mask, so one call selects and focuses a row together.
const UINT sel_focus = LVIS_SELECTED | LVIS_FOCUSED;

// Builds a report-view list inside a top-level parent and records the list's notifications in
// notes_, with the option of refusing chosen codes.
class Listview_test : public Wm_test {
protected:
    HWND parent_ = nullptr;
    HWND lv_ = nullptr;
    // Filled by the handler that make installs; tests clear it before each step they check.
    std::vector<Note> notes_;
    // Codes the parent refuses (answers TRUE to).
    std::vector<UINT> refuse_;

    // style is added to LVS_REPORT and the list gets control id 100; ex replaces the extended
    // style, since a zero wParam to LVM_SETEXTENDEDLISTVIEWSTYLE applies to every bit.
    void make(
        DWORD style = LVS_SINGLESEL | LVS_SHOWSELALWAYS, DWORD ex = LVS_EX_FULLROWSELECT, int w = 300, int h = 200)
    {
        parent_ = top(50, 50, 420, 320);
        lv_ = CreateWindowExA(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "",
            WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | style, 10, 10, w, h, parent_,
            reinterpret_cast<HMENU>(100), nullptr, nullptr);
        // In a void function this assertion returns early, so no handler is installed when the
        // list could not be made.
        ASSERT_TRUE(lv_);
        SendMessageA(lv_, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, ex);
        // r is set only on the path that returns true, where it becomes the parent's answer to the
        // notification.
        Recorder::handler = [this](HWND, UINT m, WPARAM, LPARAM lp, LRESULT& r) {
            if (m != WM_NOTIFY) {
                return false;
            }
            auto* hdr = reinterpret_cast<NMHDR*>(lp);
            // Notes from other windows, custom draw and focus changes are dropped: they would
            // crowd every expected list, and custom draw has its own test.
            if (hdr->hwndFrom != lv_ || hdr->code == NM_CUSTOMDRAW || hdr->code == NM_SETFOCUS
                || hdr->code == NM_KILLFOCUS) {
                return false;
            }
            Note n{hdr->code, -1, 0, 0, 0};
            if (hdr->code == LVN_KEYDOWN) {
                // Key-downs carry an NMLVKEYDOWN, not an NMLISTVIEW, so only the key is taken.
                n.item = reinterpret_cast<NMLVKEYDOWN*>(lp)->wVKey;
            } else {
                // NM_CLICK and its kin send an NMITEMACTIVATE, which begins with the same iItem,
                // iSubItem and state fields, so one cast serves every other code.
                auto* nm = reinterpret_cast<NMLISTVIEW*>(lp);
                n = Note{hdr->code, nm->iItem, nm->iSubItem, nm->uNewState, nm->uOldState};
            }
            notes_.push_back(n);
            // TRUE vetoes an LVN_ITEMCHANGING and, for LVN_DELETEALLITEMS, stops the per-item
            // LVN_DELETEITEM notes, as the first test shows.
            r = std::find(refuse_.begin(), refuse_.end(), hdr->code) != refuse_.end();
            return true;
        };
    }
    // Index 99 lies past any column count used here, so each column is appended at the end;
    // LVCF_SUBITEM is set with iSubItem left at 0.
    void column(int width, const char* text, int fmt = LVCFMT_LEFT)
    {
        LVCOLUMNA c{};
        c.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
        c.fmt = fmt;
        c.cx = width;
        c.pszText = const_cast<char*>(text);
        SendMessageA(lv_, LVM_INSERTCOLUMNA, 99, reinterpret_cast<LPARAM>(&c));
    }
    // Returns the index the list gave the new item, which for a position past the end is the next
    // free one.
    int item(int pos, const char* text, LPARAM param = 0)
    {
        LVITEMA it{};
        it.mask = LVIF_TEXT | LVIF_PARAM;
        it.iItem = pos;
        it.pszText = const_cast<char*>(text);
        it.lParam = param;
        return static_cast<int>(SendMessageA(lv_, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    }
    // LVM_SETITEMTEXT reads only iSubItem and pszText from the struct; the row comes in wParam.
    void sub(int i, int s, const char* text)
    {
        LVITEMA it{};
        it.iSubItem = s;
        it.pszText = const_cast<char*>(text);
        SendMessageA(lv_, LVM_SETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
    }
    // Reads into a zeroed 64-byte buffer, so a failed call gives "" and a longer text comes back
    // cut to the buffer.
    std::string text(int i, int s)
    {
        char buf[64] = {};
        LVITEMA it{};
        it.iSubItem = s;
        it.pszText = buf;
        it.cchTextMax = sizeof buf;
        SendMessageA(lv_, LVM_GETITEMTEXTA, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
        return buf;
    }
    // Returns the list's own answer, FALSE when the parent refuses the change.
    bool set_state(int i, UINT state, UINT mask)
    {
        LVITEMA it{};
        it.state = state;
        it.stateMask = mask;
        return SendMessageA(lv_, LVM_SETITEMSTATE, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&it));
    }
    // The default mask covers every state bit, state image and overlay included.
    UINT state(int i, UINT mask = 0xffff)
    {
        return static_cast<UINT>(SendMessageA(lv_, LVM_GETITEMSTATE, static_cast<WPARAM>(i), mask));
    }
    RECT item_rect(int i, int code = LVIR_BOUNDS)
    {
        // LVM_GETITEMRECT reads which part is wanted from left on input, so the code must be there
        // before the call.
        RECT r{code, 0, 0, 0};
        SendMessageA(lv_, LVM_GETITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    RECT sub_rect(int i, int s, int code = LVIR_BOUNDS)
    {
        // For LVM_GETSUBITEMRECT, top carries the sub-item and left the part wanted.
        RECT r{code, s, 0, 0};
        SendMessageA(lv_, LVM_GETSUBITEMRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&r));
        return r;
    }
    // Three rows of two columns: "a" "b" "c", application values 10 20 30.
    void fill_three()
    {
        column(100, "名前");
        column(80, "値");
        item(0, "a", 10);
        item(1, "b", 20);
        item(2, "c", 30);
        for (int i = 0; i < 3; ++i) {
            sub(i, 1, "x");
        }
        // Pumping first lets the list finish the insertions, so that clearing notes_ leaves none
        // of their notifications for the test to see.
        w32test::pump();
        notes_.clear();
    }
    // Taken between the tops of rows 0 and 1, so it includes any grid line; it needs at least two
    // rows.
    int row_h() { return item_rect(1).top - item_rect(0).top; }
};

}  // namespace

TEST_F(Listview_test, InsertingSelectingCheckingAndDeletingNotifyInOrder)
{
    // Check boxes give every item the unchecked state image, which is why an insertion is followed
    // by an LVN_ITEMCHANGED reporting it.
    make(LVS_SINGLESEL, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
    column(100, "名前");
    item(0, "a", 10);
    // Inserting at 0 again puts "b" before "a", and both insertions report index 0.
    item(0, "b", 20);  // before "a"
    EXPECT_EQ(notes_,
        (std::vector<Note>{{LVN_INSERTITEM, 0, 0, 0, 0}, {LVN_ITEMCHANGED, 0, 0, unchecked, 0},
            {LVN_INSERTITEM, 0, 0, 0, 0}, {LVN_ITEMCHANGED, 0, 0, unchecked, 0}}))
        << "insertion reports the new item's state";
    EXPECT_EQ(text(0, 0), "b");

    // Each step starts from the state the one before left, so their order matters.
    struct Step {
        const char* name;
        int item;
        UINT state;
        UINT mask;
        std::vector<Note> expected;
    } steps[] = {
        {"select 1", 1, sel_focus, sel_focus,
            {{LVN_ITEMCHANGING, 1, 0, unchecked | sel_focus, unchecked},
                {LVN_ITEMCHANGED, 1, 0, unchecked | sel_focus, unchecked}}},
        {"select 0 takes selection and focus from 1", 0, sel_focus, sel_focus,
            {{LVN_ITEMCHANGING, 1, 0, unchecked, unchecked | sel_focus},
                {LVN_ITEMCHANGED, 1, 0, unchecked, unchecked | sel_focus},
                {LVN_ITEMCHANGING, 0, 0, unchecked | sel_focus, unchecked},
                {LVN_ITEMCHANGED, 0, 0, unchecked | sel_focus, unchecked}}},
        {"the same state again", 0, sel_focus, sel_focus, {}},
        {"check 1", 1, checked, LVIS_STATEIMAGEMASK,
            {{LVN_ITEMCHANGING, 1, 0, checked, unchecked}, {LVN_ITEMCHANGED, 1, 0, checked, unchecked}}},
    };
    // "select 0" shows the single-selection order: row 1 loses selection and focus before row 0
    // gains them; "the same state again" changes nothing, sends nothing and still returns TRUE.
    for (const Step& s : steps) {
        notes_.clear();
        EXPECT_TRUE(set_state(s.item, s.state, s.mask)) << s.name;
        EXPECT_EQ(notes_, s.expected) << s.name;
    }

    notes_.clear();
    // Row 1 is "a", checked by the last step; refusing the change gives only the CHANGING note, no
    // CHANGED, and a FALSE answer.
    refuse_ = {LVN_ITEMCHANGING};
    EXPECT_FALSE(set_state(1, unchecked, LVIS_STATEIMAGEMASK));
    EXPECT_EQ(state(1, LVIS_STATEIMAGEMASK), checked) << "a refused change is not made";
    EXPECT_EQ(notes_, (std::vector<Note>{{LVN_ITEMCHANGING, 1, 0, unchecked, checked}}));
    refuse_.clear();

    notes_.clear();
    // Deleting row 0 removes "b", so the checked "a" moves up to index 0.
    EXPECT_TRUE(SendMessageA(lv_, LVM_DELETEITEM, 0, 0));
    EXPECT_EQ(notes_, (std::vector<Note>{{LVN_DELETEITEM, 0, 0, 0, 0}}));
    EXPECT_EQ(text(0, 0), "a");
    EXPECT_EQ(state(0, LVIS_STATEIMAGEMASK), checked) << "the remaining item keeps its state";

    // A second row, so the delete-all below has two items to report on.
    item(1, "c");
    notes_.clear();
    SendMessageA(lv_, LVM_DELETEALLITEMS, 0, 0);
    // The LVN_DELETEALLITEMS note comes first, with item -1, then one LVN_DELETEITEM per row.
    EXPECT_EQ(notes_,
        (std::vector<Note>{
            {LVN_DELETEALLITEMS, -1, 0, 0, 0}, {LVN_DELETEITEM, 0, 0, 0, 0}, {LVN_DELETEITEM, 1, 0, 0, 0}}));
    item(0, "d");
    notes_.clear();
    // The refusal suppresses the per-item notes, yet the items are still removed.
    refuse_ = {LVN_DELETEALLITEMS};
    SendMessageA(lv_, LVM_DELETEALLITEMS, 0, 0);
    EXPECT_EQ(notes_, (std::vector<Note>{{LVN_DELETEALLITEMS, -1, 0, 0, 0}}))
        << "a parent that answers TRUE hears of no single item";
    EXPECT_EQ(SendMessageA(lv_, LVM_GETITEMCOUNT, 0, 0), 0);
}

TEST_F(Listview_test, ItemsHoldParamsTextsAndTheNextSelectedItem)
{
    // Style 0 leaves out LVS_SINGLESEL, so several rows can be selected.
    make(0);
    fill_three();
    // A start of -1 searches from the first row; with nothing selected the answer is -1.
    EXPECT_EQ(SendMessageA(lv_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), -1);
    set_state(0, LVIS_SELECTED, LVIS_SELECTED);
    set_state(2, LVIS_SELECTED, LVIS_SELECTED);
    EXPECT_EQ(SendMessageA(lv_, LVM_GETSELECTEDCOUNT, 0, 0), 2) << "a multiple-selection list keeps both";
    EXPECT_EQ(SendMessageA(lv_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED), 0);
    // The search starts after the given row, so from 0 it finds 2 and from 2 it finds nothing
    // below.
    EXPECT_EQ(SendMessageA(lv_, LVM_GETNEXTITEM, 0, LVNI_SELECTED), 2);
    EXPECT_EQ(SendMessageA(lv_, LVM_GETNEXTITEM, 2, LVNI_SELECTED), -1);
    // LVNI_ABOVE turns the search upward, so from 2 it finds 0.
    EXPECT_EQ(SendMessageA(lv_, LVM_GETNEXTITEM, 2, LVNI_SELECTED | LVNI_ABOVE), 0);

    LVITEMA it{};
    it.mask = LVIF_PARAM;
    it.iItem = 1;
    ASSERT_TRUE(SendMessageA(lv_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it)));
    EXPECT_EQ(it.lParam, 20);
    // Three bytes hold one two-byte character and the terminator; the second character would not
    // fit whole, so the copy stops before it.
    char small[3];
    it.mask = LVIF_TEXT;
    it.iItem = 0;
    it.iSubItem = 0;
    it.pszText = small;
    it.cchTextMax = sizeof small;
    // Sub-item 0 is the item's own label.
    sub(0, 0, "日本語");
    SendMessageA(lv_, LVM_GETITEMA, 0, reinterpret_cast<LPARAM>(&it));
    EXPECT_STREQ(small, "\x93\xfa") << "a short buffer takes whole characters only";
    LVITEMA beyond{};
    beyond.iSubItem = 5;
    beyond.pszText = const_cast<char*>("z");
    // fill_three made only columns 0 and 1.
    EXPECT_FALSE(SendMessageA(lv_, LVM_SETITEMTEXTA, 0, reinterpret_cast<LPARAM>(&beyond))) << "there is no column 5";
}

TEST_F(Listview_test, ColumnsCarryTheirTextsWhenInsertedOrDeleted)
{
    make();
    fill_three();
    // The list's column headings are a header control of its own, owned by the list.
    HWND header = reinterpret_cast<HWND>(SendMessageA(lv_, LVM_GETHEADER, 0, 0));
    ASSERT_TRUE(header);
    EXPECT_EQ(w32test::class_of(header), "SysHeader32");

    LVCOLUMNA c{};
    c.mask = LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    c.cx = 40;
    c.pszText = const_cast<char*>("新");
    // The sub-item number 7 is unlike the insertion position 1, so the check below shows which of
    // the two the list stores.
    c.iSubItem = 7;
    // Inserting at position 1 returns that position and gives the header a third item.
    EXPECT_EQ(SendMessageA(lv_, LVM_INSERTCOLUMNA, 1, reinterpret_cast<LPARAM>(&c)), 1);
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 3);
    EXPECT_EQ(text(0, 0), "a");
    EXPECT_EQ(text(0, 1), "") << "the new column starts empty";
    EXPECT_EQ(text(0, 2), "x") << "the old second column moved right";
    LVCOLUMNA got{};
    got.mask = LVCF_SUBITEM | LVCF_WIDTH;
    SendMessageA(lv_, LVM_GETCOLUMNA, 1, reinterpret_cast<LPARAM>(&got));
    EXPECT_EQ(got.iSubItem, 7) << "the record's sub-item number is kept as given";
    EXPECT_EQ(got.cx, 40);

    // Deleting the new column puts the old second column back at sub-item 1.
    EXPECT_TRUE(SendMessageA(lv_, LVM_DELETECOLUMN, 1, 0));
    EXPECT_EQ(text(0, 1), "x");
    EXPECT_EQ(SendMessageA(header, HDM_GETITEMCOUNT, 0, 0), 2);

    // A width set on the header (as a user's drag does) is the column's width.
    HDITEMA hi{};
    // The list takes widths from its header, so this width shows in both the column width and the
    // cell rectangle.
    hi.mask = HDI_WIDTH;
    hi.cxy = 55;
    SendMessageA(header, HDM_SETITEMA, 1, reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(SendMessageA(lv_, LVM_GETCOLUMNWIDTH, 1, 0), 55);
    EXPECT_EQ(sub_rect(0, 1).right - sub_rect(0, 1).left, 55);
    // The other way round: a width set through the list reaches the header item.
    SendMessageA(lv_, LVM_SETCOLUMNWIDTH, 0, 70);
    hi.mask = HDI_WIDTH;
    SendMessageA(header, HDM_GETITEMA, 0, reinterpret_cast<LPARAM>(&hi));
    EXPECT_EQ(hi.cxy, 70);
}

TEST_F(Listview_test, HitTestsAndRectanglesFollowRowsColumnsAndScrolling)
{
    // At 120 pixels high, 20 rows are well beyond one page, so the list must scroll.
    make(LVS_SINGLESEL, LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, 300, 120);
    column(100, "名前");
    column(80, "値");
    for (int i = 0; i < 20; ++i) {
        item(i, "row", i);
    }
    w32test::pump();
    int h = row_h();
    RECT b0 = item_rect(0);
    // Item rectangles are in client coordinates, so row 0's top is the header's height.
    int header_h = b0.top;
    EXPECT_GT(header_h, 10) << "rows start below the header";
    EXPECT_GE(h, 16);
    EXPECT_EQ(b0.left, 0);
    // The two columns are 100 and 80 wide: 100 + 80 = 180.
    EXPECT_EQ(b0.right, 180) << "a row's bounds span its columns";
    RECT s1 = sub_rect(0, 1);
    EXPECT_EQ(s1.left, 100);
    EXPECT_EQ(s1.right, 180);
    RECT s0 = sub_rect(0, 0);
    EXPECT_EQ(s0.right, 180) << "sub-item 0's bounds are the whole row";
    POINT p0{}, p1{};
    // Item positions step by the same row height as the rectangles.
    SendMessageA(lv_, LVM_GETITEMPOSITION, 0, reinterpret_cast<LPARAM>(&p0));
    SendMessageA(lv_, LVM_GETITEMPOSITION, 1, reinterpret_cast<LPARAM>(&p1));
    EXPECT_EQ(p1.y - p0.y, h);

    struct Case {
        const char* name;
        int x, y;
        int item;
        int sub;
        UINT flags;
    } cases[] = {
        {"check box of row 0", 6, header_h + h / 2, 0, 0, LVHT_ONITEMSTATEICON},
        {"label of row 1", 40, header_h + h + 2, 1, 0, LVHT_ONITEMLABEL},
        {"second column of row 2", 120, header_h + 2 * h + 1, 2, 1, LVHT_ONITEMLABEL},
        {"beyond the columns", 250, header_h + 2, -1, 0, LVHT_NOWHERE},
        {"on the header", 40, 3, -1, 0, LVHT_ABOVE},
    };
    // Each case: x 6 in the middle of row 0 falls on the check box at the left of column 0; x 120
    // lies in column 1 (100 to 180); x 250 lies right of 180; y 3 is inside the header.
    for (const Case& c : cases) {
        LVHITTESTINFO ht{};
        ht.pt = POINT{c.x, c.y};
        EXPECT_EQ(SendMessageA(lv_, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&ht)), c.item) << c.name;
        EXPECT_EQ(ht.iItem, c.item) << c.name;
        // The sub-item is compared only where an item was hit.
        if (c.item >= 0) {
            EXPECT_EQ(ht.iSubItem, c.sub) << c.name;
        }
        EXPECT_EQ(ht.flags, c.flags) << c.name;
    }

    // Scrolling goes by whole rows, sent or posted; the bar counts items.
    int per = static_cast<int>(SendMessageA(lv_, LVM_GETCOUNTPERPAGE, 0, 0));
    SCROLLINFO si{};
    si.cbSize = sizeof si;
    si.fMask = SIF_ALL;
    // The bar's range counts rows: 20 rows give nMax 19, with a page of as many rows as fit.
    GetScrollInfo(lv_, SB_VERT, &si);
    EXPECT_EQ(si.nMax, 19);
    EXPECT_EQ(static_cast<int>(si.nPage), per);
    // LVM_SCROLL takes pixels; 3 * h moves the top row from 0 to 3.
    SendMessageA(lv_, LVM_SCROLL, 0, 3 * h);
    EXPECT_EQ(SendMessageA(lv_, LVM_GETTOPINDEX, 0, 0), 3);
    // The posted scroll is handled only when the queue is pumped, taking the top from 3 to 5.
    PostMessageA(lv_, LVM_SCROLL, 0, 2 * h);
    w32test::pump();
    EXPECT_EQ(SendMessageA(lv_, LVM_GETTOPINDEX, 0, 0), 5);
    si.fMask = SIF_POS;
    GetScrollInfo(lv_, SB_VERT, &si);
    EXPECT_EQ(si.nPos, 5);
    // After scrolling, row 5 sits right under the header and a hit test just below the header
    // finds it.
    EXPECT_EQ(item_rect(5).top, header_h);
    LVHITTESTINFO ht{};
    ht.pt = POINT{40, header_h + 1};
    EXPECT_EQ(SendMessageA(lv_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)), 5);
    // A scroll far past the end stops where the last row is at the bottom of the page.
    SendMessageA(lv_, LVM_SCROLL, 0, 1000 * h);
    EXPECT_EQ(SendMessageA(lv_, LVM_GETTOPINDEX, 0, 0), 20 - per) << "no further than the last page";

    // Row 1 lies above the current top, so the list scrolls up until it is the top row.
    SendMessageA(lv_, LVM_ENSUREVISIBLE, 1, FALSE);
    EXPECT_EQ(SendMessageA(lv_, LVM_GETTOPINDEX, 0, 0), 1);
    // Row 15 lies below the page, so it is brought in as the last visible row; with 5 rows a page
    // the top becomes 11, showing rows 11 to 15.
    SendMessageA(lv_, LVM_ENSUREVISIBLE, 15, FALSE);
    EXPECT_EQ(SendMessageA(lv_, LVM_GETTOPINDEX, 0, 0), 15 - per + 1) << "the row comes in at the bottom";
}

TEST_F(Listview_test, TheVerticalBarsRequestsMoveByRowsAndPages)
{
    make(LVS_SINGLESEL, LVS_EX_FULLROWSELECT, 300, 120);
    column(100, "名前");
    for (int i = 0; i < 20; ++i) {
        item(i, "row", i);
    }
    w32test::pump();
    int per = static_cast<int>(SendMessageA(lv_, LVM_GETCOUNTPERPAGE, 0, 0));
    // These bounds keep every expected top below in range: with 7 rows a page, "the bottom" is 13
    // and "a page up" 6.
    ASSERT_GT(per, 1);
    ASSERT_LT(per, 8);
    struct Case {
        const char* name;
        int code;
        int top;
    } cases[] = {
        {"a line down", SB_LINEDOWN, 1},
        {"a page down", SB_PAGEDOWN, 1 + per},
        {"a line up", SB_LINEUP, per},
        {"the end of a gesture", SB_ENDSCROLL, per},
        {"the bottom", SB_BOTTOM, 20 - per},
        {"a page up", SB_PAGEUP, 20 - 2 * per},
        {"the top", SB_TOP, 0},
        {"a line up at the top", SB_LINEUP, 0},
    };
    // Each request moves from the top the one before left: 0, then 1, 1 + per, per, unchanged at
    // the end of the gesture, 20 - per, 20 - 2 * per, 0, and 0 again since nothing lies above.
    for (const Case& c : cases) {
        // The thumb position in the high word is 0; none of these codes use it.
        SendMessageA(lv_, WM_VSCROLL, MAKEWPARAM(c.code, 0), 0);
        EXPECT_EQ(SendMessageA(lv_, LVM_GETTOPINDEX, 0, 0), c.top) << c.name;
    }
}

// Filled row by row, the list draws its bars with its frame at the next
// paint, once: what shows then is what a whole redraw shows.
TEST_F(Listview_test, TheBarsOfRowsAddedOneByOneShowAtTheNextPaint)
{
    make(LVS_SINGLESEL, LVS_EX_FULLROWSELECT, 300, 120);
    column(100, "名前");
    w32test::pump();
    // Reads every pixel of the window DC row by row, so the scroll bar and border are in the
    // result along with the client area.
    auto whole_window = [&] {
        RECT r;
        GetWindowRect(lv_, &r);
        HDC dc = GetWindowDC(lv_);
        std::vector<COLORREF> out;
        for (int y = 0; y < r.bottom - r.top; ++y) {
            for (int x = 0; x < r.right - r.left; ++x) {
                out.push_back(GetPixel(dc, x, y));
            }
        }
        ReleaseDC(lv_, dc);
        return out;
    };
    // Enough rows for the bar, then as many again: only its thumb changes.
    for (int i = 0; i < 10; ++i) {
        item(i, "row", i);
    }
    w32test::pump();
    // Ten rows overflow a 120-pixel list, so the bar is already there before the second ten.
    ASSERT_TRUE(GetWindowLongA(lv_, GWL_STYLE) & WS_VSCROLL);
    std::vector<COLORREF> before = whole_window();
    for (int i = 10; i < 20; ++i) {
        item(i, "row", i);
    }
    w32test::pump();
    std::vector<COLORREF> shown = whole_window();
    // Twice the rows give a smaller thumb, so the pixels must differ.
    EXPECT_TRUE(shown != before);
    // A full redraw of frame and client; matching it means the paint after the insertions drew the
    // bar as a full redraw would.
    RedrawWindow(lv_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_UPDATENOW);
    EXPECT_TRUE(shown == whole_window());
}

TEST_F(Listview_test, MouseAndKeyboardSelectAndReportToTheParent)
{
    make(LVS_SINGLESEL | LVS_SHOWSELALWAYS, LVS_EX_FULLROWSELECT | LVS_EX_CHECKBOXES, 300, 120);
    column(100, "名前");
    column(80, "値");
    for (int i = 0; i < 12; ++i) {
        item(i, "row", i);
    }
    w32test::pump();
    int h = row_h();
    int y0 = item_rect(0).top;
    // Leaves out state changes, whose number varies with the action, and keeps each other code
    // with its item.
    auto codes = [&] {
        std::vector<std::pair<UINT, int>> out;
        for (const Note& n : notes_) {
            if (n.code != LVN_ITEMCHANGING && n.code != LVN_ITEMCHANGED) {
                out.emplace_back(n.code, n.item);
            }
        }
        return out;
    };
    auto clock_on = [] { w32test::advance_clock(2000); };  // no double clicks across steps

    notes_.clear();
    // x 120 is in the second column; full-row select still makes the click select row 2.
    w32test::click(lv_, 120, y0 + 2 * h + 2);
    w32test::pump();
    EXPECT_EQ(GetFocus(), lv_);
    EXPECT_EQ(state(2, sel_focus), sel_focus);
    EXPECT_EQ(codes(), (std::vector<std::pair<UINT, int>>{{NM_CLICK, 2}}));

    clock_on();
    notes_.clear();
    w32test::click(lv_, 6, y0 + 4 * h + h / 2);  // the check box of row 4
    w32test::pump();
    EXPECT_EQ(state(4, LVIS_STATEIMAGEMASK), checked);
    EXPECT_EQ(state(2, sel_focus), sel_focus) << "checking leaves the selection";
    // Checking does not change the selection, so the check box's change is the first note.
    EXPECT_EQ(notes_.front(), (Note{LVN_ITEMCHANGING, 4, 0, checked, unchecked}));

    clock_on();
    notes_.clear();
    // The second press of a double click gives NM_DBLCLK after the first one's NM_CLICK.
    w32test::double_click(lv_, 40, y0 + h + 2);
    w32test::pump();
    EXPECT_EQ(codes(), (std::vector<std::pair<UINT, int>>{{NM_CLICK, 1}, {NM_DBLCLK, 1}}));

    clock_on();
    notes_.clear();
    w32test::click(lv_, 40, y0 + 3 * h + 2, VK_RBUTTON);
    w32test::pump();
    EXPECT_EQ(state(3, LVIS_SELECTED), LVIS_SELECTED) << "a right click selects the row";
    EXPECT_EQ(codes(), (std::vector<std::pair<UINT, int>>{{NM_RCLICK, 3}}));

    clock_on();
    notes_.clear();
    // A click beyond the columns hits no row: the selection is cleared and NM_CLICK reports item
    // -1.
    w32test::click(lv_, 250, y0 + 2);  // right of the columns
    w32test::pump();
    EXPECT_EQ(SendMessageA(lv_, LVM_GETSELECTEDCOUNT, 0, 0), 0);
    EXPECT_EQ(codes(), (std::vector<std::pair<UINT, int>>{{NM_CLICK, -1}}));

    // A drag: the parent hears LVN_BEGINDRAG and no click; the mouse is free.
    clock_on();
    notes_.clear();
    // The press is on row 0 and the move covers three rows, far enough to start a drag.
    w32test::mouse_down(lv_, 40, y0 + 1);
    w32test::mouse_move(lv_, 40, y0 + 3 * h);
    w32test::mouse_up(lv_, 40, y0 + 3 * h);
    w32test::pump();
    EXPECT_EQ(codes(), (std::vector<std::pair<UINT, int>>{{LVN_BEGINDRAG, 0}}));
    // No capture is left behind once the button is up.
    EXPECT_EQ(GetCapture(), nullptr);

    // Keys: every key down reaches the parent first.
    struct Key {
        const char* name;
        int vk;
        int focus_after;
    } keys[] = {
        {"down", VK_DOWN, 1},
        {"end", VK_END, 11},
        {"up", VK_UP, 10},
        {"home", VK_HOME, 0},
        {"page down goes to the last row shown", VK_NEXT,
            static_cast<int>(SendMessageA(lv_, LVM_GETCOUNTPERPAGE, 0, 0)) - 1},
        {"the menu key moves nothing", VK_APPS, -2},
        {"escape", VK_ESCAPE, -2},
        {"tab", VK_TAB, -2},
    };
    // After the drag, row 0 holds the focus, which "down" moves to row 1.
    int focus = 0;
    // -2 marks keys expected to leave the focus where it was; the last row is 11, and a page down
    // from the top lands on the last row shown.
    for (const Key& k : keys) {
        notes_.clear();
        w32test::key(k.vk);
        w32test::pump();
        ASSERT_FALSE(notes_.empty()) << k.name;
        EXPECT_EQ(notes_.front(), (Note{LVN_KEYDOWN, k.vk, 0, 0, 0})) << k.name;
        if (k.focus_after != -2) {
            focus = k.focus_after;
        }
        EXPECT_EQ(SendMessageA(lv_, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED), focus) << k.name;
        // Each key that moves the focus also selects the row it lands on.
        EXPECT_EQ(state(focus, LVIS_SELECTED), LVIS_SELECTED) << k.name;
    }
    // All moves so far stayed within the first page, so nothing scrolled.
    EXPECT_EQ(SendMessageA(lv_, LVM_GETTOPINDEX, 0, 0), 0);
    w32test::key(VK_END);
    w32test::pump();
    EXPECT_GT(SendMessageA(lv_, LVM_GETTOPINDEX, 0, 0), 0) << "the focused row is scrolled into view";
    notes_.clear();
    // Row 11 is focused after END and was never checked, so space turns its box from unchecked to
    // checked.
    w32test::key(VK_SPACE);
    w32test::pump();
    EXPECT_EQ(state(11, LVIS_STATEIMAGEMASK), checked) << "space checks the focused row";
}

TEST_F(Listview_test, AHeadingClickIsAColumnClick)
{
    make(LVS_SINGLESEL);
    fill_three();
    // x 130 lies in the second heading (100 to 180), so the note names sub-item 1 with item -1.
    w32test::click(reinterpret_cast<HWND>(SendMessageA(lv_, LVM_GETHEADER, 0, 0)), 130, 5);
    w32test::pump();
    ASSERT_FALSE(notes_.empty());
    // The last note is taken, since the click may bring others before it.
    EXPECT_EQ(notes_.back(), (Note{LVN_COLUMNCLICK, -1, 1, 0, 0}));
}

namespace {

// Orders by the tens digit, larger first: a = 32, b = 11 gives (3 < 1) - (3 > 1) = -1, so 32 comes
// first; equal tens give 0.
int compare_down(LPARAM a, LPARAM b, LPARAM)
{
    return (a / 10 < b / 10) - (a / 10 > b / 10);
}

}  // namespace

TEST_F(Listview_test, SortingFollowsTheCallbackAndKeepsEqualItemsInOrder)
{
    make();
    column(100, "名前");
    const char* names[] = {"p", "q", "r", "s"};
    LPARAM params[] = {11, 32, 12, 31};  // tens: 1 3 1 3
    for (int i = 0; i < 4; ++i) {
        item(i, names[i], params[i]);
    }
    EXPECT_TRUE(SendMessageA(lv_, LVM_SORTITEMS, 0, reinterpret_cast<LPARAM>(compare_down)));
    std::string order;
    for (int i = 0; i < 4; ++i) {
        order += text(i, 0);
    }
    // q (32) and s (31) tie, as do p (11) and r (12); each pair keeps its insertion order, giving
    // q s p r.
    EXPECT_EQ(order, "qspr");
}

namespace {

// Dark pixels of a rectangle of a window.
int ink(HWND h, RECT r)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y) {
        for (int x = r.left; x < r.right; ++x) {
            // A pixel counts as dark when its red part is below 100; right and bottom edges are
            // excluded.
            n += GetRValue(w32test::pixel(h, x, y)) < 100;
        }
    }
    return n;
}

}  // namespace

TEST_F(Listview_test, CustomDrawChangesTheFontOfARowAndDrawsAfterIt)
{
    make(LVS_SINGLESEL, LVS_EX_FULLROWSELECT);
    column(100, "名前");
    column(80, "色");
    for (int i = 0; i < 3; ++i) {
        item(i, "東京ヴェルディ");
    }
    // Both fonts have the same height and differ only in weight, so the bold row draws more dark
    // pixels in the same label rectangle.
    HFONT bold = CreateFontA(-12, 0, 0, 0, FW_BOLD, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
    HFONT plain = CreateFontA(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
    SendMessageA(lv_, WM_SETFONT, reinterpret_cast<WPARAM>(plain), TRUE);
    std::vector<std::pair<DWORD, int>> stages;
    // This handler replaces the one make installed, so notes_ is not filled during this test.
    Recorder::handler = [&](HWND, UINT m, WPARAM, LPARAM lp, LRESULT& r) {
        auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(lp);
        if (m != WM_NOTIFY || cd->nmcd.hdr.code != NM_CUSTOMDRAW) {
            return false;
        }
        int i = static_cast<int>(cd->nmcd.dwItemSpec);
        // The prepaint stage is for the whole control, so it is recorded with -1 in place of an
        // item.
        stages.emplace_back(cd->nmcd.dwDrawStage, cd->nmcd.dwDrawStage == CDDS_PREPAINT ? -1 : i);
        if (cd->nmcd.dwDrawStage == CDDS_PREPAINT) {
            // Without CDRF_NOTIFYITEMDRAW the list would send no per-item stages.
            r = CDRF_NOTIFYITEMDRAW;
        } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPREPAINT) {
            // CDRF_NOTIFYPOSTPAINT asks for the CDDS_ITEMPOSTPAINT stage once the row is drawn.
            r = CDRF_NOTIFYPOSTPAINT;
            if (i == 1) {
                SelectObject(cd->nmcd.hdc, bold);
                // CDRF_NEWFONT tells the list to use the font selected into the DC for this row
                // only; row 2 coming out plain shows the list restores its own font afterwards.
                r |= CDRF_NEWFONT;
            }
        } else if (cd->nmcd.dwDrawStage == CDDS_ITEMPOSTPAINT) {
            // The colour swatch of the second column, on the notification's DC.
            RECT cell{LVIR_BOUNDS, 1, 0, 0};
            // The row index comes from dwItemSpec; the blue is filled over the drawn cell of
            // column 1.
            SendMessageA(lv_, LVM_GETSUBITEMRECT, cd->nmcd.dwItemSpec, reinterpret_cast<LPARAM>(&cell));
            HBRUSH b = CreateSolidBrush(RGB(0, 0, 255));
            FillRect(cd->nmcd.hdc, &cell, b);
            DeleteObject(b);
        }
        // Every custom draw stage is answered with r, including stages not named above, which get
        // 0.
        return true;
    };
    InvalidateRect(lv_, nullptr, TRUE);
    w32test::pump();
    // One control prepaint, then a pre- and post-paint for each row in order; no sub-item stages
    // were asked for.
    EXPECT_EQ(stages,
        (std::vector<std::pair<DWORD, int>>{{CDDS_PREPAINT, -1}, {CDDS_ITEMPREPAINT, 0}, {CDDS_ITEMPOSTPAINT, 0},
            {CDDS_ITEMPREPAINT, 1}, {CDDS_ITEMPOSTPAINT, 1}, {CDDS_ITEMPREPAINT, 2}, {CDDS_ITEMPOSTPAINT, 2}}));
    RECT r0 = item_rect(0, LVIR_LABEL), r1 = item_rect(1, LVIR_LABEL), r2 = item_rect(2, LVIR_LABEL);
    int plain_ink = ink(lv_, r0);
    EXPECT_GT(plain_ink, 20);
    EXPECT_EQ(ink(lv_, r2), plain_ink) << "the row after the bold one is plain again";
    // The bold row needs more than a fifth more ink: with 100 plain pixels, above 120.
    EXPECT_GT(ink(lv_, r1), plain_ink + plain_ink / 5) << "row 1 is bold";
    RECT cell = sub_rect(2, 1);
    EXPECT_EQ(w32test::pixel(lv_, cell.left + 10, cell.top + 5), RGB(0, 0, 255));
    // The fonts are deleted only after the windows that could still be using them are gone.
    DestroyWindow(parent_);
    DeleteObject(bold);
    DeleteObject(plain);
}

TEST_F(Listview_test, SelectionGridAndDrawingThroughGetDcLookAsTheyShould)
{
    make(LVS_SINGLESEL | LVS_SHOWSELALWAYS, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
    fill_three();
    HWND other = child(parent_, 200, 10, 250, 50, 20, BS_PUSHBUTTON, "BUTTON", "x");
    set_state(1, sel_focus, sel_focus);
    SetFocus(lv_);
    w32test::pump();
    RECT r1 = item_rect(1);
    // x 160 lies in column 1, beyond column 0, so it shows full-row highlighting.
    EXPECT_EQ(w32test::pixel(lv_, 160, r1.top + 3), GetSysColor(COLOR_HIGHLIGHT)) << "the whole row is highlighted";
    EXPECT_EQ(w32test::pixel(lv_, 160, item_rect(0).top + 3), GetSysColor(COLOR_WINDOW));
    // The last pixel of a row is its grid line; x 99 below is the last pixel of column 0, where
    // the column line runs past the rows.
    EXPECT_EQ(w32test::pixel(lv_, 50, r1.bottom - 1), GetSysColor(COLOR_BTNFACE)) << "a grid line under each row";
    EXPECT_EQ(w32test::pixel(lv_, 99, item_rect(2).bottom + 30), GetSysColor(COLOR_BTNFACE))
        << "column lines run down to the bottom";
    // Moving focus to the button leaves the list without focus.
    SetFocus(other);
    w32test::pump();
    EXPECT_EQ(w32test::pixel(lv_, 160, r1.top + 3), GetSysColor(COLOR_BTNFACE)) << "shown, greyed, without focus";
    // The style is changed directly, so the repaint must be asked for.
    SetWindowLongPtrA(lv_, GWL_STYLE, GetWindowLongPtrA(lv_, GWL_STYLE) & ~LVS_SHOWSELALWAYS);
    InvalidateRect(lv_, nullptr, TRUE);
    w32test::pump();
    EXPECT_EQ(w32test::pixel(lv_, 160, r1.top + 3), GetSysColor(COLOR_WINDOW)) << "hidden without LVS_SHOWSELALWAYS";

    // What the program draws through GetDC stays until the list repaints.
    HDC dc = GetDC(lv_);
    RECT mark{150, r1.top, 170, r1.bottom - 2};
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    FillRect(dc, &mark, red);
    ReleaseDC(lv_, dc);
    // A mouse move over the list does not repaint the row, so the red from GetDC survives.
    w32test::mouse_move(lv_, 40, 5);
    w32test::pump();
    EXPECT_EQ(w32test::pixel(lv_, 160, r1.top + 3), RGB(255, 0, 0));
    // An erasing repaint replaces it with the unselected row's background.
    InvalidateRect(lv_, nullptr, TRUE);
    w32test::pump();
    EXPECT_EQ(w32test::pixel(lv_, 160, r1.top + 3), GetSysColor(COLOR_WINDOW));
    DeleteObject(red);
}

TEST_F(Listview_test, InfoTipsShowTheWholeTextOfACutCell)
{
    make(LVS_SINGLESEL, LVS_EX_FULLROWSELECT | LVS_EX_INFOTIP);
    // The 60-pixel first column is too narrow for its text; the 200-pixel second column fits its
    // short text.
    column(60, "備考");
    column(200, "短い");
    item(0, "とても長い備考の文章です");
    sub(0, 1, "短い");
    w32test::pump();
    HWND tip = reinterpret_cast<HWND>(SendMessageA(lv_, LVM_GETTOOLTIPS, 0, 0));
    ASSERT_TRUE(tip);
    RECT r = item_rect(0);
    // x 20 lies in the first column of row 0, the cut cell.
    w32test::mouse_move(lv_, 20, r.top + 3);
    w32test::pump();
    // The clock is advanced past the hover delay so the tip can appear.
    w32test::advance_clock(600);
    w32test::pump();
    EXPECT_TRUE(IsWindowVisible(tip)) << "the cut cell gets its tip";
    EXPECT_EQ(w32test::find_window("tooltips_class32"), tip);
    RECT tr;
    GetWindowRect(tip, &tr);
    EXPECT_GT(tr.right - tr.left, 100) << "wide enough for the whole text";

    // x 150 lies in the second column (60 to 260).
    w32test::mouse_move(lv_, 150, r.top + 3);  // the whole text fits there
    w32test::pump();
    // Leaving the cut cell hides the tip at once, before any delay.
    EXPECT_FALSE(IsWindowVisible(tip));
    w32test::advance_clock(600);
    w32test::pump();
    EXPECT_FALSE(IsWindowVisible(tip)) << "no tip for a text shown whole";
    EXPECT_EQ(GetActiveWindow(), parent_) << "the tip never takes activation";
}

TEST_F(Listview_test, WithoutAColumnHeaderTheRowsStartAtTheTop)
{
    struct Case {
        const char* name;
        DWORD style;
        bool header_shown;
    } cases[] = {{"with a header", 0, true}, {"no column header", LVS_NOCOLUMNHEADER, false}};
    for (const Case& c : cases) {
        // Each case builds a fresh parent and list.
        w32test::reset();
        make(c.style);
        fill_three();
        HWND header = reinterpret_cast<HWND>(SendMessageA(lv_, LVM_GETHEADER, 0, 0));
        EXPECT_EQ(IsWindowVisible(header) != 0, c.header_shown) << c.name;
        EXPECT_EQ(item_rect(0).top == 0, !c.header_shown) << c.name;
        LVHITTESTINFO ht{};
        // (20, 2) lies on the header when it is shown, giving -1; without it row 0 starts at y 0
        // and is hit.
        ht.pt = POINT{20, 2};
        EXPECT_EQ(SendMessageA(lv_, LVM_HITTEST, 0, reinterpret_cast<LPARAM>(&ht)), c.header_shown ? -1 : 0) << c.name;
    }
}

// A row is the font's height and one pixel (the grid line's), or the check
// box's height and one: padding beyond that cost the result dialogs a third
// of their games.
TEST_F(Listview_test, ARowIsTheFontsHeightAndOnePixel)
{
    struct Case {
        const char* name;
        int font_px;
        DWORD ex;
        int least;  // the state image's height, where check boxes are shown
    } cases[] = {
        {"the dialog font", 12, LVS_EX_FULLROWSELECT, 0},
        {"a larger font", 24, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES, 0},
        {"check boxes taller than the font", 12, LVS_EX_CHECKBOXES, 16},
        {"a font taller than the check boxes", 20, LVS_EX_CHECKBOXES, 16},
    };
    for (const Case& c : cases) {
        w32test::reset();
        make(LVS_SINGLESEL, c.ex);
        // A negative height asks for a character height of that many pixels.
        HFONT font = CreateFontA(-c.font_px, 0, 0, 0, FW_NORMAL, 0, 0, 0, SHIFTJIS_CHARSET, 0, 0, 0, 0, "ＭＳ 明朝");
        SendMessageA(lv_, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
        // The rows are added after the font is set, so they are measured with it.
        fill_three();
        HDC dc = GetDC(lv_);
        // The height is measured with the same font in a DC of the list; the old font goes back
        // before the DC is released.
        HGDIOBJ old = SelectObject(dc, font);
        TEXTMETRICA tm{};
        GetTextMetricsA(dc, &tm);
        SelectObject(dc, old);
        ReleaseDC(lv_, dc);
        // With 12-pixel text (say tmHeight 12) and 16-pixel check boxes, a row is max(12, 16) + 1
        // = 17.
        EXPECT_EQ(row_h(), std::max<int>(tm.tmHeight, c.least) + 1) << c.name;
        RECT client{};
        GetClientRect(lv_, &client);
        int per_page = static_cast<int>(SendMessageA(lv_, LVM_GETCOUNTPERPAGE, 0, 0));
        // The page holds only whole rows between the first row's top and the client's bottom.
        EXPECT_EQ(per_page, (client.bottom - item_rect(0).top) / row_h()) << c.name;
        // The list goes first so the font is not deleted while the list still holds it.
        DestroyWindow(lv_);
        DeleteObject(font);
    }
}
