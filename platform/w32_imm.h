#pragma once
// The input method, per window: every window starts with the thread's input
// context; a window associated with no context gets no input method (its
// keys type plain characters), which the OS input method honours too.
#include "platform/w32_types.h"

HIMC ImmGetContext(HWND hwnd);  // null for a window without a context
BOOL ImmReleaseContext(HWND hwnd, HIMC context);
// Gives the window the context (null: none); returns the one it had.
HIMC ImmAssociateContext(HWND hwnd, HIMC context);
