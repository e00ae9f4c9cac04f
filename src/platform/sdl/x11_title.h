#pragma once
// A window's title for tools that read the older WM_NAME property: pagers,
// task lists, `xdotool search --name`.
#include <SDL.h>

#include <string>

namespace platform::sdl {

// SDL writes WM_NAME in the C library's locale, which for a program that
// never sets one is Latin-1, so a Japanese title lands there as raw UTF-8
// bytes that every reader shows as mojibake (_NET_WM_NAME, UTF-8 by
// definition, is right). This writes it as X defines it: STRING where
// Latin-1 holds the title, COMPOUND_TEXT otherwise, whatever the locale.
// Nothing happens where the window is not an X11 one.
void SetLegacyTitle(SDL_Window* window, const std::string& title);

}  // namespace platform::sdl
