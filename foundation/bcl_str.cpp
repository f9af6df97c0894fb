/*
 * Keeps the text in a std::string and walks it character by character through char_size, which
 * asks cp932_is_lead whether a byte opens a two-byte character; mbs_length, mid and mbs_substr all
 * step that way, so no cut lands inside a character. Numbers go both ways under fixed 32-bit
 * rules: the constructor taking a uint32_t writes one in a given kind, and to_int reads one back
 * through the parsers in the anonymous namespace. get_line moves read_pos_ through the text and
 * has_line compares that position with the length, so the two are called in turn to read every
 * line.
 */
#include "foundation/bcl_str.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <utility>

#include "foundation/cp932.h"

namespace {

// The program's numbers follow a C runtime whose long is 32 bits wide: the
// conversions below saturate and wrap at 32 bits whatever long is here, and
// do not depend on the locale.

bool is_c_space(unsigned char c)
{
    // White space as the C locale counts it: the blank plus tab, line feed, vertical tab, form
    // feed and carriage return (codes 9 to 13).
    return c == ' ' || (c >= '\t' && c <= '\r');
}

int digit_value(unsigned char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'z') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'Z') {
        return c - 'A' + 10;
    }
    // 99 lies above any base used here, so every digit loop, which runs while digit_value is below
    // the base, stops at any other byte; letters past the base stop it too: 'g' is 16, which ends
    // base 16, and '8' ends base 8.
    return 99;
}

struct Parsed {
    bool negative = false;
    uint64_t magnitude = 0;  // saturated just above 32 bits
};

// Leading white space, an optional sign, an optional 0x for base 16, then digits.
Parsed parse_digits(const char* s, int base)
{
    Parsed p;
    const auto* u = reinterpret_cast<const unsigned char*>(s);
    while (is_c_space(*u)) {
        ++u;
    }
    if (*u == '+' || *u == '-') {
        p.negative = *u == '-';
        ++u;
    }
    // The 0x is skipped only when a hex digit follows it: "0xg" reads the 0 alone, stops at the x
    // and gives 0.
    if (base == 16 && u[0] == '0' && (u[1] == 'x' || u[1] == 'X') && digit_value(u[2]) < 16) {
        u += 2;
    }
    // Capping at 2^33 keeps the product from overflowing 64 bits on long digit runs, while a
    // capped value still lies above 0xFFFFFFFF and 0x80000000, so callers still see it as out of
    // range.
    const uint64_t cap = uint64_t(1) << 33;
    for (; digit_value(*u) < base; ++u) {
        p.magnitude = p.magnitude * base + digit_value(*u);
        if (p.magnitude > cap) {
            p.magnitude = cap;
        }
    }
    return p;
}

// strtol / atol with a 32-bit long: out-of-range values give LONG_MAX or LONG_MIN.
int32_t parse_long32(const char* s, int base)
{
    Parsed p = parse_digits(s, base);
    if (p.negative) {
        // A magnitude of exactly 0x80000000 gives INT32_MIN, the one negative value with no
        // positive counterpart; every smaller magnitude fits in int32_t before it is negated.
        return p.magnitude >= 0x80000000u ? INT32_MIN : -static_cast<int32_t>(p.magnitude);
    }
    return p.magnitude > 0x7FFFFFFFu ? INT32_MAX : static_cast<int32_t>(p.magnitude);
}

// strtoul with a 32-bit unsigned long: out of range gives ULONG_MAX, a minus
// sign negates modulo 2^32.
uint32_t parse_ulong32(const char* s, int base)
{
    Parsed p = parse_digits(s, base);
    if (p.magnitude > 0xFFFFFFFFu) {
        return 0xFFFFFFFFu;
    }
    uint32_t v = static_cast<uint32_t>(p.magnitude);
    // Example: "-1" gives magnitude 1, and 0 - 1 wraps to 0xFFFFFFFF.
    return p.negative ? 0u - v : v;
}

}  // namespace

Bcl_str::Bcl_str() = default;

// A null pointer gives the empty text.
Bcl_str::Bcl_str(const char* text) : text_(text ? text : "") {}

Bcl_str::Bcl_str(char byte)
{
    // A byte 0 leaves the string empty, just as operator+= drops a byte 0.
    if (byte != 0) {
        text_.assign(1, byte);
    }
}

Bcl_str::Bcl_str(uint32_t value, int kind)
{
    // 40 bytes hold the longest text, 32 binary digits and the terminating 0.
    char buf[40];
    switch (kind) {
    case 0: {
        // Lowest bit first, each in front of the ones before.
        char* p = buf + sizeof buf;
        *--p = 0;
        // A do-while, so the value 0 still writes one "0"; 5 writes 1, 0, 1 from the right and
        // gives "101".
        do {
            *--p = (value & 1) ? '1' : '0';
            value >>= 1;
        } while (value != 0);
        text_ = p;
        return;
    }
    case 1:
        std::snprintf(buf, sizeof buf, "%o", static_cast<unsigned>(value));
        break;
    case 2:
        // Kind 2 takes the bits as a signed 32-bit value: 0xFFFFFFFF is written "-1".
        std::snprintf(buf, sizeof buf, "%d", static_cast<int>(static_cast<int32_t>(value)));
        break;
    case 3:
        std::snprintf(buf, sizeof buf, "%u", static_cast<unsigned>(value));
        break;
    case 4:
        std::snprintf(buf, sizeof buf, "%x", static_cast<unsigned>(value));
        break;
    default:
        // Unknown kinds return before anything is assigned, leaving the text empty.
        return;
    }
    text_ = buf;
}

Bcl_str::Bcl_str(const Bcl_str& other) = default;

// The source's text is cleared because a moved-from std::string has no set value; the read
// position comes along here, unlike in the move assignment.
Bcl_str::Bcl_str(Bcl_str&& other) noexcept : text_(std::move(other.text_)), read_pos_(other.read_pos_)
{
    other.text_.clear();
}

Bcl_str::~Bcl_str() = default;

Bcl_str& Bcl_str::operator=(const Bcl_str& other)
{
    if (this != &other) {
        text_ = other.text_;
    }
    return *this;
}

Bcl_str& Bcl_str::operator=(Bcl_str&& other) noexcept
{
    // Without this check a move into itself would end by clearing its own text.
    if (this != &other) {
        text_ = std::move(other.text_);
        other.text_.clear();
    }
    return *this;
}

Bcl_str& Bcl_str::operator=(const char* text)
{
    text_ = text ? text : "";
    return *this;
}

int Bcl_str::char_size(std::size_t position) const
{
    const char* s = text_.c_str();
    // Stopping at a byte 0 makes an embedded 0 end the text for every walker, even when text_ goes
    // on past it.
    if (position >= text_.size() || s[position] == 0) {
        return 0;
    }
    if (!cp932_is_lead(static_cast<unsigned char>(s[position]))) {
        return 1;
    }
    return s[position + 1] == 0 ? 0 : 2;
}

int Bcl_str::mbs_length() const
{
    int count = 0;
    std::size_t p = 0;
    // Example: "a", one double-byte character, then "b" gives sizes 1, 2, 1: a count of 3 for 4
    // bytes.
    for (int c; (c = char_size(p)) != 0; p += c) {
        ++count;
    }
    return count;
}

unsigned char Bcl_str::operator[](int position) const
{
    return static_cast<unsigned char>(text_.c_str()[position]);
}

char& Bcl_str::at(int position)
{
    return text_[position];
}

Bcl_str& Bcl_str::format(const char* fmt, ...)
{
    // The program's labels are short; longer texts are kept whole rather than cut.
    char buf[512];
    va_list args;
    va_start(args, fmt);
    // vsnprintf returns the length the whole text needs even when the buffer is too small, and
    // that length picks one of the three branches.
    int n = std::vsnprintf(buf, sizeof buf, fmt, args);
    va_end(args);
    if (n < 0) {
        text_.clear();
    } else if (static_cast<std::size_t>(n) < sizeof buf) {
        text_.assign(buf, n);
    } else {
        std::string big(static_cast<std::size_t>(n) + 1, '\0');
        // The first call used up the argument list, so it is started again; the extra byte is room
        // for the terminator, which resize takes off.
        va_start(args, fmt);
        std::vsnprintf(big.data(), big.size(), fmt, args);
        va_end(args);
        big.resize(n);
        text_ = std::move(big);
    }
    return *this;
}

Bcl_str& Bcl_str::operator+=(const Bcl_str& other)
{
    text_ += other.text_;
    return *this;
}

Bcl_str& Bcl_str::operator+=(const char* text)
{
    if (text) {
        text_ += text;
    }
    return *this;
}

Bcl_str& Bcl_str::operator+=(char byte)
{
    // A byte 0 is never appended, so the text holds none from this path.
    if (byte != 0) {
        text_ += byte;
    }
    return *this;
}

Bcl_str Bcl_str::operator+(const Bcl_str& other) const
{
    Bcl_str r(*this);
    r += other;
    return r;
}

Bcl_str Bcl_str::operator+(const char* text) const
{
    Bcl_str r(*this);
    r += text;
    return r;
}

Bcl_str operator+(const char* text, const Bcl_str& str)
{
    Bcl_str r(text);
    r += str;
    return r;
}

Bcl_str Bcl_str::to_upper() const
{
    // Only whole single-byte characters change: the second byte of a
    // double-byte character is part of that character, not a letter.
    Bcl_str r(*this);
    for (std::size_t p = 0; p < r.text_.size(); ++p) {
        unsigned char c = static_cast<unsigned char>(r.text_[p]);
        if (cp932_is_lead(c)) {
            ++p;
        } else if (c >= 'a' && c <= 'z') {
            r.text_[p] = static_cast<char>(c - 'a' + 'A');
        }
    }
    return r;
}

int Bcl_str::to_int(int kind) const
{
    const char* s = text_.c_str();
    switch (kind) {
    case 0: {
        uint32_t v = 0;
        // Kind 0 reads binary by hand: no blank or sign is skipped, the first other byte ends it,
        // and bits past 32 are shifted out, so 33 ones give -1.
        for (; *s == '0' || *s == '1'; ++s) {
            v = (v << 1) | static_cast<uint32_t>(*s - '0');
        }
        return static_cast<int32_t>(v);
    }
    case 1:
        return parse_long32(s, 8);
    case 2:
        return parse_long32(s, 10);
    case 3:
        // Unsigned parsing, then the cast: "4294967295" comes back as -1.
        return static_cast<int32_t>(parse_ulong32(s, 10));
    case 4:
        return parse_long32(s, 16);
    default:
        return 0;
    }
}

Bcl_str Bcl_str::mid(int start, int width) const
{
    Bcl_str r;
    // A width of zero or less gives the empty text at once.
    if (width <= 0) {
        return r;
    }
    if (start < 0) {
        start = 0;
    }
    int n = 0;
    std::size_t p = 0;
    for (int c; (c = char_size(p)) != 0; p += c) {
        // Example with "a", a double-byte character X, then "b": mid(2, 3) starts inside X;
        // positions 0 and 1 are passed over, "b" at 3 gets one blank before it for X's second
        // half, and the result is " b".
        if (static_cast<int>(p) < start) {
            continue;
        }
        // A double-byte character that began one column before the start
        // leaves its second half as one blank.
        while (n < static_cast<int>(p) - start) {
            r.text_ += ' ';
            ++n;
        }
        // A character that would pass the width ends the cut, so a double-byte character at the
        // right edge is left out and the result may be one column short.
        if (n + c > width) {
            break;
        }
        r.text_.append(text_, p, c);
        n += c;
    }
    return r;
}

Bcl_str Bcl_str::left(int width) const
{
    return mid(0, width);
}

Bcl_str Bcl_str::right(int width) const
{
    if (length() < width) {
        return Bcl_str(c_str());
    }
    // The cut starts width columns before the end; a character split there is padded by mid with a
    // blank.
    return mid(length() - width, width);
}

Bcl_str Bcl_str::mbs_substr(int skip, int take) const
{
    Bcl_str r;
    int index = 0;
    int taken = 0;
    std::size_t p = 0;
    // Characters before skip are passed over but counted; the loop ends after take characters or
    // at the end of the text, so a take of zero or less gives the empty text.
    for (int c; taken < take && (c = char_size(p)) != 0; p += c, ++index) {
        if (index < skip) {
            continue;
        }
        r.text_.append(text_, p, c);
        ++taken;
    }
    return r;
}

bool Bcl_str::operator==(const Bcl_str& other) const
{
    return text_ == other.text_;
}

bool Bcl_str::operator==(const char* text) const
{
    // A null pointer is equal only to the empty text.
    if (!text) {
        return text_.empty();
    }
    std::size_t n = std::strlen(text);
    // Size and memcmp take in every byte of this string's text, whereas compare stops at its first
    // byte 0.
    return n == text_.size() && std::memcmp(text_.data(), text, n) == 0;
}

int Bcl_str::compare(const char* text) const
{
    // strcmp compares as unsigned char.
    return std::strcmp(text_.c_str(), text ? text : "");
}

bool Bcl_str::operator>=(const char* text) const
{
    return compare(text) >= 0;
}

bool Bcl_str::operator<=(const char* text) const
{
    return compare(text) <= 0;
}

int Bcl_str::find(const Bcl_str& what, unsigned start) const
{
    // A start past the end gives -1; a start equal to the length still searches, so an empty
    // pattern there gives 0.
    if (start > text_.size()) {
        return -1;
    }
    std::size_t at = text_.find(what.text_, start);
    // Example: finding "c" in "abcabc" from 2 gives 0, from 3 gives 2 (found at byte 5).
    return at == std::string::npos ? -1 : static_cast<int>(at - start);
}

bool Bcl_str::has_line() const
{
    // Compared as unsigned, a negative read position counts as past the end, so no line is
    // reported.
    return static_cast<uint32_t>(read_pos_) < static_cast<uint32_t>(text_.size());
}

Bcl_str Bcl_str::get_line()
{
    std::size_t begin = static_cast<uint32_t>(read_pos_);
    // A position equal to the length still passes: the call then gives an empty line and moves the
    // position past the end, after which has_line is false.
    if (begin > text_.size()) {
        return Bcl_str();
    }
    std::size_t end = begin;
    while (end < text_.size() && text_[end] != '\r' && text_[end] != '\n') {
        ++end;
    }
    // A byte 0 ends the line's text; the read position still moves past the whole line.
    Bcl_str line(std::string(text_, begin, end - begin).c_str());
    // The position moves one past the line end, or two for CR LF; a lone CR or LF is a line end of
    // its own, so "a\r\rb" gives "a", "", "b".
    std::size_t next = end + 1;
    if (end < text_.size() && text_[end] == '\r' && end + 1 < text_.size() && text_[end + 1] == '\n') {
        next = end + 2;
    }
    read_pos_ = static_cast<int32_t>(next);
    return line;
}
