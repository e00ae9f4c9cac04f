#pragma once
// SDL's own message box runs in a child process, and SDL waits for that
// child without end, through every signal: SIGTERM and SIGINT only set a
// flag that becomes SDL_QUIT when events are next pumped, after the box.
// A logout or a `kill` would have to wait for someone to press OK.
namespace platform::sdl {

// For as long as it lives, on the thread that shows SDL's box, SIGTERM
// and SIGINT (and SIGHUP and SIGQUIT, passed on as SIGTERM: end_signals.h)
// end that box at once: they kill the processes the thread has started but
// the display's guard, and any it starts afterwards (SDL tries another kind
// of box when one fails). Quit() then says the program was asked to end; SDL
// gets its own handling of both signals back at the end. A quit that SDL
// took just before the watch began counts too: it is taken out of SDL's
// queue, so that the caller passes on one quit, not two.
class QuitWatch {
public:
    QuitWatch();
    ~QuitWatch();
    QuitWatch(const QuitWatch&) = delete;
    QuitWatch& operator=(const QuitWatch&) = delete;

    bool Quit() const;
};

}  // namespace platform::sdl
