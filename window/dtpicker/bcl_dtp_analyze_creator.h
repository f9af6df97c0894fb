/*
 * Declares the interface set_format uses to recognise format tokens and build field analyzers. A
 * class template derives a creator from an analyzer's static token and editable flag, and one
 * alias per analyzer names each creator. A separate creator for literal text carries its own text
 * in place of a token. set_format builds that literal creator directly for each run of unmatched
 * characters, so it never sits in the matching list.
 */
#pragma once
// The creators of the field analyzers, one per format token, tried in the
// order of all_token_creators (the longest token of a letter first), and the
// creator of literal text.
#include <memory>
#include <vector>

#include "window/dtpicker/bcl_dtp_analyze.h"

class Bcl_dtp_analyze_creator {
public:
    // The format text this creator matches; set_format compares it with the format at each
    // position and then advances by its length.
    virtual Bcl_str get_token() const = 0;
    // A new analyzer for one occurrence of the token, owned by the caller (the group it is added
    // to).
    virtual std::unique_ptr<Bcl_dtp_analyze> create() const = 0;
    // Whether the analyzer is an editable field; set_format starts a new group at every editable
    // field after the first.
    virtual bool is_editable() const = 0;
    virtual ~Bcl_dtp_analyze_creator() = default;
};

// Analyzer must provide a static token, a static editable flag and a constructor taking that flag.
// The creator itself holds no state, so one instance serves every match of its token.
template <class Analyzer> class Bcl_dtp_analyze_token_creator : public Bcl_dtp_analyze_creator {
public:
    Bcl_str get_token() const override { return Analyzer::token; }
    std::unique_ptr<Bcl_dtp_analyze> create() const override { return std::make_unique<Analyzer>(Analyzer::editable); }
    bool is_editable() const override { return Analyzer::editable; }
};

using Bcl_dtp_analyze_year4_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_year4>;
using Bcl_dtp_analyze_year2_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_year2>;
using Bcl_dtp_analyze_year1_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_year1>;
using Bcl_dtp_analyze_month2_str_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_month2_str>;
using Bcl_dtp_analyze_month1_str_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_month1_str>;
using Bcl_dtp_analyze_month2_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_month2>;
using Bcl_dtp_analyze_month1_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_month1>;
using Bcl_dtp_analyze_long_week_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_long_week>;
using Bcl_dtp_analyze_short_week_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_short_week>;
using Bcl_dtp_analyze_day2_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_day2>;
using Bcl_dtp_analyze_day1_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_day1>;
using Bcl_dtp_analyze_24h_hour2_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_24h_hour2>;
using Bcl_dtp_analyze_24h_hour1_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_24h_hour1>;
using Bcl_dtp_analyze_12h_hour2_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_12h_hour2>;
using Bcl_dtp_analyze_12h_hour1_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_12h_hour1>;
using Bcl_dtp_analyze_long_time_division_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_long_time_division>;
using Bcl_dtp_analyze_short_time_division_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_short_time_division>;
using Bcl_dtp_analyze_minute2_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_minute2>;
using Bcl_dtp_analyze_minute1_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_minute1>;
using Bcl_dtp_analyze_second2_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_second2>;
using Bcl_dtp_analyze_second1_creator = Bcl_dtp_analyze_token_creator<Bcl_dtp_analyze_second1>;

class Bcl_dtp_analyze_none_creator : public Bcl_dtp_analyze_creator {
public:
    explicit Bcl_dtp_analyze_none_creator(const Bcl_str& text) : text_(text) {}
    // An empty token, so this creator must never join the matching list: an empty token matches at
    // every position and would advance by zero.
    Bcl_str get_token() const override { return Bcl_str(); }
    std::unique_ptr<Bcl_dtp_analyze> create() const override { return std::make_unique<Bcl_dtp_analyze_none>(text_); }
    // Not editable, so a group skips the literal when it looks for the caret or the field end, and
    // when it passes on spins, digits and commits.
    bool is_editable() const override { return false; }

private:
    Bcl_str text_;
};

// The 21 token creators in the order a format is matched against them.
std::vector<std::unique_ptr<Bcl_dtp_analyze_creator>> all_token_creators();
