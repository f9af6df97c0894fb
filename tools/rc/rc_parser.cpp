// The statements of the resource script, on the preprocessed tokens.
#include <algorithm>
#include <cctype>
#include <fstream>
#include <iterator>

#include "foundation/cp932.h"
#include "tools/rc/rc_lexer.h"
#include "tools/rc/rc_script.h"

namespace rc {

namespace {

// Style bits that the control statements imply (their documented values).
constexpr std::uint32_t ws_child = 0x40000000, ws_visible = 0x10000000, ws_tabstop = 0x00010000, ws_group = 0x00020000,
                        ws_border = 0x00800000, ws_popup = 0x80000000, ws_sysmenu = 0x00080000, ws_caption = 0x00C00000,
                        ds_setfont = 0x40;
// Menu item flag bits that menu_options() and the SEPARATOR and POPUP forms place in
// Menu_item::flags.
constexpr std::uint32_t mf_grayed = 0x1, mf_disabled = 0x2, mf_checked = 0x8, mf_popup = 0x10, mf_menubarbreak = 0x20,
                        mf_menubreak = 0x40, mf_separator = 0x800, mf_help = 0x4000;
// Accelerator flag bits set by the options of an ACCELERATORS entry.
constexpr std::uint8_t fvirtkey = 0x01, fnoinvert = 0x02, fshift = 0x04, fcontrol = 0x08, falt = 0x10;

// ASCII uppercase copy; keywords and names are compared in this form, which makes the script's
// words case-insensitive.
std::string upper(std::string s)
{
    for (char& c : s) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return s;
}

// Same rule as the preprocessor's: the part before the last '/', or "." without one.
std::string dir_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// What a style expression asks: bits to set, and bits NOT takes away.
struct Style {
    // set holds the bits the expression names without NOT; clear holds those it names after NOT.
    std::uint32_t set = 0;
    std::uint32_t clear = 0;
    // clear wins over both the base and set: with base 0x10, set 0x1 and clear 0x10 the result is
    // 0x1. A NOT can thus take away a bit the statement implies.
    std::uint32_t over(std::uint32_t base) const { return (base | set) & ~clear; }
};

// One row of the control statement table: the keyword, the window class it creates, the style it
// implies, and whether its first argument is the control's text.
struct Control_kind {
    const char* keyword;
    const char* class_name;
    std::uint32_t style;
    bool has_text;
};

// Searched by keyword in control(); each row's style is joined with ws_child and ws_visible to
// form the base for the statement's own style expression.
const Control_kind control_kinds[] = {
    {"LTEXT", "Static", 0x0 | ws_group, true}, {"RTEXT", "Static", 0x2 | ws_group, true},
    {"CTEXT", "Static", 0x1 | ws_group, true}, {"PUSHBUTTON", "Button", 0x0 | ws_tabstop, true},
    {"DEFPUSHBUTTON", "Button", 0x1 | ws_tabstop, true}, {"CHECKBOX", "Button", 0x2 | ws_tabstop, true},
    {"AUTOCHECKBOX", "Button", 0x3 | ws_tabstop, true}, {"STATE3", "Button", 0x5 | ws_tabstop, true},
    {"AUTO3STATE", "Button", 0x6 | ws_tabstop, true}, {"RADIOBUTTON", "Button", 0x4 | ws_tabstop, true},
    {"AUTORADIOBUTTON", "Button", 0x9 | ws_tabstop, true}, {"PUSHBOX", "Button", 0xA | ws_tabstop, true},
    {"GROUPBOX", "Button", 0x7, true}, {"EDITTEXT", "Edit", 0x0 | ws_border | ws_tabstop, false},  // ES_LEFT
    {"COMBOBOX", "ComboBox", 0x1 | ws_tabstop, false},  // CBS_SIMPLE
    {"LISTBOX", "ListBox", 0x1 | ws_border, false},  // LBS_NOTIFY
    {"SCROLLBAR", "ScrollBar", 0x0, false},  // SBS_HORZ
};

// The classes CONTROL may name with a keyword instead of a string.
const char* class_keyword(const std::string& word)
{
    // Matched case-insensitively; the result is the class name as stored in the second column.
    static const char* names[][2] = {{"BUTTON", "Button"}, {"STATIC", "Static"}, {"EDIT", "Edit"},
        {"LISTBOX", "ListBox"}, {"SCROLLBAR", "ScrollBar"}, {"COMBOBOX", "ComboBox"}};
    for (auto& n : names) {
        if (upper(word) == n[0]) {
            return n[1];
        }
    }
    return nullptr;
}

// These memory words may follow a resource's type and are skipped; nothing of them is kept.
bool memory_option(const std::string& w)
{
    static const char* opts[]
        = {"DISCARDABLE", "MOVEABLE", "FIXED", "PURE", "IMPURE", "PRELOAD", "LOADONCALL", "SHARED", "NONSHARED"};
    return std::any_of(std::begin(opts), std::end(opts), [&](const char* o) { return upper(w) == o; });
}

class Parser {
public:
    // The tokens must end with a Token::end, which peek() relies on; parsed resources are appended
    // to out.
    Parser(std::vector<Token> tokens, Script& out, std::string main_file, std::string main_dir)
        : t_(std::move(tokens)), s_(out), main_file_(std::move(main_file)), main_dir_(std::move(main_dir))
    {}

    // Each statement consumes at least one token or throws, so the loop reaches the end token.
    void run()
    {
        while (peek().kind != Token::end) {
            statement();
        }
    }

private:
    // Tokens.
    const Token& peek(std::size_t ahead = 0) const { return t_[std::min(pos_ + ahead, t_.size() - 1)]; }
    // Never moves past the end token, so reading beyond the script keeps returning it and callers
    // report "end of file".
    const Token& next()
    {
        const Token& t = peek();
        if (t.kind != Token::end) {
            ++pos_;
        }
        return t;
    }
    // Errors are placed at the given token, or at the current one.
    [[noreturn]] void fail(const std::string& m, const Token* at = nullptr) const
    {
        const Token& t = at ? *at : peek();
        throw Error(*t.file, t.line, m);
    }
    // Renders a token for messages: the end as "end of file", strings in double quotes, anything
    // else in single quotes.
    static std::string show(const Token& t)
    {
        return t.kind == Token::end   ? std::string("end of file")
            : t.kind == Token::string ? "\"" + t.text + "\""
                                      : "'" + t.text + "'";
    }
    bool is_punct(const char* p, std::size_t ahead = 0) const
    {
        return peek(ahead).kind == Token::punct && peek(ahead).text == p;
    }
    // w must be given in uppercase; the token's text is uppercased before comparing.
    bool is_word(const char* w, std::size_t ahead = 0) const
    {
        return peek(ahead).kind == Token::ident && upper(peek(ahead).text) == w;
    }
    bool take_punct(const char* p)
    {
        if (!is_punct(p)) {
            return false;
        }
        ++pos_;
        return true;
    }
    bool take_word(const char* w)
    {
        if (!is_word(w)) {
            return false;
        }
        ++pos_;
        return true;
    }
    void expect_punct(const char* p, const char* what)
    {
        if (!take_punct(p)) {
            fail(std::string(what) + " expected, found " + show(peek()));
        }
    }
    void comma() { expect_punct(",", "','"); }
    // Blocks open with BEGIN or '{' and close with END or '}', and the two spellings may be mixed.
    bool at_begin() const { return is_word("BEGIN") || is_punct("{"); }
    bool at_end_word() const { return is_word("END") || is_punct("}"); }
    void begin()
    {
        if (!take_word("BEGIN") && !take_punct("{")) {
            fail("BEGIN expected, found " + show(peek()));
        }
    }
    bool take_end() { return take_word("END") || take_punct("}"); }

    // Texts are UTF-8 in the script and CP932 in the tables.
    std::string text_of(const Token& t)
    {
        std::string out;
        // An empty string gives an empty text even when the conversion reports failure.
        if (!utf8_to_cp932(t.text, out) && !t.text.empty()) {
            fail("text that code page 932 cannot hold: \"" + t.text + "\"", &t);
        }
        return out;
    }
    std::string string_arg(const char* what)
    {
        if (peek().kind != Token::string) {
            fail(std::string(what) + " expected, found " + show(peek()));
        }
        std::string s = text_of(next());
        // Adjacent string tokens form one text: "ab" "cd" gives "abcd".
        while (peek().kind == Token::string) {  // adjacent strings join
            s += text_of(next());
        }
        return s;
    }

    // Expressions: numbers and defined names with | & + - * / ~ ( ) and
    // unary minus.
    std::uint32_t primary()
    {
        // Macro names were already replaced by the preprocessor, so an identifier reaching this
        // point had no definition.
        const Token& t = next();
        if (t.kind == Token::number) {
            return t.value;
        }
        if (t.kind == Token::punct && t.text == "(") {
            std::uint32_t v = expr();
            expect_punct(")", "')'");
            return v;
        }
        // Unary operators apply to one primary: "~1 | 2" is (~1) | 2.
        if (t.kind == Token::punct && t.text == "~") {
            return ~primary();
        }
        if (t.kind == Token::punct && t.text == "-") {
            // Arithmetic wraps at 32 bits: "-1" gives 0xFFFFFFFF.
            return 0u - primary();
        }
        if (t.kind == Token::punct && t.text == "+") {
            return primary();
        }
        if (t.kind == Token::ident) {
            fail("'" + t.text + "' is not defined", &t);
        }
        fail("a number expected, found " + show(t), &t);
    }
    // * and / bind tightest and group from the left; there is no remainder operator here.
    std::uint32_t product()
    {
        std::uint32_t v = primary();
        for (;;) {
            if (take_punct("*")) {
                v *= primary();
            } else if (is_punct("/")) {
                const Token& op = next();
                std::uint32_t d = primary();
                if (d == 0) {
                    fail("division by zero", &op);
                }
                // Division is signed: "-6 / 4" divides -6 by 4 as 32-bit integers, giving -1,
                // stored as 0xFFFFFFFF.
                v = static_cast<std::uint32_t>(static_cast<std::int32_t>(v) / static_cast<std::int32_t>(d));
            } else {
                return v;
            }
        }
    }
    // + and - group from the left, wrapping at 32 bits.
    std::uint32_t sum()
    {
        std::uint32_t v = product();
        for (;;) {
            if (take_punct("+")) {
                v += product();
            } else if (take_punct("-")) {
                v -= product();
            } else {
                return v;
            }
        }
    }
    // & binds tighter than |, and + and - tighter than &: "1 | 2 & 3 + 1" is 1 | (2 & 4), which is
    // 1.
    std::uint32_t and_expr()
    {
        std::uint32_t v = sum();
        while (take_punct("&")) {
            v &= sum();
        }
        return v;
    }
    std::uint32_t expr()
    {
        std::uint32_t v = and_expr();
        while (take_punct("|")) {
            v |= and_expr();
        }
        return v;
    }
    // The 32-bit result read as signed, so 0xFFFFFFFF gives -1 for coordinates and sizes.
    int int_expr() { return static_cast<int>(static_cast<std::int32_t>(expr())); }
    // Each |-separated term is an and_expr, optionally after NOT: "A | NOT B | C" sets A and C and
    // clears B, NOT covering only its own term.
    Style style_expr()
    {
        Style s;
        do {
            if (take_word("NOT")) {
                s.clear |= and_expr();
            } else {
                s.set |= and_expr();
            }
        } while (take_punct("|"));
        return s;
    }

    // Numbers must fit 16 bits; identifiers and strings become uppercase text, so IDD_MAIN and
    // "idd_main" name the same resource. Anything else, such as punctuation, fails.
    Name name_of(const Token& t)
    {
        Name n;
        if (t.kind == Token::number) {
            n.id = t.value;
            if (n.id > 0xffff) {
                fail("a resource number must lie in 0..65535", &t);
            }
        } else if (t.kind == Token::ident || t.kind == Token::string) {
            n.numeric = false;
            n.text = upper(t.text);
            if (n.text.empty()) {
                fail("empty resource name", &t);
            }
        } else {
            fail("a resource name expected, found " + show(t), &t);
        }
        return n;
    }
    // Skips any number of memory words, in any case.
    void skip_memory_options()
    {
        while (peek().kind == Token::ident && memory_option(peek().text)) {
            next();
        }
    }
    // Skips a balanced block without reading it; a string spelling END is a string token and does
    // not count. Reaching the end of the tokens inside the block fails.
    void skip_block()
    {
        begin();
        for (int depth = 1; depth > 0;) {
            if (peek().kind == Token::end) {
                fail("END expected, found end of file");
            }
            if (at_begin()) {
                ++depth;
            } else if (at_end_word()) {
                --depth;
            }
            next();
        }
    }
    // Each of the two values is taken as one token without evaluation, so each must expand to a
    // single token.
    void skip_language()
    {
        // LANGUAGE lang, sublang: the tables hold one language.
        next();
        comma();
        next();
    }

    // LANGUAGE and STRINGTABLE stand without a name; every other statement is a name followed by a
    // resource type word.
    void statement()
    {
        if (take_word("LANGUAGE")) {
            return skip_language();
        }
        if (take_word("STRINGTABLE")) {
            return string_table();
        }
        const Token& name_token = next();
        Name name = name_of(name_token);
        const Token& type = next();
        std::string word = type.kind == Token::ident ? upper(type.text) : std::string();
        if (word == "DIALOG" || word == "DIALOGEX") {
            return dialog(name, word == "DIALOGEX");
        }
        if (word == "MENU" || word == "MENUEX") {
            return menu(name, word == "MENUEX");
        }
        if (word == "ACCELERATORS") {
            return accelerators(name);
        }
        if (word == "VERSIONINFO") {
            // VERSIONINFO keeps no name; the type token only places a duplicate error.
            return version(type);
        }
        if (word == "ICON" || word == "BITMAP") {
            return image(name, word == "ICON" ? Image_kind::icon : Image_kind::bitmap);
        }
        if (word == "TEXTINCLUDE" || word == "DESIGNINFO" || word == "GUIDELINES" || word == "AFX_DIALOG_LAYOUT") {
            // What a resource editor keeps for itself.
            skip_memory_options();
            return skip_block();
        }
        fail("unknown resource type " + show(type), &type);
    }

    void dialog(const Name& name, bool extended)
    {
        // A second dialog with the same name, compared by kind, number and text, fails.
        for (const Dialog& d : s_.dialogs) {
            if (d.name.numeric == name.numeric && d.name.id == name.id && d.name.text == name.text) {
                fail("a second dialog with the same name");
            }
        }
        Dialog d;
        d.name = name;
        d.extended = extended;
        skip_memory_options();
        d.x = int_expr();
        comma();
        d.y = int_expr();
        comma();
        d.cx = int_expr();
        comma();
        d.cy = int_expr();
        // Only DIALOGEX takes a fifth number, the help ID, after the size.
        if (extended && take_punct(",")) {
            d.help_id = expr();
        }
        bool styled = false, captioned = false;
        Style style;
        // Options come in any order until BEGIN; a repeated option replaces the earlier value.
        while (!at_begin()) {
            const Token& opt = next();
            std::string w = opt.kind == Token::ident ? upper(opt.text) : std::string();
            if (w == "STYLE") {
                style = style_expr();
                styled = true;
            } else if (w == "EXSTYLE") {
                d.ex_style = style_expr().over(0);
            } else if (w == "CAPTION") {
                d.caption = string_arg("the caption");
                captioned = true;
            } else if (w == "FONT") {
                // FONT takes the size and face, then optional weight, italic and character set,
                // each only after the one before it.
                Font f;
                f.point_size = int_expr();
                comma();
                f.face = string_arg("the font's face name");
                if (take_punct(",")) {
                    f.weight = int_expr();
                    if (take_punct(",")) {
                        f.italic = expr() != 0;
                        if (take_punct(",")) {
                            f.charset = int_expr();
                        }
                    }
                }
                d.font = f;
            } else if (w == "CLASS") {
                if (peek().kind == Token::string) {
                    d.class_name = string_arg("the class name");
                } else {
                    // A numeric class is kept as "#" and its decimal number, for example "#5".
                    d.class_name = "#" + std::to_string(expr());
                }
            } else if (w == "MENU") {
                d.menu = name_of(next());
            } else if (w == "LANGUAGE") {
                skip_language();
            } else if (w == "CHARACTERISTICS" || w == "VERSION") {
                // Read and dropped.
                expr();
            } else {
                fail("a dialog option or BEGIN expected, found " + show(opt), &opt);
            }
        }
        // Without STYLE the dialog starts from popup, border and system menu; with STYLE it starts
        // from 0. CAPTION and FONT add their bits afterwards, so NOT cannot remove them. Example:
        // no STYLE and a CAPTION give 0x80000000 | 0x00800000 | 0x00080000 | 0x00C00000 =
        // 0x80C80000.
        std::uint32_t base = styled ? 0 : (ws_popup | ws_border | ws_sysmenu);
        d.style = style.over(base) | (captioned ? ws_caption : 0) | (d.font ? ds_setfont : 0);
        begin();
        while (!take_end()) {
            // Checked after take_end(), so a missing END is reported instead of looping at the end
            // token.
            if (peek().kind == Token::end) {
                fail("END expected, found end of file");
            }
            d.controls.push_back(control(extended));
        }
        s_.dialogs.push_back(std::move(d));
    }

    // The text is a string, a number (kept as an ID) or a name, stored uppercased like a resource
    // name.
    void control_text(Control& c)
    {
        const Token& t = peek();
        if (t.kind == Token::string) {
            c.text = string_arg("the text");
        } else if (t.kind == Token::number) {
            c.text_is_id = true;
            c.text_id = next().value;
        } else if (t.kind == Token::ident) {
            c.text = upper(next().text);  // a named resource, as ICON names its icon
        } else {
            fail("the control's text expected, found " + show(t));
        }
    }

    // Reads the optional ", style, exstyle[, help ID]" after the size, each part only after the
    // one before it. The implied style plus ws_child and ws_visible is the base the style
    // expression adds to or takes from.
    void control_tail(Control& c, bool extended, std::uint32_t base)
    {
        Style style;
        if (take_punct(",")) {
            style = style_expr();
            if (take_punct(",")) {
                c.ex_style = style_expr().over(0);
                if (extended && take_punct(",")) {
                    c.help_id = expr();
                }
            }
        }
        // Example: PUSHBUTTON with no style gives 0x00010000 | 0x40000000 | 0x10000000 =
        // 0x50010000; "NOT 0x00010000" as its style would leave 0x50000000.
        c.style = style.over(base | ws_child | ws_visible);
        if (extended && at_begin()) {
            skip_block();  // creation data: nothing of it is used
        }
    }

    Control control(bool extended)
    {
        const Token& kw = next();
        std::string w = kw.kind == Token::ident ? upper(kw.text) : std::string();
        Control c;
        // CONTROL text, id, class, style, x, y, cx, cy: the style is required and builds only on
        // ws_child and ws_visible, since the class implies nothing here.
        if (w == "CONTROL") {
            control_text(c);
            comma();
            c.id = expr();
            comma();
            const Token& cls = peek();
            if (cls.kind == Token::string) {
                c.class_name = string_arg("the class name");
            } else if (cls.kind == Token::ident && class_keyword(cls.text)) {
                c.class_name = class_keyword(next().text);
            } else {
                fail("a window class expected, found " + show(cls));
            }
            comma();
            Style style = style_expr();
            comma();
            c.x = int_expr();
            comma();
            c.y = int_expr();
            comma();
            c.cx = int_expr();
            comma();
            c.cy = int_expr();
            if (take_punct(",")) {
                c.ex_style = style_expr().over(0);
                if (extended && take_punct(",")) {
                    c.help_id = expr();
                }
            }
            c.style = style.over(ws_child | ws_visible);
            if (extended && at_begin()) {
                skip_block();
            }
            return c;
        }
        // ICON text, id, x, y with an optional width and height; without them the size stays at
        // Control's defaults and the style is fixed.
        if (w == "ICON") {
            c.class_name = "Static";
            control_text(c);
            comma();
            c.id = expr();
            comma();
            c.x = int_expr();
            comma();
            c.y = int_expr();
            if (take_punct(",")) {
                c.cx = int_expr();
                comma();
                c.cy = int_expr();
                control_tail(c, extended, 0x3);  // SS_ICON
            } else {
                c.style = 0x3 | ws_child | ws_visible;
            }
            return c;
        }
        // Any other keyword is looked up in control_kinds; rows without text, such as EDITTEXT,
        // start at the ID.
        for (const Control_kind& k : control_kinds) {
            if (w != k.keyword) {
                continue;
            }
            c.class_name = k.class_name;
            if (k.has_text) {
                control_text(c);
                comma();
            }
            c.id = expr();
            comma();
            c.x = int_expr();
            comma();
            c.y = int_expr();
            comma();
            c.cx = int_expr();
            comma();
            c.cy = int_expr();
            control_tail(c, extended, k.style);
            return c;
        }
        fail("a control statement or END expected, found " + show(kw), &kw);
    }

    // Reads options with or without commas between them until a word that is not an option; a
    // comma before that word is consumed too.
    std::uint32_t menu_options()
    {
        std::uint32_t f = 0;
        for (;;) {
            take_punct(",");
            if (take_word("CHECKED")) {
                f |= mf_checked;
            } else if (take_word("GRAYED")) {
                f |= mf_grayed;
            } else if (take_word("INACTIVE")) {
                f |= mf_disabled;
            } else if (take_word("MENUBREAK")) {
                f |= mf_menubreak;
            } else if (take_word("MENUBARBREAK")) {
                f |= mf_menubarbreak;
            } else if (take_word("HELP")) {
                f |= mf_help;
            } else {
                return f;
            }
        }
    }

    // Reads one BEGIN...END level of items; a POPUP recurses for its own block, so nesting follows
    // the script.
    std::vector<Menu_item> menu_items(bool extended)
    {
        std::vector<Menu_item> items;
        begin();
        while (!take_end()) {
            const Token& kw = next();
            std::string w = kw.kind == Token::ident ? upper(kw.text) : std::string();
            Menu_item it;
            // MENUITEM SEPARATOR takes no text or ID.
            if (w == "MENUITEM" && take_word("SEPARATOR")) {
                it.flags = mf_separator;
            } else if (w == "MENUITEM" || w == "POPUP") {
                bool popup = w == "POPUP";
                it.text = string_arg("the item's text");
                // MENUEX fields after the text are ", id, type, state, help ID", the help ID only
                // for POPUP, and any may be left empty between commas: MENUITEM "x",, 8 has no ID
                // and flags 8. Type and state are ORed into the same flags.
                if (extended) {
                    if (take_punct(",")) {
                        if (!is_punct(",")) {
                            it.id = expr();
                        }
                        if (take_punct(",")) {
                            if (!is_punct(",")) {
                                it.flags |= expr();
                            }
                            if (take_punct(",")) {
                                if (!is_punct(",")) {
                                    it.flags |= expr();
                                }
                                if (popup && take_punct(",")) {
                                    it.help_id = expr();
                                }
                            }
                        }
                    }
                } else if (!popup) {
                    // A plain MENUITEM needs ", id" after the text; a plain POPUP has no ID.
                    comma();
                    it.id = expr();
                    it.flags |= menu_options();
                } else {
                    it.flags |= menu_options();
                }
                if (popup) {
                    // The popup bit is added to every POPUP, in MENU and MENUEX alike.
                    it.flags |= mf_popup;
                    it.items = menu_items(extended);
                }
            } else {
                fail("MENUITEM, POPUP or END expected, found " + show(kw), &kw);
            }
            items.push_back(std::move(it));
        }
        return items;
    }

    // A LANGUAGE statement may stand between the memory words and the block; it is skipped.
    void menu(const Name& name, bool extended)
    {
        Menu m;
        m.name = name;
        m.extended = extended;
        skip_memory_options();
        if (take_word("LANGUAGE")) {
            skip_language();
        }
        m.items = menu_items(extended);
        s_.menus.push_back(std::move(m));
    }

    void accelerators(const Name& name)
    {
        Accelerators a;
        a.name = name;
        skip_memory_options();
        if (take_word("LANGUAGE")) {
            skip_language();
        }
        begin();
        while (!take_end()) {
            const Token& ev = peek();
            Accel e;
            std::string text;
            // A key is either a string or an expression for the key code.
            bool is_text = ev.kind == Token::string;
            if (is_text) {
                text = next().text;
                // Length counts bytes of the UTF-8 text, so a non-ASCII character fails; only '^'
                // followed by one more character makes a two-byte key.
                if (text.empty() || text.size() > 2 || (text.size() == 2 && text[0] != '^')) {
                    fail("an accelerator's key is one character or ^ and a letter", &ev);
                }
            } else {
                e.key = static_cast<std::uint16_t>(expr());
            }
            comma();
            e.cmd = static_cast<std::uint16_t>(expr());
            bool ascii = false;
            // Options come in any order, with or without commas; the first word that is not an
            // option ends the entry.
            for (;;) {
                take_punct(",");
                if (take_word("VIRTKEY")) {
                    e.flags |= fvirtkey;
                } else if (take_word("ASCII")) {
                    ascii = true;
                } else if (take_word("NOINVERT")) {
                    e.flags |= fnoinvert;
                } else if (take_word("SHIFT")) {
                    e.flags |= fshift;
                } else if (take_word("CONTROL")) {
                    e.flags |= fcontrol;
                } else if (take_word("ALT")) {
                    e.flags |= falt;
                } else {
                    break;
                }
            }
            bool virt = e.flags & fvirtkey;
            if (virt && ascii) {
                fail("an accelerator is VIRTKEY or ASCII, not both", &ev);
            }
            // ALT is accepted without VIRTKEY; SHIFT and CONTROL are not.
            if (!virt && (e.flags & (fshift | fcontrol))) {
                fail("SHIFT and CONTROL need VIRTKEY", &ev);
            }
            // A string key is worked out after the options because VIRTKEY changes it: "^C" gives
            // 'C' - 'A' + 1 = 3, "a" gives 97, and "a" with VIRTKEY gives 'A', 65.
            if (is_text) {
                unsigned char c = static_cast<unsigned char>(text.back());
                if (text.size() == 2) {
                    if (virt || !std::isalpha(c)) {
                        fail("\"^X\" names an ASCII control key", &ev);
                    }
                    e.key = static_cast<std::uint16_t>(std::toupper(c) - 'A' + 1);
                } else {
                    e.key = virt ? static_cast<std::uint16_t>(std::toupper(c)) : c;
                }
            }
            a.entries.push_back(e);
        }
        s_.accelerators.push_back(std::move(a));
    }

    // Up to four comma-separated parts, each cut to 16 bits and packed two to a word; missing
    // parts are 0. Example: "1, 2, 3" gives v[0] = 0x00010002 and v[1] = 0x00030000.
    void version_numbers(std::uint32_t (&v)[2])
    {
        std::uint32_t n[4] = {0, 0, 0, 0};
        for (int i = 0; i < 4; ++i) {
            n[i] = expr() & 0xffff;
            if (i < 3 && !take_punct(",")) {
                break;
            }
        }
        v[0] = n[0] << 16 | n[1];
        v[1] = n[2] << 16 | n[3];
    }

    void version(const Token& at)
    {
        // A script may hold one VERSIONINFO.
        if (s_.version) {
            fail("a second VERSIONINFO", &at);
        }
        Version v;
        while (!at_begin()) {
            const Token& opt = next();
            std::string w = opt.kind == Token::ident ? upper(opt.text) : std::string();
            if (w == "FILEVERSION") {
                version_numbers(v.file_version);
            } else if (w == "PRODUCTVERSION") {
                version_numbers(v.product_version);
            } else if (w == "FILEFLAGSMASK") {
                v.flags_mask = expr();
            } else if (w == "FILEFLAGS") {
                v.flags = expr();
            } else if (w == "FILEOS") {
                v.os = expr();
            } else if (w == "FILETYPE") {
                v.type = expr();
            } else if (w == "FILESUBTYPE") {
                v.subtype = expr();
            } else {
                fail("a version field or BEGIN expected, found " + show(opt), &opt);
            }
        }
        begin();
        // Block names are compared case-insensitively, and each kind may appear more than once.
        while (!take_end()) {
            if (!take_word("BLOCK")) {
                fail("BLOCK or END expected, found " + show(peek()));
            }
            std::string kind = upper(string_arg("the block's name"));
            if (kind == "STRINGFILEINFO") {
                string_file_info(v);
            } else if (kind == "VARFILEINFO") {
                var_file_info(v);
            } else {
                fail("StringFileInfo or VarFileInfo expected");
            }
        }
        s_.version = std::move(v);
    }

    void string_file_info(Version& v)
    {
        begin();
        while (!take_end()) {
            if (!take_word("BLOCK")) {
                fail("BLOCK or END expected, found " + show(peek()));
            }
            Version_table table;
            const Token& at = peek();
            table.block = string_arg("the string table's name");
            // The name must be exactly 8 hexadecimal digits in either case, checked on the
            // converted text.
            if (table.block.size() != 8 || !std::all_of(table.block.begin(), table.block.end(), [](char c) {
                    return std::isxdigit(static_cast<unsigned char>(c));
                })) {
                fail("a string table is named by 8 hexadecimal digits (language and code page)", &at);
            }
            begin();
            while (!take_end()) {
                if (!take_word("VALUE")) {
                    fail("VALUE or END expected, found " + show(peek()));
                }
                std::string key = string_arg("the value's name");
                comma();
                std::string value = string_arg("the value's text");
                // Trailing zero bytes written into the text, as in "1.0\0", are dropped, leaving
                // "1.0".
                while (!value.empty() && value.back() == '\0') {
                    value.pop_back();
                }
                // Keys keep their case, and repeated keys are all kept in order.
                table.values.emplace_back(key, value);
            }
            v.tables.push_back(std::move(table));
        }
    }

    void var_file_info(Version& v)
    {
        begin();
        while (!take_end()) {
            if (!take_word("VALUE")) {
                fail("VALUE or END expected, found " + show(peek()));
            }
            // Only Translation, in any case, is allowed; zero or more ", language, code page"
            // pairs follow it.
            std::string key = upper(string_arg("the value's name"));
            if (key != "TRANSLATION") {
                fail("VarFileInfo holds only Translation");
            }
            while (take_punct(",")) {
                std::uint32_t language = expr() & 0xffff;
                comma();
                std::uint32_t code_page = expr() & 0xffff;
                // Language in the low 16 bits and code page in the high 16: language 1 and code
                // page 2 give 0x00020001.
                v.translations.push_back(language | code_page << 16);
            }
        }
    }

    // Reads the file an ICON or BITMAP statement names, which must be a PNG; the Script keeps all
    // its bytes.
    void image(const Name& name, Image_kind kind)
    {
        skip_memory_options();
        const Token& at = peek();
        std::string file = string_arg("the image file's name");
        Image img;
        img.name = name;
        img.kind = kind;
        // A relative file name is taken from the directory of the file holding the statement; for
        // the main script that is main_dir_, which for compile_text is the base directory passed
        // in.
        std::string dir = *at.file == main_file_ ? main_dir_ : dir_of(*at.file);
        img.path = file.starts_with("/") ? file : dir + "/" + file;
        std::ifstream in(img.path, std::ios::binary);
        if (!in) {
            fail("cannot open the image file '" + file + "'", &at);
        }
        img.data.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        static const unsigned char png[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
        // The file must begin with the 8-byte PNG signature.
        if (img.data.size() < sizeof png || !std::equal(std::begin(png), std::end(png), img.data.begin())) {
            fail("the image file '" + file + "' is not a PNG file", &at);
        }
        // Icons and bitmaps have separate names: an ICON and a BITMAP may share one, but two of
        // the same kind may not.
        for (const Image& other : s_.images) {
            if (other.kind == kind && other.name.numeric == name.numeric && other.name.id == name.id
                && other.name.text == name.text) {
                fail("a second image with the same name", &at);
            }
        }
        // The image path is recorded so that compile() lists it among the inputs.
        s_.inputs.push_back(img.path);
        s_.images.push_back(std::move(img));
    }

    void string_table()
    {
        skip_memory_options();
        if (take_word("LANGUAGE")) {
            skip_language();
        }
        begin();
        while (!take_end()) {
            const Token& at = peek();
            String_entry e;
            // The ID is cut to 16 bits, so 65537 counts as 1, also for the duplicate check.
            e.id = expr() & 0xffff;
            // The comma between ID and text may be left out.
            take_punct(",");
            e.text = string_arg("the string");
            // IDs must be unique across all STRINGTABLE statements in the script.
            for (const String_entry& other : s_.strings) {
                if (other.id == e.id) {
                    fail("a second string with the number " + std::to_string(e.id), &at);
                }
            }
            s_.strings.push_back(std::move(e));
        }
    }

    std::vector<Token> t_;
    std::size_t pos_ = 0;
    Script& s_;
    std::string main_file_;
    std::string main_dir_;  // where the script's own image files lie
};

// Parses the tokens into a fresh Script and puts the preprocessor's file list before the image
// files the parser recorded. The tokens point at names owned by pp, which therefore must live
// until parsing ends.
Script compile(Preprocessor& pp, std::vector<Token> tokens, const std::string& name, const std::string& dir)
{
    Script s;
    Parser(std::move(tokens), s, name, dir).run();
    std::vector<std::string> inputs = pp.inputs();
    inputs.insert(inputs.end(), s.inputs.begin(), s.inputs.end());
    s.inputs = std::move(inputs);
    return s;
}

}  // namespace

// The main script's image files and quoted includes are looked up next to it.
Script compile_file(const std::string& path, const std::vector<std::string>& include_dirs)
{
    Preprocessor pp(include_dirs);
    return compile(pp, pp.run_file(path), path, dir_of(path));
}

// name labels the text in errors; base_dir serves as the script's directory for quoted includes
// and for image files.
Script compile_text(const std::string& name, const std::string& text, const std::string& base_dir,
    const std::vector<std::string>& include_dirs)
{
    Preprocessor pp(include_dirs);
    return compile(pp, pp.run_text(name, text, base_dir), name, base_dir);
}

}  // namespace rc
