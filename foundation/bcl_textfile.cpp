#include "foundation/bcl_textfile.h"

#include <string>

#include "foundation/cp932.h"

Bcl_textfile::Bcl_textfile() = default;

Bcl_textfile::~Bcl_textfile()
{
    // Never finished: a file being replaced is dropped, the old one stays.
    close_stream(stream_);
    replaced_.reset();
}

bool Bcl_textfile::open_replace(const Bcl_str& path, Replaced_file::Devices devices)
{
    close();
    clear_state();
    auto replaced = std::make_unique<Replaced_file>();
    if (!replaced->open(path, devices)) {
        return false;
    }
    // Binary: the class translates line ends itself; not inherited by children.
    stream_ = std::fopen(replaced->get_native_path().c_str(), "wbe");
    if (!stream_) {
        return false;
    }
    replaced_ = std::move(replaced);
    return true;
}

void Bcl_textfile::clear_state()
{
    at_end_ = false;
    open_quote_ = false;
    read_error_ = false;
    long_record_ = false;
    data_after_end_mark_ = false;
    bad_field_ = -1;
    record_crs_ = 0;
}

bool Bcl_textfile::open(const Bcl_str& path, const char* mode)
{
    close();
    clear_state();
    // Binary: the class translates line ends itself, the same on every system.
    stream_ = mode[0] == 'w' ? cp932_fopen(path.c_str(), mode) : cp932_fopen_regular(path.c_str());
    return stream_ != nullptr;
}

bool Bcl_textfile::open_write(const Bcl_str& path)
{
    return open(path, "wb");
}

bool Bcl_textfile::open_read(const Bcl_str& path)
{
    return open(path, "rb");
}

bool Bcl_textfile::close()
{
    bool ok = close_stream(stream_);
    if (replaced_) {
        ok = ok && replaced_->replace();
        // A file that did not take the old one's place is removed.
        replaced_.reset();
    }
    return ok;
}

bool Bcl_textfile::put(const char* bytes, std::size_t count)
{
    std::string out;
    out.reserve(count + count / 16 + 2);
    for (std::size_t i = 0; i < count; ++i) {
        if (bytes[i] == '\n') {
            out += '\r';
        }
        out += bytes[i];
    }
    // Once a write has failed, text is lost: every later write reports it too.
    return std::fwrite(out.data(), 1, out.size(), stream_) == out.size() && !std::ferror(stream_);
}

bool Bcl_textfile::write(const Bcl_str& text)
{
    if (!stream_) {
        return false;
    }
    return put(text.data(), static_cast<std::size_t>(text.length()));
}

bool Bcl_textfile::write_line(const Bcl_str& text)
{
    if (!stream_) {
        return false;
    }
    bool ok = put(text.data(), static_cast<std::size_t>(text.length()));
    return put("\n", 1) && ok;
}

bool Bcl_textfile::write_csv(const std::vector<Bcl_str>& fields)
{
    if (!stream_) {
        return false;
    }
    std::string record;
    for (std::size_t f = 0; f < fields.size(); ++f) {
        const char* s = fields[f].c_str();
        bool quoted = false;
        for (const char* p = s; *p; ++p) {
            quoted = quoted || *p == ',' || *p == '"' || *p == '\n';
        }
        if (quoted) {
            record += '"';
        }
        for (const char* p = s; *p; ++p) {
            if (cp932_is_lead(static_cast<unsigned char>(*p))) {
                // A lead byte without its second byte is no character:
                // written, it would join the quote, comma or line end that
                // follows and hide it from every reader.
                if (cp932_is_trail(static_cast<unsigned char>(p[1]))) {
                    record += p[0];
                    record += p[1];
                    ++p;
                }
            } else if (*p == '"') {
                record += "\"\"";
            } else if (*p != '\r') {
                record += *p;
            }
        }
        if (quoted) {
            record += '"';
        }
        if (f + 1 < fields.size()) {
            record += ',';
        }
    }
    record += '\n';
    return put(record.data(), record.size());
}

int Bcl_textfile::get()
{
    if (at_end_) {
        return EOF;
    }
    for (;;) {
        int c = std::getc(stream_);
        if (c == EOF) {
            at_end_ = true;
            read_error_ = std::ferror(stream_) != 0;
            return EOF;
        }
        if (c == 0x1A) {
            // The end of the file, which should be its last byte: a mark
            // before more text would drop that text unseen.
            at_end_ = true;
            if (std::getc(stream_) != EOF) {
                data_after_end_mark_ = true;
            } else {
                read_error_ = std::ferror(stream_) != 0;
            }
            return EOF;
        }
        return c;
    }
}

bool Bcl_textfile::read_bytes(std::string& text, std::size_t limit)
{
    if (!stream_) {
        return false;
    }
    text.clear();
    // Carriage returns are dropped, but they are bytes of the line: a line
    // of nothing else is an empty line, and a record of more of them than
    // the limit is long, or a file of nothing else would be read whole.
    bool any = false;
    int c;
    while ((c = get()) != EOF && c != '\n') {
        any = true;
        if (c == '\r') {
            if (++record_crs_ > record_limit_) {
                long_record_ = true;
                at_end_ = true;
                return false;
            }
            continue;
        }
        if (text.size() >= limit) {
            // Reading on would hold the whole of an endless line.
            long_record_ = true;
            at_end_ = true;
            return false;
        }
        text += static_cast<char>(c);
    }
    return !(c == EOF && (!any || read_error_));
}

bool Bcl_textfile::read_line(Bcl_str& line)
{
    record_crs_ = 0;
    std::string text;
    if (!read_bytes(text, record_limit_)) {
        return false;
    }
    line = text.c_str();
    return true;
}

bool Bcl_textfile::read_csv(std::vector<Bcl_str>& fields)
{
    open_quote_ = false;
    bad_field_ = -1;
    record_crs_ = 0;
    std::string line;
    if (!read_bytes(line, record_limit_)) {
        return false;
    }
    std::size_t length = line.size();
    fields.clear();
    std::string field;
    bool in_quotes = false;
    for (;;) {
        for (std::size_t i = 0; i < line.size(); ++i) {
            char c = line[i];
            // A NUL byte, or a lead byte whose next byte cannot end a
            // character: no text holds them. The lead byte is kept alone, so
            // that the quote, comma or line end after it keeps its meaning.
            bool bad = c == 0
                || (cp932_is_lead(static_cast<unsigned char>(c))
                    && (i + 1 >= line.size() || !cp932_is_trail(static_cast<unsigned char>(line[i + 1]))));
            if (bad && bad_field_ < 0) {
                bad_field_ = static_cast<int>(fields.size());
            }
            if (c == 0) {
                continue;
            }
            if (!in_quotes && field.empty() && c == '"') {
                in_quotes = true;
            } else if (!in_quotes && c == ',') {
                fields.emplace_back(field.c_str());
                field.clear();
            } else if (in_quotes && c == '"') {
                if (i + 1 < line.size() && line[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    in_quotes = false;
                }
            } else {
                field += c;
                if (cp932_is_lead(static_cast<unsigned char>(c)) && !bad) {
                    field += line[++i];
                }
            }
        }
        if (!in_quotes) {
            break;
        }
        // The quoted field goes on in the next line; the line feed between
        // counts towards the record's length.
        if (length >= record_limit_) {
            long_record_ = true;
            at_end_ = true;
            return false;
        }
        ++length;
        if (!read_bytes(line, record_limit_ - length)) {
            open_quote_ = !read_error_ && !long_record_;
            return false;
        }
        length += line.size();
        field += "\r\n";
    }
    fields.emplace_back(field.c_str());
    return true;
}
