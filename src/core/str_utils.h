#pragma once
// Small text and path routines used everywhere: splitting action strings and list lines,
// resolving the relative file names of books, reading Booleans and colours from scripts,
// shortening captions. All texts are cp1251; lengths and positions count bytes. Full paths have
// the book form: a drive letter and ":", "\" between folders, folders ending with "\".

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace remont::core {

// Cuts text at the first separator: returns what stood before it and leaves in text what
// followed it. Without a separator returns the whole text and empties it.
std::string SplitOff(std::string& text, std::string_view separator);

// Takes the first count characters off text (all of it when it is shorter).
std::string TakeChars(std::size_t count, std::string& text);

// The folder of the program file, ending with "\". Set once at start-up by the platform layer.
// Process-wide state: window thread only (set and read without locking).
const std::string& ProgramFolder();
void SetProgramFolder(std::string folder);

// name resolved against folder (the program folder when empty): "/" becomes "\", each "..\"
// climbs one folder from folder itself (text before a "..\" is discarded); names with a drive
// are returned unchanged.
std::string ResolvePath(std::string_view name, std::string_view folder);

// A file next to the program: drive paths unchanged, else one leading "\" dropped and the name
// put after ProgramFolder(). Empty stays empty.
std::string ProgramPath(std::string_view name);
// A full name (one with ":") without as many leading characters as ProgramFolder() has: the
// name relative to the program's folder, the way pages and contents files name book files. The
// characters are cut by count, not compared. A name without ":" comes back unchanged.
std::string ProgramRelativeName(std::string_view name);

std::string IncludeBackslash(std::string_view text);
std::string ExcludeBackslash(std::string_view text);
// The folder part of a path with its trailing "\" ("" when there is none).
std::string ExtractFilePath(std::string_view path);
// The folder part without the trailing "\" unless it is a root ("C:\").
std::string ExtractFileDir(std::string_view path);
// The name after the last "\" or ":".
std::string ExtractFileName(std::string_view path);
// The extension with its dot ("" when none).
std::string ExtractFileExt(std::string_view path);

// Trims blanks and control characters, lower-cases: "true"/"1" and "false"/"0"; else fallback.
bool TextToBool(std::string_view text, bool fallback);
std::string BoolToText(bool value);

// A colour in the Windows order (0x00BBGGRR). "#RRGGBB" (web order, six or more digits),
// "$BBGGRR" or bare "BBGGRR". Throws TConvertError for anything else, the empty text included.
std::uint32_t TextToColor(std::string_view text);
// Characters 5-6, 3-4, 1-2 of a text of six or more characters; shorter texts unchanged.
std::string RgbToBgr(std::string_view text);

// Drops CR and LF, and a space that follows a taken space; everything else is kept.
std::string CollapseSpaces(std::string_view text);

// Shortens a caption to fewer than limit characters, cut at a word with "..." (see .cpp).
std::string ShortenText(std::string_view text, std::size_t limit);

// Reports the position of a line while FindInList walks a list.
class TProgressSink {
 public:
  virtual ~TProgressSink() = default;
  virtual void SetPosition(int position) = 0;
};

// Index of the first line from start on that contains text (ignoring case; only at the
// line's start when prefixOnly), or -1.
int FindInList(const std::vector<std::string>& list, std::string_view text, int start,
               TProgressSink* progress, bool prefixOnly);

bool IsEven(long long number);

// Trims blanks and control characters (bytes up to 0x20) from both ends.
std::string Trim(std::string_view text);

// The lines of a text file's bytes, as a string list reads them: lines end at CR LF, LF or CR;
// a last line without an ending counts, an ending at the very end adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
// The same, at most maxLines lines; cut (if given) tells whether lines were left out.
std::vector<std::string> SplitLines(std::string_view text, std::size_t maxLines,
                                    bool* cut = nullptr);

}  // namespace remont::core
