// Message boxes and the button choice.  Box rows: 1 frame and title,
// 2 blank, 3 text, 4 blank, 5 buttons, 6 blank, 7 frame.
#include "uikit/message_box.h"

#include "platform/keyboard.h"
#include "uikit/beep.h"
#include "uikit/colour_scheme.h"
#include "uikit/key_wait.h"
#include "uikit/text.h"

namespace {

constexpr int kBoxHeight = 7;
constexpr int kTextRow = 3;
constexpr int kButtonRow = 5;

std::string_view default_title(int kind) {
    if (kind == kMessageError) {
        return " Error ";
    }
    if (kind == kMessageWarning) {
        return " Warning ";
    }
    return {};
}

// Byte length up to a NUL: escape pairs count with their bytes.
int byte_length(std::string_view text) {
    return static_cast<int>(until_nul(text).size());
}

// Whether the buttons of a box of this width keep at least one blank cell
// between them and each side of the frame.  The plain arithmetic of the
// button row would otherwise, for a short text, draw the first button over
// the left frame (or, at x = -1, centred) and leave the second out.
bool buttons_fit(int kind, int width) {
    if (kind == kMessageAlert) {
        const int n = ui_text_length(kOkButton);
        const int x = 2 + (width - 1 - n) / 2;
        return x >= 3 && x + n - 1 <= width - 2;
    }
    const ButtonPair* pair = kind == kMessageError      ? &kRetryPair
                             : kind == kMessageQuestion ? &kQuestionPair
                             : kind == kMessageWarning  ? &kWarningPair
                                                        : nullptr;
    if (pair == nullptr) {
        return true;  // a status box has no buttons
    }
    const int half = width / 2 + 1;
    const int first_x = half - (ui_text_length(pair->first) + 1);
    const int second_end = half + ui_text_length(pair->second);
    return first_x >= 3 && second_end <= width - 2;
}

// The text's byte length + 6, widened where a short text would leave no
// room for the kind's buttons.
int box_width(int kind, std::string_view text) {
    int width = byte_length(text) + 6;
    while (width < 80 && !buttons_fit(kind, width)) {
        ++width;
    }
    return width;
}

int message_box_choice(int row, int column, std::string_view title, std::string_view text,
                       int kind, const ButtonPair& pair) {
    Window box;
    ui_message(column, row, title, text, kind, box);
    int choice = ui_choose(pair, box);
    window_close(box);
    return choice;
}

}  // namespace

void ui_message(int column, int row, std::string_view title, std::string_view text,
                int kind, Window& window) {
    const bool status = kind == kMessageStatus;
    const int box_attr = status ? attr_dialog() : attr_alert_box();
    const int text_attr = status ? attr_dialog() : attr_alert_text();

    window.x = column;
    window.y = row;
    window.width = box_width(kind, text);
    window.height = kBoxHeight;
    window.shadow = 1;
    window.frame_style = 2;
    window.fill_attr = box_attr;
    window.frame_attr = box_attr;
    window.title_attr = box_attr;
    if (byte_length(title) == 0) {
        title = default_title(kind);
    }
    // Without memory for the box the text still goes into the viewport in
    // force: the dialog keeps working, unseen.
    window_open(window, title);
    ui_text(-1, kTextRow, text, text_attr);

    if (kind == kMessageAlert) {
        ui_text(-1, kButtonRow, kOkButton, attr_selected());
        if (ui_getkey() == 0) {
            read_key();
        }
        window_close(window);
    }
}

void ui_alert(int column, int row, std::string_view title, std::string_view text) {
    Window box;
    ui_message(column, row, title, text, kMessageAlert, box);
}

void ui_status(int column, int row, std::string_view title, std::string_view text,
               Window& window) {
    ui_message(column, row, title, text, kMessageStatus, window);
}

int ui_choose(const ButtonPair& pair, const Window& window) {
    const int half = window.width / 2 + 1;
    const int first_x = half - (ui_text_length(pair.first) + 1);
    const int second_x = half + 1;
    auto draw = [&](int button, bool selected) {
        const int attr = selected ? attr_selected() : attr_alert_text();
        if (button == 0) {
            ui_text(first_x, kButtonRow, pair.first, attr);
        } else {
            ui_text(second_x, kButtonRow, pair.second, attr);
        }
    };
    draw(0, true);
    draw(1, false);
    int selection = 0;
    for (;;) {
        int key = ui_getkey();
        if (key == 13) {
            return selection;
        }
        if (key == 27) {
            return 1;
        }
        if (key != 0) {
            ui_beep();
            continue;
        }
        draw(selection, false);
        uint8_t scan = read_key();
        if (scan == platform::kScanLeft || scan == platform::kScanRight) {
            selection = 1 - selection;
        } else {
            ui_beep();
        }
        draw(selection, true);
    }
}

int ui_retry(int row, int column, std::string_view text) {
    ui_beep();
    return message_box_choice(row, column, {}, text, kMessageError, kRetryPair);
}

int ui_ask(int row, int column, std::string_view title, std::string_view text) {
    return message_box_choice(row, column, title, text, kMessageQuestion, kQuestionPair);
}

int ui_warn(int row, int column, std::string_view text) {
    return message_box_choice(row, column, {}, text, kMessageWarning, kWarningPair);
}
