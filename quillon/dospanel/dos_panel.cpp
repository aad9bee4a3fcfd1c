// The one DOS panel record of the program.
#include "quillon/dospanel/dos_panel.h"

#include <algorithm>

DosPanel dos_panel;

void dos_clear_selection()
{
    std::fill(dos_panel.selected.begin(), dos_panel.selected.end(), uint16_t{0});
    dos_panel.selected_count = 0;
    dos_panel.selected_blocks = 0;
}
