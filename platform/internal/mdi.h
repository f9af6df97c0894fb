#pragma once
// What the window manager asks of the MDI client (user_mdi.cpp): how a
// child's caption and its frame's caption look, and activation by the
// mouse. Below the API line.
#include <string>

#include "platform/internal/user.h"

namespace w32i {

void register_mdiclient_class();
// An MDI child's caption is active when it is its client's active child
// and its frame is the active window.
bool mdi_caption_active(const Window* child);
// A mouse button went down on `target`: the MDI child that holds it (or is
// it) becomes its client's active child.
void mdi_child_clicked(Window* target);
// The caption a window shows: its text, followed for an MDI frame with a
// maximized child by " - [" and the child's title "]".
std::string caption_text(const Window* w);
// Where a child window goes when it is minimized: the first free place of
// an icon's size along its parent's bottom edge, parent client coordinates.
RECT icon_slot(const Window* child);

}  // namespace w32i
