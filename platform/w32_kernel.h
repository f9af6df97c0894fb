#pragma once
// The kernel side of the platform API the program calls: movable global
// memory blocks, which the clipboard hands over, and named mutexes.
#include "platform/w32_types.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_ZEROINIT 0x0040
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
HGLOBAL GlobalFree(HGLOBAL block);  // null on success
LPVOID GlobalLock(HGLOBAL block);
BOOL GlobalUnlock(HGLOBAL block);
SIZE_T GlobalSize(HGLOBAL block);

// A calendar day and time of day, as the local clock and the date controls
// give them.
typedef struct _SYSTEMTIME {
    WORD wYear;
    WORD wMonth;
    WORD wDayOfWeek;  // 0 = Sunday
    WORD wDay;
    WORD wHour;
    WORD wMinute;
    WORD wSecond;
    WORD wMilliseconds;
} SYSTEMTIME, *LPSYSTEMTIME;

// The local date and time.
void GetLocalTime(LPSYSTEMTIME time);

// The priority the program starts its worker threads with.
#define THREAD_PRIORITY_NORMAL 0

// The calling thread's last error code, which some calls set on failure.
#define ERROR_SUCCESS 0
#define ERROR_ACCESS_DENIED 5
#define ERROR_INVALID_HANDLE 6
#define ERROR_NOT_ENOUGH_MEMORY 8
#define ERROR_WRITE_FAULT 29
#define ERROR_INVALID_PARAMETER 87
#define ERROR_OPEN_FAILED 110
#define ERROR_INSUFFICIENT_BUFFER 122
#define ERROR_INVALID_LEVEL 124
#define ERROR_NOT_OWNER 288
#define ERROR_CANCELLED 1223
#define ERROR_INVALID_PRINTER_NAME 1801
DWORD GetLastError();
void SetLastError(DWORD code);

// Mutexes shared by name among the user's processes of the program (those
// that see each other's windows). A thread owns a mutex from a wait that
// answers WAIT_OBJECT_0 until as many releases as it had waits; its process
// ends, however it ends, and the mutex is free. The layer does not tell a
// mutex left so from one released (no WAIT_ABANDONED), nor report
// ERROR_ALREADY_EXISTS. The attributes must be null and `initial_owner`
// FALSE: a handle starts unowned and is owned by waiting on it.
typedef struct _SECURITY_ATTRIBUTES* LPSECURITY_ATTRIBUTES;
#define INFINITE 0xFFFFFFFF
#define WAIT_OBJECT_0 ((DWORD)0x00000000)
#define WAIT_TIMEOUT ((DWORD)0x00000102)
#define WAIT_FAILED ((DWORD)0xFFFFFFFF)
HANDLE CreateMutexA(LPSECURITY_ATTRIBUTES attributes, BOOL initial_owner, LPCSTR name);
// Waits up to `ms` milliseconds (INFINITE: for as long as it takes).
DWORD WaitForSingleObject(HANDLE mutex, DWORD ms);
BOOL ReleaseMutex(HANDLE mutex);  // FALSE (ERROR_NOT_OWNER) when the thread does not own it
// Closing a mutex's last handle in the process releases it if it is owned.
BOOL CloseHandle(HANDLE mutex);
