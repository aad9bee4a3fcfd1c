// The one DOS panel record of the program.
#include "quillon/dospanel/dos_panel.h"

DosPanel dos_panel;
