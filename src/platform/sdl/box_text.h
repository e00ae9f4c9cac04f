#pragma once
// The text of our own message boxes. SDL's X11 box draws with X core
// fonts in the user's locale, which shows no Japanese under LANG=C; ours
// draws with a Japanese face that fontconfig finds, whatever the locale.
#include <SDL.h>
#include <SDL_ttf.h>

#include <string>
#include <vector>

namespace platform::sdl {

// A UI face that shows Japanese, open for as long as the object lives.
class BoxFont {
public:
    BoxFont() = default;
    ~BoxFont();
    BoxFont(const BoxFont&) = delete;
    BoxFont& operator=(const BoxFont&) = delete;

    // False, with the reason in `why`, when no installed face will do.
    bool Open(int pixelSize, std::string& why);
    TTF_Font* Get() const { return font_; }

private:
    TTF_Font* font_ = nullptr;
    bool ttfStarted_ = false;
};

int TextWidth(TTF_Font* font, const std::string& line);

// Splits at "\r\n", '\r' or '\n', then breaks every line that is wider than
// maxWidth: after its last space if it has one, else between characters.
// Stops at maxLines lines.
std::vector<std::string> BreakLines(TTF_Font* font, const std::string& text, int maxWidth,
                                    size_t maxLines);

// One line with its top-left at (x, y); antialiased over what is there.
void DrawText(SDL_Surface* target, TTF_Font* font, const std::string& line, int x, int y,
              SDL_Color color);

}  // namespace platform::sdl
