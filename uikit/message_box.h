// One-line message boxes: an alert with "[  OK  ]", a status box without
// buttons, and the two-button boxes (Retry/Abort, Yes/No, OK/Skip).  All
// modal.  The result of a two-button box is 0 for the first button and 1
// for the second or ESC.
//
// Mind the argument order: ui_message, ui_alert and ui_status take the
// column first; ui_retry, ui_ask and ui_warn the row first.  -1 centres.
#pragma once

#include <string_view>

#include "uikit/window.h"

struct ButtonPair {
    const char* first;   // result 0
    const char* second;  // result 1
};

inline constexpr ButtonPair kRetryPair = {"[ Retry ]", "[ Abort ]"};
inline constexpr ButtonPair kQuestionPair = {"[ Yes ]", "[  No  ]"};
inline constexpr ButtonPair kWarningPair = {"[  OK  ]", "[ Skip ]"};
inline constexpr const char* kOkButton = "[  OK  ]";

// Message kinds.
inline constexpr int kMessageError = 1;     // default title " Error "
inline constexpr int kMessageQuestion = 2;
inline constexpr int kMessageWarning = 3;   // default title " Warning "
inline constexpr int kMessageAlert = 4;     // waits for a key and closes
inline constexpr int kMessageStatus = 5;    // dialog colours, left open

// Opens a box of 7 rows and the text's byte length + 6 columns (wider for
// a text too short to hold the kind's buttons), title
// (or the kind's default when empty) on its frame, text centred on row 3.
// Kind 4 shows "[  OK  ]", waits for one key and closes; every other kind
// returns with the box open in `window`.
void ui_message(int column, int row, std::string_view title, std::string_view text,
                int kind, Window& window);

void ui_alert(int column, int row, std::string_view title, std::string_view text);

// A box without buttons, left open in the caller's window; the caller
// closes it with window_close when its work is done.
void ui_status(int column, int row, std::string_view title, std::string_view text,
               Window& window);

// Lets the user pick one of the pair on row 5 of the open box: Left and
// Right swap, Enter takes, ESC gives 1; other keys buzz.
int ui_choose(const ButtonPair& pair, const Window& window);

int ui_retry(int row, int column, std::string_view text);
int ui_ask(int row, int column, std::string_view title, std::string_view text);
int ui_warn(int row, int column, std::string_view text);
