#pragma once
// The resource script's preprocessor and tokens: #include, #define (object
// macros; function macros are kept but cannot be used), #undef, #if, #ifdef,
// #ifndef, #elif, #else, #endif, #pragma once, #error. As the usual resource
// compilers do, an included C header (.h, .c) contributes only its
// directives, so the script can include the API header for the values of
// the style and key names.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rc {

struct Token {
    enum Kind {
        ident,
        number,
        string,
        punct,
        end
    };
    Kind kind = end;
    std::string text;  // a string's bytes (UTF-8, escapes resolved); an identifier or punctuation as written
    std::uint32_t value = 0;  // a number's value
    const std::string* file = nullptr;
    int line = 0;
};

class Preprocessor {
public:
    explicit Preprocessor(std::vector<std::string> include_dirs);

    // The tokens of the script at `path`, macros expanded.
    std::vector<Token> run_file(const std::string& path);
    std::vector<Token> run_text(const std::string& name, const std::string& text, const std::string& base_dir);

    // Every file read, the script first.
    const std::vector<std::string>& inputs() const { return inputs_; }

private:
    struct Macro {
        bool function_like = false;
        std::vector<Token> body;
    };
    struct Cond {
        bool active;  // this branch's lines are taken
        bool taken;  // some branch of this #if was taken
        bool parent_active;
    };

    void process(const std::string& name, const std::string& text, const std::string& dir, bool directives_only);
    void directive(
        const std::string& body, const std::string* file, int line, const std::string& dir, std::vector<Cond>& conds);
    std::vector<Token> tokenize(const std::string& line, const std::string* file, int number) const;
    void expand(const Token& t, std::vector<Token>& out, std::vector<std::string>& active) const;
    std::int64_t eval_condition(const std::string& expr, const std::string* file, int line) const;
    const std::string* intern(const std::string& name);
    std::string find_include(const std::string& name, const std::string& dir, bool quoted) const;

    std::vector<std::string> include_dirs_;
    std::map<std::string, Macro> macros_;
    std::vector<std::unique_ptr<std::string>> names_;
    std::vector<std::string> once_;
    std::vector<std::string> inputs_;
    std::vector<Token> out_;
    int depth_ = 0;
    bool in_header_ = false;
};

}  // namespace rc
