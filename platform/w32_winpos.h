#pragma once
// Moving several windows as one batch: the moves are collected and applied
// together at the end, in the order they were given.
#include "platform/w32_types.h"

W32_DECLARE_HANDLE(HDWP);

HDWP BeginDeferWindowPos(int count);  // count is a hint; the batch grows as needed
// The batch, or null when the window is not one: the batch is then dropped
// and none of its moves is applied.
HDWP DeferWindowPos(HDWP batch, HWND hwnd, HWND insert_after, int x, int y, int cx, int cy, UINT flags);
BOOL EndDeferWindowPos(HDWP batch);
