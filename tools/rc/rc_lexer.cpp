#include "tools/rc/rc_lexer.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <sstream>

#include "tools/rc/rc_script.h"

namespace rc {

namespace {

// Identifiers start with an ASCII letter or underscore; the cast keeps bytes of 0x80 and above
// from reaching isalpha as negative values.
bool ident_start(char c)
{
    return std::isalpha(static_cast<unsigned char>(c)) || c == '_';
}
bool ident_char(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// The directory part of a path, by its last '/': "a/b/c.rc" gives "a/b", and a bare "c.rc" gives
// ".". Only '/' counts as a separator.
std::string dir_of(const std::string& path)
{
    std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// Reads the whole file in binary mode, so CR bytes reach logical_lines untouched; false only when
// the file cannot be opened.
bool read_file(const std::string& path, std::string& out)
{
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    out = s.str();
    return true;
}

// Decides directive-only processing for an included file by its extension, compared
// case-sensitively: "api.h" qualifies, "api.H" and "script.rc" do not.
bool is_c_header(const std::string& path)
{
    std::size_t dot = path.rfind('.');
    if (dot == std::string::npos) {
        return false;
    }
    std::string ext = path.substr(dot + 1);
    return ext == "h" || ext == "hpp" || ext == "c";
}

// Splits text into logical lines (backslash-newline joined), with comments
// replaced by a space; each line keeps the number of its first physical line.
std::vector<std::pair<int, std::string>> logical_lines(const std::string& text)
{
    // Each entry pairs the first physical line number with the joined text, so tokens and errors
    // report where a spliced line began.
    std::vector<std::pair<int, std::string>> lines;
    std::string cur;
    // line counts physical lines as they pass; start is the number the current logical line will
    // carry.
    int line = 1, start = 1;
    bool in_block = false;
    std::size_t i = 0, n = text.size();
    // Empty logical lines are stored too, giving one entry per newline outside block comments.
    auto flush = [&] {
        lines.emplace_back(start, cur);
        cur.clear();
    };
    while (i < n) {
        char c = text[i];
        if (in_block) {
            if (c == '*' && i + 1 < n && text[i + 1] == '/') {
                in_block = false;
                i += 2;
                // The comment becomes one space so that the tokens on either side stay apart.
                cur += ' ';
                continue;
            }
            if (c == '\n') {
                ++line;
            }
            ++i;
            continue;
        }
        // A backslash right before LF or CRLF splices the next physical line onto this one; the
        // backslash and line break are dropped.
        if (c == '\\' && i + 1 < n
            && (text[i + 1] == '\n' || (text[i + 1] == '\r' && i + 2 < n && text[i + 2] == '\n'))) {
            i += text[i + 1] == '\r' ? 3 : 2;
            ++line;
            continue;
        }
        if (c == '\n') {
            flush();
            ++line;
            start = line;
            ++i;
            continue;
        }
        // Other carriage returns are dropped, so CRLF files give the same lines as LF files.
        if (c == '\r') {
            ++i;
            continue;
        }
        if (c == '"' || c == '\'') {
            // Copy the literal whole, so that "//" inside it is no comment.
            char q = c;
            cur += c;
            ++i;
            // The copy stops at a newline, which is left for the main loop, so an unclosed literal
            // ends with its line; splicing does not apply inside a literal.
            while (i < n && text[i] != '\n') {
                cur += text[i];
                // An escaped character, an escaped quote included, is copied with its backslash
                // and cannot end the literal.
                if (text[i] == '\\' && i + 1 < n && text[i + 1] != '\n') {
                    cur += text[i + 1];
                    i += 2;
                    continue;
                }
                if (text[i] == q) {
                    // "" inside a string stands for one quote.
                    if (q == '"' && i + 1 < n && text[i + 1] == '"') {
                        cur += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                ++i;
            }
            continue;
        }
        // The comment is skipped up to, not including, the newline, which then ends the logical
        // line.
        if (c == '/' && i + 1 < n && text[i + 1] == '/') {
            while (i < n && text[i] != '\n') {
                ++i;
            }
            continue;
        }
        if (c == '/' && i + 1 < n && text[i + 1] == '*') {
            in_block = true;
            i += 2;
            continue;
        }
        cur += c;
        ++i;
    }
    // A final line without a newline is kept only when it has text.
    if (!cur.empty()) {
        flush();
    }
    return lines;
}

// Only spaces, tabs, form feeds and vertical tabs are trimmed, since logical_lines already removed
// newlines and CRs. An all-blank string gives an empty one.
std::string trim(const std::string& s)
{
    std::size_t a = s.find_first_not_of(" \t\f\v");
    if (a == std::string::npos) {
        return {};
    }
    std::size_t b = s.find_last_not_of(" \t\f\v");
    return s.substr(a, b - a + 1);
}

// The C preprocessor's expression over already expanded tokens.
class Cond_eval {
public:
    // The tokens are held by reference and must outlive the evaluator; file and line only place
    // errors.
    Cond_eval(const std::vector<Token>& t, const std::string* file, int line) : t_(t), file_(file), line_(line) {}

    // Parses and evaluates in one pass; anything left after a full expression is an error, so "1
    // 2" fails at '2'.
    std::int64_t run()
    {
        std::int64_t v = ternary();
        if (pos_ < t_.size()) {
            fail("unexpected '" + t_[pos_].text + "' in #if");
        }
        return v;
    }

private:
    [[noreturn]] void fail(const std::string& m) const { throw Error(*file_, line_, m); }
    // True only for a punctuator token with this text; a string or identifier spelled the same
    // does not match.
    bool is(const char* p) const { return pos_ < t_.size() && t_[pos_].kind == Token::punct && t_[pos_].text == p; }
    bool take(const char* p)
    {
        if (!is(p)) {
            return false;
        }
        ++pos_;
        return true;
    }

    // The conditional operator is right-associative: "a ? b : c ? d : e" parses the else part as
    // another ternary. Both branches are parsed and evaluated, and the condition picks the result.
    std::int64_t ternary()
    {
        std::int64_t c = binary(0);
        if (take("?")) {
            std::int64_t a = ternary();
            if (!take(":")) {
                fail("':' expected in #if");
            }
            std::int64_t b = ternary();
            return c ? a : b;
        }
        return c;
    }

    // Maps a binary operator to its level, 1 for || up to 10 for * / %; 0 means no binary
    // operator, which ends binary() at tokens such as ')' or '?'.
    static int precedence(const std::string& op)
    {
        // Rows shorter than four entries are padded with null pointers, which the loop skips.
        static const char* levels[][4] = {{"||"}, {"&&"}, {"|"}, {"^"}, {"&"}, {"==", "!="}, {"<", ">", "<=", ">="},
            {"<<", ">>"}, {"+", "-"}, {"*", "/", "%"}};
        for (int l = 0; l < 10; ++l) {
            for (const char* o : levels[l]) {
                if (o && op == o) {
                    return l + 1;
                }
            }
        }
        return 0;
    }

    // Precedence climbing: only operators binding tighter than min are taken, and the right
    // operand is parsed at the operator's own level, which makes equal levels left-associative. "8
    // - 2 - 1": binary(0) reads 8, takes '-', binary(9) reads 2 and stops at the second '-' (9 <=
    // 9), giving 6; the loop then takes '-' 1 for 5. "1 + 2 * 3" gives 7.
    std::int64_t binary(int min)
    {
        std::int64_t a = unary();
        for (;;) {
            if (pos_ >= t_.size() || t_[pos_].kind != Token::punct) {
                return a;
            }
            std::string op = t_[pos_].text;
            int p = precedence(op);
            if (p == 0 || p <= min) {
                return a;
            }
            ++pos_;
            // Both operands are computed before the operator is applied; || and && yield 0 or 1.
            std::int64_t b = binary(p);
            if ((op == "/" || op == "%") && b == 0) {
                fail("division by zero in #if");
            }
            if (op == "||") {
                a = a || b;
            } else if (op == "&&") {
                a = a && b;
            } else if (op == "|") {
                a |= b;
            } else if (op == "^") {
                a ^= b;
            } else if (op == "&") {
                a &= b;
            } else if (op == "==") {
                a = a == b;
            } else if (op == "!=") {
                a = a != b;
            } else if (op == "<") {
                a = a < b;
            } else if (op == ">") {
                a = a > b;
            } else if (op == "<=") {
                a = a <= b;
            } else if (op == ">=") {
                a = a >= b;
            } else if (op == "<<") {
                a <<= b;
            } else if (op == ">>") {
                a >>= b;
            } else if (op == "+") {
                a += b;
            } else if (op == "-") {
                a -= b;
            } else if (op == "*") {
                a *= b;
            } else if (op == "/") {
                a /= b;
            } else {
                a %= b;
            }
        }
    }

    // Prefix operators apply to a unary operand and may repeat: "!!2" gives 1, "-~0" gives 1.
    std::int64_t unary()
    {
        if (pos_ >= t_.size()) {
            fail("#if expression ends early");
        }
        if (take("!")) {
            return !unary();
        }
        if (take("~")) {
            return ~unary();
        }
        if (take("-")) {
            return -unary();
        }
        if (take("+")) {
            return unary();
        }
        if (take("(")) {
            std::int64_t v = ternary();
            if (!take(")")) {
                fail("')' expected in #if");
            }
            return v;
        }
        // The token is consumed before its kind is checked, and an error names its text.
        const Token& t = t_[pos_++];
        // Number values come from the tokenizer as 32-bit unsigned, so they are never negative
        // here.
        if (t.kind == Token::number) {
            return t.value;
        }
        if (t.kind == Token::ident) {
            return 0;  // an undefined name
        }
        fail("unexpected '" + t.text + "' in #if");
    }

    const std::vector<Token>& t_;
    std::size_t pos_ = 0;
    const std::string* file_;
    int line_;
};

}  // namespace

// Include directories are searched in the given order, after the including file's own directory
// for quoted names.
Preprocessor::Preprocessor(std::vector<std::string> include_dirs) : include_dirs_(std::move(include_dirs)) {}

// Returns one pointer per distinct name, found by linear search. The strings are owned through
// unique_ptr, so growing the vector does not move them, and tokens can point at them as long as
// this Preprocessor lives.
const std::string* Preprocessor::intern(const std::string& name)
{
    for (const auto& n : names_) {
        if (*n == name) {
            return n.get();
        }
    }
    names_.push_back(std::make_unique<std::string>(name));
    return names_.back().get();
}

std::vector<Token> Preprocessor::run_file(const std::string& path)
{
    std::string text;
    if (!read_file(path, text)) {
        throw Error(path, 0, "cannot open the script");
    }
    return run_text(path, text, dir_of(path));
}

std::vector<Token> Preprocessor::run_text(const std::string& name, const std::string& text, const std::string& base_dir)
{
    out_.clear();
    process(name, text, base_dir, false);
    Token e;
    e.kind = Token::end;
    e.file = intern(name);
    e.line = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    out_.push_back(e);
    // The next run clears out_ before using it again.
    return std::move(out_);
}

// Returns the first candidate that can be opened for reading, or an empty string; a name beginning
// with '/' is tried as it stands in place of each directory.
std::string Preprocessor::find_include(const std::string& name, const std::string& dir, bool quoted) const
{
    std::vector<std::string> dirs;
    if (quoted) {
        dirs.push_back(dir);
    }
    dirs.insert(dirs.end(), include_dirs_.begin(), include_dirs_.end());
    for (const std::string& d : dirs) {
        std::string p = name.starts_with("/") ? name : d + "/" + name;
        if (std::ifstream(p)) {
            return p;
        }
    }
    return {};
}

// Handles one file and, through directive(), every file it includes, appending tokens to out_.
// Each file keeps its own #if stack, so a conditional must close in the file that opened it.
void Preprocessor::process(
    const std::string& name, const std::string& text, const std::string& dir, bool directives_only)
{
    if (++depth_ > 64) {
        throw Error(name, 1, "#include nested too deeply");
    }
    inputs_.push_back(name);
    // directive() reads in_header_ to let an unfound #include inside a C header pass; it restores
    // the outer value after each nested file.
    in_header_ = directives_only;
    const std::string* file = intern(name);
    std::vector<Cond> conds;
    for (const auto& [number, raw] : logical_lines(text)) {
        std::string line = trim(raw);
        // Directives are handled even in skipped branches, which keeps the #if nesting counted;
        // directive() decides what they do there.
        bool active = conds.empty() || conds.back().active;
        if (line.starts_with("#")) {
            directive(trim(line.substr(1)), file, number, dir, conds);
            continue;
        }
        // Non-directive lines of C headers are dropped, as are lines in inactive branches.
        if (!active || directives_only || line.empty()) {
            continue;
        }
        // Each token starts its expansion with no macro marked active.
        std::vector<std::string> expanding;
        for (const Token& t : tokenize(line, file, number)) {
            expand(t, out_, expanding);
        }
    }
    // Reported on the line after the file's last newline.
    if (!conds.empty()) {
        throw Error(name, static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1, "#if without #endif");
    }
    --depth_;
}

// Dispatches one directive; body is the text after '#' and its blanks, with the directive word
// first. Conditional directives act even in skipped branches, all others only in active ones.
void Preprocessor::directive(
    const std::string& body, const std::string* file, int line, const std::string& dir, std::vector<Cond>& conds)
{
    // The word is the leading run of identifier characters, so "#include<x.h>" reads as include
    // with rest "<x.h>".
    std::size_t k = 0;
    while (k < body.size() && ident_char(body[k])) {
        ++k;
    }
    std::string word = body.substr(0, k);
    std::string rest = trim(body.substr(k));
    bool active = conds.empty() || conds.back().active;

    // Inside an inactive branch the condition is not evaluated and the new level stays inactive,
    // but it is still pushed so that its #endif pairs correctly.
    if (word == "if" || word == "ifdef" || word == "ifndef") {
        bool v = false;
        if (active) {
            if (word == "if") {
                v = eval_condition(rest, file, line) != 0;
            } else {
                // Only the first blank-separated word is the name; anything after it is ignored.
                std::string n = rest.substr(0, rest.find_first_of(" \t"));
                if (n.empty()) {
                    throw Error(*file, line, "#" + word + " without a name");
                }
                v = macros_.count(n) == (word == "ifdef" ? 1u : 0u);
            }
        }
        // Example: "#if 0" in an active branch pushes {false, false, true}; a following "#elif 1"
        // makes the level active and taken, and an "#else" after that stays inactive.
        conds.push_back(Cond{active && v, v, active});
        return;
    }
    if (word == "elif" || word == "else") {
        if (conds.empty()) {
            throw Error(*file, line, "#" + word + " without #if");
        }
        Cond& c = conds.back();
        // The #elif condition is evaluated only when no earlier branch was taken and the enclosing
        // branch is active.
        bool v = !c.taken && c.parent_active && (word == "else" || eval_condition(rest, file, line) != 0);
        c.active = v;
        c.taken = c.taken || v;
        return;
    }
    if (word == "endif") {
        if (conds.empty()) {
            throw Error(*file, line, "#endif without #if");
        }
        conds.pop_back();
        return;
    }
    // All remaining directives do nothing inside a skipped branch, #error and unknown words
    // included.
    if (!active) {
        return;
    }
    if (word == "define") {
        std::size_t e = 0;
        while (e < rest.size() && ident_char(rest[e])) {
            ++e;
        }
        std::string n = rest.substr(0, e);
        // The name is the identifier right after the directive; "#define 1X" fails because a digit
        // cannot start it.
        if (n.empty() || !ident_start(n[0])) {
            throw Error(*file, line, "#define without a name");
        }
        Macro m;
        std::string value = rest.substr(e);
        // Only a '(' directly after the name makes a function-like macro: "#define F(x) x" is one,
        // while "#define V (1)" is an object macro with body "( 1 )", since value then starts with
        // a space.
        if (!value.empty() && value[0] == '(') {
            m.function_like = true;  // kept so that #ifdef sees it; never expanded
        } else {
            // The body is tokenized once, here, with the definition's file and line; expand()
            // later moves them to the use. A repeated #define replaces the old macro without
            // complaint.
            m.body = tokenize(trim(value), file, line);
        }
        macros_[n] = std::move(m);
        return;
    }
    if (word == "undef") {
        // Undefining a name that was never defined does nothing.
        macros_.erase(rest.substr(0, rest.find_first_of(" \t")));
        return;
    }
    if (word == "include") {
        // The name must open with '"' or '<' and have a matching closer after it; text after the
        // closer is ignored.
        if (rest.size() < 2
            || !((rest[0] == '"' && rest.find('"', 1) != std::string::npos)
                || (rest[0] == '<' && rest.find('>') != std::string::npos))) {
            throw Error(*file, line, "#include expects \"file\" or <file>");
        }
        bool quoted = rest[0] == '"';
        // Example: rest "<res/api.h>" gives inc "res/api.h".
        std::string inc = rest.substr(1, rest.find(quoted ? '"' : '>', 1) - 1);
        std::string path = find_include(inc, dir, quoted);
        // An unfound file is tolerated only while processing a C header.
        if (path.empty() && in_header_) {
            return;  // a system header of the C header: nothing a script needs
        }
        if (path.empty()) {
            throw Error(*file, line, "cannot find include file '" + inc + "'");
        }
        if (std::find(once_.begin(), once_.end(), path) != once_.end()) {
            return;
        }
        std::string text;
        if (!read_file(path, text)) {
            throw Error(*file, line, "cannot read include file '" + inc + "'");
        }
        // process() sets in_header_ for the nested file; restoring it keeps the rest of this file
        // in its own mode.
        bool was = in_header_;
        process(path, text, dir_of(path), is_c_header(path));
        in_header_ = was;
        return;
    }
    if (word == "pragma") {
        if (rest == "once") {
            // Records the current file's name as given to process(); later includes that resolve
            // to the same string are skipped.
            once_.push_back(*file);
        }
        return;
    }
    // The rest of the line, trimmed, becomes the error message.
    if (word == "error") {
        throw Error(*file, line, "#error " + rest);
    }
    // A lone '#', or '#' followed by a non-identifier character, gives an empty word and is
    // ignored, as is #line.
    if (word.empty() || word == "line") {
        return;
    }
    throw Error(*file, line, "unknown directive #" + word);
}

// defined is resolved on the raw tokens before any expansion, so the name it tests is never
// replaced by its body; every other token is expanded and the result evaluated. Names with no
// macro stay identifiers and count as 0.
std::int64_t Preprocessor::eval_condition(const std::string& expr, const std::string* file, int line) const
{
    std::vector<Token> raw = tokenize(expr, file, line), done;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        if (raw[i].kind == Token::ident && raw[i].text == "defined") {
            // Both "defined X" and "defined ( X )" are accepted; with parentheses the index then
            // moves past the name and the token after it.
            bool paren = i + 1 < raw.size() && raw[i + 1].text == "(";
            std::size_t at = i + (paren ? 2 : 1);
            if (at >= raw.size() || raw[at].kind != Token::ident) {
                throw Error(*file, line, "defined without a name");
            }
            Token v = raw[at];
            v.kind = Token::number;
            // The result keeps the name's text, so an error at this token shows the macro name.
            v.value = macros_.count(raw[at].text) ? 1 : 0;
            done.push_back(v);
            i = at + (paren ? 1 : 0);
            continue;
        }
        std::vector<std::string> expanding;
        expand(raw[i], done, expanding);
    }
    return Cond_eval(done, file, line).run();
}

// Expands one token recursively into out. active lists the macros being expanded; a name already
// on it is emitted as an identifier, so "#define A A + 1" turns A into "A + 1" instead of looping.
void Preprocessor::expand(const Token& t, std::vector<Token>& out, std::vector<std::string>& active) const
{
    if (t.kind == Token::ident) {
        auto it = macros_.find(t.text);
        if (it != macros_.end() && std::find(active.begin(), active.end(), t.text) == active.end()) {
            // Naming a function-like macro is an error both in script text and in an #if.
            if (it->second.function_like) {
                throw Error(*t.file, t.line, "the function-like macro " + t.text + " cannot be used here");
            }
            active.push_back(t.text);
            for (Token b : it->second.body) {
                b.file = t.file;  // errors point at the use
                b.line = t.line;
                expand(b, out, active);
            }
            // Popped after the body, so a later, separate use of the same macro expands again.
            active.pop_back();
            return;
        }
    }
    out.push_back(t);
}

// Splits one logical line into tokens, with blanks only separating. Strings get their escapes
// resolved, character literals become numbers, and any character outside the listed punctuators is
// an error.
std::vector<Token> Preprocessor::tokenize(const std::string& line, const std::string* file, int number) const
{
    std::vector<Token> out;
    std::size_t i = 0, n = line.size();
    auto fail = [&](const std::string& m) { throw Error(*file, number, m); };
    while (i < n) {
        char c = line[i];
        if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        Token t;
        t.file = file;
        t.line = number;
        // L"..." and u"..." are read as plain strings; only these two prefixes are recognised, and
        // only right before a double quote.
        if ((c == 'L' || c == 'u') && i + 1 < n && line[i + 1] == '"') {
            c = line[++i];  // a wide string is the same text here
        }
        if (ident_start(c)) {
            std::size_t s = i;
            while (i < n && ident_char(line[i])) {
                ++i;
            }
            t.kind = Token::ident;
            t.text = line.substr(s, i - s);
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            std::size_t s = i;
            std::uint64_t v = 0;
            // Hexadecimal needs at least one digit after 0x: "0x" alone or "0xg" fails.
            if (c == '0' && i + 1 < n && (line[i + 1] == 'x' || line[i + 1] == 'X')) {
                i += 2;
                if (i >= n || !std::isxdigit(static_cast<unsigned char>(line[i]))) {
                    fail("bad number '" + line.substr(s, i - s) + "'");
                }
                // Example: "0x1F" gives 1 * 16 + 15 = 31.
                while (i < n && std::isxdigit(static_cast<unsigned char>(line[i]))) {
                    char d = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i++])));
                    v = v * 16 + static_cast<unsigned>(d <= '9' ? d - '0' : d - 'a' + 10);
                    // Checked after every digit, so a value above 0xffffffff fails before the
                    // 64-bit accumulator could overflow.
                    if (v > 0xffffffffu) {
                        fail("number too large");
                    }
                }
            } else {
                while (i < n && std::isdigit(static_cast<unsigned char>(line[i]))) {
                    v = v * 10 + static_cast<unsigned>(line[i++] - '0');
                    if (v > 0xffffffffu) {
                        fail("number too large");
                    }
                }
            }
            // Any run of L, l, U and u suffix letters is skipped, so "10UL" gives 10.
            while (i < n && (line[i] == 'L' || line[i] == 'l' || line[i] == 'U' || line[i] == 'u')) {
                ++i;
            }
            // A letter, digit or underscore right after the number fails: "12ab" reports "bad
            // number '12a'".
            if (i < n && ident_char(line[i])) {
                fail("bad number '" + line.substr(s, i - s + 1) + "'");
            }
            t.kind = Token::number;
            // The value is at most 0xffffffff, so the cast keeps it whole; text keeps the spelling
            // with any suffix.
            t.value = static_cast<std::uint32_t>(v);
            t.text = line.substr(s, i - s);
        } else if (c == '"' || c == '\'') {
            char q = c;
            ++i;
            std::string s;
            bool closed = false;
            // Inside a string a doubled "" gives one quote, matching how logical_lines copies it.
            while (i < n) {
                char d = line[i++];
                if (d == q) {
                    if (q == '"' && i < n && line[i] == '"') {
                        s += '"';
                        ++i;
                        continue;
                    }
                    closed = true;
                    break;
                }
                if (d != '\\') {
                    s += d;
                    continue;
                }
                // A backslash at the very end of the line leaves the literal unclosed, which then
                // fails.
                if (i >= n) {
                    break;
                }
                char e = line[i++];
                switch (e) {
                case 'n':
                    s += '\n';
                    break;
                case 't':
                    s += '\t';
                    break;
                case 'r':
                    s += '\r';
                    break;
                case 'a':
                    s += '\a';
                    break;
                case 'b':
                    s += '\b';
                    break;
                // At most two hexadecimal digits are read: "\x41B" gives the byte 0x41 followed by
                // 'B'.
                case 'x': {
                    unsigned v = 0;
                    int k = 0;
                    while (i < n && k < 2 && std::isxdigit(static_cast<unsigned char>(line[i]))) {
                        char d2 = static_cast<char>(std::tolower(static_cast<unsigned char>(line[i++])));
                        v = v * 16 + static_cast<unsigned>(d2 <= '9' ? d2 - '0' : d2 - 'a' + 10);
                        ++k;
                    }
                    if (k == 0) {
                        fail("bad \\x escape");
                    }
                    s += static_cast<char>(v);
                    break;
                }
                default:
                    // Octal escapes take one to three digits, so "\101" is the byte 65 and "\0" a
                    // zero byte; the cast keeps the low 8 bits of larger values.
                    if (e >= '0' && e <= '7') {
                        unsigned v = static_cast<unsigned>(e - '0');
                        for (int k = 0; k < 2 && i < n && line[i] >= '0' && line[i] <= '7'; ++k) {
                            v = v * 8 + static_cast<unsigned>(line[i++] - '0');
                        }
                        s += static_cast<char>(v);
                    } else {
                        s += e;  // \\ \" \' and the rest stand for themselves
                    }
                }
            }
            if (!closed) {
                fail(q == '"' ? "unterminated string" : "unterminated character");
            }
            // A character literal must hold exactly one byte after escapes, so a multi-byte UTF-8
            // character fails; its value is that byte read as unsigned, 'A' giving 65.
            if (q == '\'') {
                if (s.size() != 1) {
                    fail("a character literal holds one character");
                }
                t.kind = Token::number;
                t.value = static_cast<unsigned char>(s[0]);
                t.text = "'" + s + "'";
            } else {
                t.kind = Token::string;
                t.text = s;
            }
        } else {
            // Two-character operators are tried at this position; at most one can match, and
            // otherwise the token is the single character.
            static const char* two[] = {"||", "&&", "==", "!=", "<=", ">=", "<<", ">>"};
            t.kind = Token::punct;
            t.text = std::string(1, c);
            for (const char* p : two) {
                if (i + 1 < n && line[i] == p[0] && line[i + 1] == p[1]) {
                    t.text = p;
                }
            }
            // Checked on the first character only; every two-character operator above starts with
            // one of these, so "@" fails while "<=" passes.
            if (std::string("|&+-~()!{},*/%<>=^?:#;[]").find(c) == std::string::npos) {
                fail(std::string("unexpected character '") + c + "'");
            }
            // Advances by one or two characters, the length of the token's text.
            i += t.text.size();
        }
        out.push_back(t);
    }
    return out;
}

}  // namespace rc
