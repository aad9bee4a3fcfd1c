// The dialog half of the text-mode UI kit: message boxes, the menu, the
// input line and the error buzz.  All modal; they keep no state between
// calls.  After a dialog closes the viewport is still the closed box's
// rectangle: callers set their own again before drawing relative output.
#pragma once

#include "uikit/beep.h"
#include "uikit/input_line.h"
#include "uikit/menu.h"
#include "uikit/message_box.h"
#include "uikit/screen.h"
