/*
 * Makes the list of token creators that set_format matches a format against. Each call returns new
 * instances that the caller owns, in a fixed order. At each position of the format, set_format
 * takes the first creator in this list whose token matches the text there.
 */
#include "window/dtpicker/bcl_dtp_analyze_creator.h"

std::vector<std::unique_ptr<Bcl_dtp_analyze_creator>> all_token_creators()
{
    std::vector<std::unique_ptr<Bcl_dtp_analyze_creator>> c;
    // Order decides the match: set_format stops at the first creator whose token matches. A
    // creator listed before one whose token is a prefix of its own therefore keeps its longer
    // token whole, instead of having it split into shorter tokens.
    c.push_back(std::make_unique<Bcl_dtp_analyze_year4_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_year2_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_year1_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_month2_str_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_month1_str_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_month2_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_month1_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_long_week_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_short_week_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_day2_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_day1_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_24h_hour2_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_24h_hour1_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_12h_hour2_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_12h_hour1_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_long_time_division_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_short_time_division_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_minute2_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_minute1_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_second2_creator>());
    c.push_back(std::make_unique<Bcl_dtp_analyze_second1_creator>());
    return c;
}
