// telvora-startup-floor: the least a colour ncurses program does to show one
// screen, timed by the start-up benchmark beside Telvora as the floor that
// Telvora's launch is measured against. It draws an 80x25 screen in one
// colour pair with "Waiting" on it, the text the benchmark waits for, and
// ends at once. Its arguments are Telvora's and are ignored.
#include <curses.h>

#include <clocale>

int main() {
    std::setlocale(LC_ALL, "");
    initscr();
    start_color();
    init_pair(1, COLOR_YELLOW, COLOR_BLUE);
    attrset(COLOR_PAIR(1));
    for (int row = 0; row < LINES; ++row) mvhline(row, 0, ' ', COLS);
    mvaddstr(10, 3, "1      12:00 AM    Waiting");
    refresh();
    endwin();
    return 0;
}
