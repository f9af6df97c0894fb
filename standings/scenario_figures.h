#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "standings/first_rule.h"
#include "standings/scenario_builder.h"

class Team;

// Room for the members kept in buckets by figure (see Bucket_order): by
// figure, the members as bits; the buckets that hold any, as bits; by
// position, the bucket of each member.
struct Scenario_figures_buckets {
    static const int max_words = 32;
    std::vector<uint64_t> members = std::vector<uint64_t>(max_words * 64, 0);
    uint64_t filled[max_words] = {};
    int words = 0;
    std::vector<int> at = std::vector<int>(64, 0);
};

// The scenario builder's outcome for W (Scenario_builder::make_scenario on
// cleared tentative results) worked out from the stage's games by pair,
// without a split and without the document: the first rule's figures of s
// and of the members at its end, which is what a search needs to judge most
// outcomes, and on request every result of it, as Scenario_builder::build
// would give them.
//
// It serves a regular stage (Stage_games::is_regular) whose pairs' game
// counts all agree with the head-to-head statistics, under a first rule of
// points, wins or winning percentage, with at most 255 members in a set;
// elsewhere compute answers false and the outcome is built by the builder.
//
// A search tests many sets one after the other, each at a few W, and
// neighbouring sets share all but their last members: what depends on s and
// the set only (each member's games against the others, against s and
// against outside teams) is kept from call to call and changed only for the
// members that changed. It allocates nothing after construction, and serves
// one thread.
class Scenario_figures {
public:
    // rule: the first tie-break rule, as the builder's.
    Scenario_figures(Scenario_builder::Side side, const Stage_games& games, const First_rule& rule);

    // The outcome for W with s and the set: false, with nothing worked out,
    // where this cannot answer (see above; also a team outside the group, s
    // in the set or a team twice in it). With `outcome`, also every result
    // (after outcome.reset()).
    bool compute(int w, const Team* s, const std::vector<const Team*>& set, Scenario_outcome* outcome = nullptr);

    // What a search reads from the first rule's figures of the same outcome
    // (the standings compare s and the set on them first): clinch, 1 when a
    // member finishes below s, else 0 when none finishes level with it,
    // else -1, the standings have to be built; elimination the same with a
    // member above s. no_verdict where compute would answer false. Under points or
    // wins the games among members are played only until the verdict is
    // certain, and the figures below are then left as far as they got.
    int judge(int w, const Team* s, const std::vector<const Team*>& set);
    // judge's answer where no verdict is reached.
    static constexpr int no_verdict = -2;
    // The same verdict from the first rule's figures of s and of the members
    // of any outcome; -1 under a rule that does not rank by one figure.
    static int verdict(Scenario_builder::Side side, const First_rule& rule, const First_rule::Figures& subject,
        const std::function<First_rule::Figures(size_t)>& member, size_t members);

    // After compute: the first rule's figures of s, and of the member at
    // position i of the set.
    First_rule::Figures get_subject() const { return figures(members_); }
    First_rule::Figures get_member(size_t i) const { return figures(static_cast<int>(i)); }

private:
    enum Result {
        WIN,
        LOSS,
        DRAW
    };
    // What the first rule ranks a team by, strongest last: points, then
    // fewer games played, or wins, as one whole number; winning percentage,
    // then wins.
    struct Whole_key {
        int64_t value;
        bool operator<(const Whole_key& o) const { return value < o.value; }
    };
    struct Percent_key {
        double percent;
        int win;
        bool operator<(const Percent_key& o) const
        {
            return percent < o.percent || (percent == o.percent && win < o.win);
        }
    };
    template <class Order, bool Worst, First_rule::Kind Kind> class Run;
    // A run of the phases for the side, under the first rule's kind, with the
    // members' order of strength.
    template <First_rule::Kind Kind, class Order>
    int phases(Order& order, int w_left, Scenario_outcome* outcome, int words, bool judging);

    // Brings the kept frame (the members by position and their games
    // against each other, s and outside teams) to s and the set; false,
    // with the frame emptied, where the set cannot be served.
    bool take_set(int subject, const std::vector<const Team*>& set);
    void drop_frame();
    void add_member(int p, int t);
    // The figures after the games of the members and s against outside
    // teams, for W; returns the W left for the games of s against members.
    int count_outside_games(int w);
    // What compute and judge do first: the frame brought to the set, the
    // games against outside teams, and the W left (false where this cannot
    // answer).
    bool start(int w, const Team* s, const std::vector<const Team*>& set, Scenario_outcome* outcome, int& w_left);
    // The same games given their results in the outcome.
    void play_outside_games(int w, Scenario_outcome& outcome) const;
    // The games against s and among members; judging: stopped once the
    // verdict is certain, which is returned (else no_verdict).
    int run(int w_left, Scenario_outcome* outcome, bool judging);
    First_rule::Figures figures(int p) const;
    // `count` results for the team at position p (members, then s).
    void give(int p, Result r, int count = 1)
    {
        played_[p] += count;
        switch (r) {
        case WIN:
            win_count_[p] += count;
            pt_[p] += count * win_pt_;
            break;
        case LOSS:
            lost_[p] += count;
            pt_[p] += count * lost_pt_;
            break;
        case DRAW:
            pt_[p] += count * draw_pt_;
            break;
        }
    }
    // The unplayed games between the teams at group indices t and o, either
    // way round, in order: from pair_games_[pair_start(t, o)] on.
    int pair_start(int t, int o) const
    {
        return pair_start_[t < o ? static_cast<size_t>(t) * team_count_ + o : static_cast<size_t>(o) * team_count_ + t];
    }

    Scenario_builder::Side side_;
    const Stage_games& games_;
    First_rule rule_;
    bool usable_;
    int team_count_;
    int win_pt_;
    int lost_pt_;
    int draw_pt_;
    // Whether the points key (points, then fewer games played) can be
    // scaled (Scaled_order): points within 32 bits and every team's games
    // played below 2^21.
    bool scaled_points_ = false;

    // By pair of group indices (t < o, t * team_count + o): where their
    // unplayed games start in pair_games_.
    std::vector<int> pair_start_;
    std::vector<int> pair_games_;
    // The same games: whether the team with the lower group index is at home.
    std::vector<uint8_t> lower_home_;

    // The frame kept from call to call. By position: the members in set
    // order, then s (index_, team_), their unplayed games against the other
    // members (inside_) and against s (vs_subject_); by pair of positions
    // (p * team_count + q): their unplayed games (between_) and where those
    // start (start_); by position, the members it has games against as bits
    // (adjacent_, the first team_count rows; the next ones are the phases'
    // room). By group index: the position (team_count for s), or -1.
    bool framed_ = false;
    int subject_ = -1;
    int members_ = 0;
    std::vector<int> index_;
    std::vector<const Team*> team_;
    std::vector<int> inside_;
    std::vector<int> vs_subject_;
    std::vector<int> between_;
    std::vector<int> start_;
    std::vector<int> position_;
    int own_vs_member_ = 0;

    // The figures by position, members then s.
    std::vector<int> pt_;
    std::vector<int> played_;
    std::vector<int> win_count_;
    std::vector<int> lost_;

    // Room for the phases.
    std::vector<int> left_;
    std::vector<uint64_t> adjacent_;
    // The same for the members it has two games or more against.
    std::vector<uint64_t> twice_;
    std::vector<int> candidate_;
    std::vector<int> heads_;
    std::vector<int> rest_;
    std::vector<int64_t> wanted_by_;
    std::vector<int64_t> weak_keys_;
    std::vector<int64_t> strong_keys_;
    Scenario_figures_buckets buckets_;
    std::vector<Whole_key> whole_keys_;
    std::vector<Percent_key> percent_keys_;
};
