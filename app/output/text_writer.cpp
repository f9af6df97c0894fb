/*
 * The constructor throws when open_replace fails. line writes nothing after a failure or after
 * commit, and commit takes the file out of the writer and closes it only when every line was
 * written.
 */
#include "app/output/text_writer.h"

#include "foundation/bcl_textfile.h"
#include "model/exception.h"

Text_writer::Text_writer(const Bcl_str& path) : file_(std::make_unique<Bcl_textfile>())
{
    if (!file_->open_replace(path)) {
        throw File_open_err_exception();
    }
}

Text_writer::~Text_writer() = default;

void Text_writer::line(const Bcl_str& text)
{
    if (failed_ || !file_) {
        return;
    }
    failed_ = !file_->write_line(text);
}

void Text_writer::commit()
{
    // Dropped unclosed, a half-written file never takes the old one's place.
    std::unique_ptr<Bcl_textfile> file = std::move(file_);
    if (failed_ || !file || !file->close()) {
        throw File_err_exception();
    }
}
