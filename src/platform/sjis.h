#pragma once
// The story's text is Shift-JIS (Windows code page 932) from end to end;
// only the font needs Unicode, so the conversion happens at its edge.
#include <string>
#include <string_view>

namespace platform {

// UTF-8 for Shift-JIS bytes. A byte that does not begin a character, or a
// lead byte with no valid byte after it (half a character at the end of a
// piece), becomes the half-width middle dot "･", one half-width cell, as
// Japanese Windows shows such a byte: what is drawn and measured then still
// follows the number of bytes.
std::string SjisToUtf8(std::string_view sjis);

// Shift-JIS (code page 932) for UTF-8; false, with the reason, when the
// text is no valid UTF-8 or holds a character the code page has no code for.
bool Utf8ToSjis(std::string_view utf8, std::string& sjis, std::string& why);

}  // namespace platform
