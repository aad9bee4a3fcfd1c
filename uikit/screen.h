// The screen half of the text-mode UI kit: video state and cursor, cells
// and rectangles, the viewport, escape-aware text, the colour scheme,
// windows, the full-screen session, the clock and the key wait.
//
// The recoder uses only the cell, viewport, text and window operations;
// they pull in neither the clock nor the key wait.
#pragma once

#include "uikit/cells.h"
#include "uikit/clock.h"
#include "uikit/colour_scheme.h"
#include "uikit/key_wait.h"
#include "uikit/screen_session.h"
#include "uikit/text.h"
#include "uikit/video_state.h"
#include "uikit/viewport.h"
#include "uikit/window.h"
