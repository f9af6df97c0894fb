#pragma once
// A GDI font together with the description it was made from, so that it can
// be copied and made again with another height, escapement or style. Every
// object owns its own handle; copies make new handles.
#include "foundation/bcl_str.h"
#include "platform/w32.h"

class Bcl_wnd;

class Bcl_font {
public:
    Bcl_font();
    explicit Bcl_font(HFONT font);
    Bcl_font(Bcl_wnd& window, int points, const Bcl_str& face, int escapement);
    Bcl_font(int height, const Bcl_str& face, int escapement);
    Bcl_font(const Bcl_font& other);
    Bcl_font& operator=(const Bcl_font& other);
    ~Bcl_font();

    // Heights follow LOGFONTA: negative a character height, positive a cell
    // height; escapement in tenths of a degree, counterclockwise.
    void create(int height, const Bcl_str& face, int escapement);
    // The height for `points` on the window's screen (a negative character height).
    void set_point_size(Bcl_wnd& window, int points, const Bcl_str& face, int escapement);
    // Takes a copy of another owner's font; that handle stays its owner's.
    void attach(HFONT font);
    // Both do nothing to a font without a handle.
    void set_height(int height);
    void set_escapement(int escapement);
    // Stored always; the handle is made again only when there is one.
    void set_style(int weight, int italic, int underline, int strike_out);

    HFONT get_handle() const { return handle_; }
    bool is_created() const { return handle_ != nullptr; }
    int get_height() const { return desc_.lfHeight < 0 ? -desc_.lfHeight : desc_.lfHeight; }
    int get_escapement() const { return desc_.lfEscapement; }
    int get_weight() const { return desc_.lfWeight; }
    bool is_italic() const { return desc_.lfItalic != 0; }
    bool is_underline() const { return desc_.lfUnderline != 0; }
    bool is_strike_out() const { return desc_.lfStrikeOut != 0; }
    Bcl_str get_face_name() const;
    int get_point_size(Bcl_wnd& window) const;

private:
    void destroy();
    void make();

    HFONT handle_ = nullptr;
    LOGFONTA desc_;
};
