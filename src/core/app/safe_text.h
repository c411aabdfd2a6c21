#pragma once
// Text from files and programs others made, made safe for where it is shown: a terminal, an XML
// document, a spreadsheet. Every function also mends invalid UTF-8: each byte that begins no valid
// sequence becomes U+FFFD, the replacement character.

#include <string>
#include <string_view>

namespace zumlo {

// `text` as valid UTF-8.
std::string ValidUtf8(std::string_view text);

// For a terminal: control characters written out, so that a name cannot end a line, move the
// cursor or erase what was printed: \n, \r, \t, \e (escape) and \xHH for the other C0 characters
// and DEL, \u{HHHH} for the C1 characters (U+0080 to U+009F).
std::string TerminalText(std::string_view text);

// For the text of an XML document: the characters XML 1.0 does not allow (C0 controls but tab,
// line feed and carriage return; U+FFFE and U+FFFF) left out. Markup characters stay: the XML
// writer escapes them.
std::string XmlText(std::string_view text);

// For a field of a CSV file a spreadsheet opens: control characters written out as TerminalText
// writes them (so that a row is one line, and a terminal showing the file is not driven by it,
// nor a program reading it stopped by a zero byte), and a field beginning with =, +, - or @
// gets an apostrophe in front, so that it is shown, never run as a formula.
std::string SpreadsheetText(std::string_view text);

}  // namespace zumlo
