// The key file: 256 lines of one decimal number each, the key list of the step demonstration.
// Part of the program: it uses platform/ (and tree/), never Qt.
//
// Reading gives the entries that fgets and atoi in Windows text mode give, so a key file made
// on Windows reads the same here: a carriage return followed by a line feed is one line end;
// each entry is one fgets into a 64-byte buffer (the text up to and including the next line
// end, at most 63 characters, so a longer line gives more than one entry); each entry's text
// is converted as atoi does, a number beyond the 32-bit range held at the nearest end of the
// range. Exactly 256 entries are read; after the end of the file every further entry repeats
// the number of the last one read, or is 0 when the file holds no text at all.
//
// The reader is a pure function over bytes; only ReadKeyFile and WriteKeyFile touch files.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

constexpr int kKeyCount = 256;

// The number at the start of text (length bytes; a zero byte ends it early) as atoi reads
// it: leading white space, an optional sign, decimal digits up to the first other character;
// 0 without digits; held at INT32_MIN or INT32_MAX when out of range.
int32_t KeyTextToInt(const char* text, size_t length);

// Room for the text of any key: a sign, ten digits and the terminating zero.
constexpr size_t kKeyTextSize = 12;

// The key as decimal text, as "%d" writes it (a minus sign for a negative key, no leading
// zeros or blanks), zero-terminated; its length. The key file's lines and the boxes of the
// paint show keys this way.
int KeyToText(int32_t key, char (&text)[kKeyTextSize]);

// The 256 entries that a file holding these bytes gives.
void ReadKeyEntries(const char* bytes, size_t size, int32_t entries[kKeyCount]);

// Reads the key file at path into entries. False, entries untouched, when there is no
// regular file there that can be opened and read (a folder, a device or a missing file).
bool ReadKeyFile(const std::string& path, int32_t entries[kKeyCount]);

// Writes the entries as "%d\n" lines to path, in folder, so that no crash leaves half a file
// there: the lines go to a new file in the same folder, which is flushed to disk and then
// renamed into place (CFile::ReplaceWhole). What an earlier write killed half-way left in the
// folder is removed first (CFile::RemoveLeftoversOf). The rename replaces whatever entry
// stood there that is not a readable key file (a dangling symbolic link, an unreadable file)
// instead of following it; a readable key file that appeared meanwhile is kept. False when
// nothing was written.
bool WriteKeyFile(const std::string& folder, const std::string& path,
                  const int32_t entries[kKeyCount]);

// Where the generated keys come from: blocks of memory, whose addresses become the keys.
struct KeyBlockSource {
  void* (*take)(size_t size);  // a block, or null
  void (*give)(void* block);   // lets a block of take go
};

// Fills entries with 256 pairwise distinct keys made from the addresses of 40-byte blocks
// taken from source and all held until the last key is made. A block whose key equals an
// earlier one is held too and another is taken. When no further block can be had, the
// smallest non-negative numbers not yet used stand in. Every block is given back at the end.
void GenerateKeys(int32_t entries[kKeyCount], KeyBlockSource source);
