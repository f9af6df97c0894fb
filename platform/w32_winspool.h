#pragma once
// The print spooler: the installed printers and their settings.
#include "platform/w32_print.h"
#include "platform/w32_types.h"

typedef DWORD ACCESS_MASK;
typedef HANDLE* LPHANDLE;

// EnumPrintersA flags
#define PRINTER_ENUM_DEFAULT 0x00000001
#define PRINTER_ENUM_LOCAL 0x00000002
#define PRINTER_ENUM_CONNECTIONS 0x00000004
#define PRINTER_ENUM_NAME 0x00000008

// PRINTER_INFO_5A.Attributes
#define PRINTER_ATTRIBUTE_DEFAULT 0x00000004
#define PRINTER_ATTRIBUTE_NETWORK 0x00000010
#define PRINTER_ATTRIBUTE_LOCAL 0x00000040

typedef struct _PRINTER_INFO_5A {
    LPSTR pPrinterName;
    LPSTR pPortName;
    DWORD Attributes;
    DWORD DeviceNotSelectedTimeout;
    DWORD TransmissionRetryTimeout;
} PRINTER_INFO_5A, *PPRINTER_INFO_5A, *LPPRINTER_INFO_5A;

// Lists the printers at level 5 (the only level served). The records come
// first in the buffer, their strings after them. A buffer too small (or
// none) gives FALSE with ERROR_INSUFFICIENT_BUFFER and the size needed in
// *needed; with no printer at all it succeeds with *needed and *returned 0.
BOOL EnumPrintersA(DWORD flags, LPSTR name, DWORD level, LPBYTE buffer, DWORD size, LPDWORD needed, LPDWORD returned);

#define PRINTER_ACCESS_ADMINISTER 0x00000004
#define PRINTER_ACCESS_USE 0x00000008
#define PRINTER_ALL_ACCESS 0x000F000C

typedef struct _PRINTER_DEFAULTSA {
    LPSTR pDatatype;
    LPDEVMODEA pDevMode;
    ACCESS_MASK DesiredAccess;
} PRINTER_DEFAULTSA, *PPRINTER_DEFAULTSA, *LPPRINTER_DEFAULTSA;

BOOL OpenPrinterA(LPSTR name, LPHANDLE printer, LPPRINTER_DEFAULTSA defaults);
BOOL ClosePrinter(HANDLE printer);

// With mode 0: the size of the printer's DEVMODEA. DM_OUT_BUFFER writes the
// settings into `out`, merged with the fields of `in` named by its dmFields
// when DM_IN_BUFFER is given too. IDOK on success, below 0 on failure.
// Either the printer handle or the name says which printer.
LONG DocumentPropertiesA(HWND window, HANDLE printer, LPSTR device_name, PDEVMODEA out, PDEVMODEA in, DWORD mode);
