// Ids of the layer's own strings (its standard dialogs' titles and messages). They live in
// the layer's resources, apart from the program's string table, and are looked up the same way.
// Toolkit-free core of the layer: it uses the standard library and the rest of the core.
#pragma once

#include "platform/types.h"

enum : UINT {
  // The printer set-up dialog: its title, groups, labels and buttons.
  AFX_IDS_PRINTSETUP_TITLE = 0xF120,
  AFX_IDS_PRINTSETUP_PRINTER = 0xF121,
  AFX_IDS_PRINTSETUP_NAME = 0xF122,
  AFX_IDS_PRINTSETUP_PDF = 0xF123,  // the printer that writes a PDF file
  AFX_IDS_PRINTSETUP_PAPER = 0xF124,
  AFX_IDS_PRINTSETUP_SIZE = 0xF125,
  AFX_IDS_PRINTSETUP_ORIENTATION = 0xF126,
  AFX_IDS_PRINTSETUP_PORTRAIT = 0xF127,
  AFX_IDS_PRINTSETUP_LANDSCAPE = 0xF128,
  AFX_IDS_PRINTSETUP_OK = 0xF129,
  AFX_IDS_PRINTSETUP_CANCEL = 0xF12A,
  AFX_IDS_UNTITLED = 0xF100,      // the title of a document without a file
  AFX_IDS_OPENFILE = 0xF101,      // title of the open dialog
  AFX_IDS_SAVEFILE = 0xF102,      // title of the save dialog
  AFX_IDS_ALLFILTER = 0xF103,     // the file dialogs' filter of all files
  AFX_IDP_FAILED_TO_OPEN_DOC = 0xF104,
  AFX_IDP_FAILED_TO_SAVE_DOC = 0xF105,
  AFX_IDS_PREVIEW_TITLE = 0xF106,  // title of the print preview window
  AFX_IDP_NOT_REGULAR_FILE = 0xF107,  // why a pipe, a device or a folder is no document
  AFX_IDS_DISK_FULL = 0xF108,         // why a file could not be written: the disk is full
  AFX_IDP_FAILED_TO_PRINT_FILE = 0xF109,  // printing to a file did not end with the file
};
