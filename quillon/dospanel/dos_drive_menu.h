// The DOS panel's drive menu (F3): the drives that exist, one of which
// becomes the current drive and is listed.
#pragma once

#include <string>

struct DosDriveChoice {
    bool read = false;  // a listing was read here (count holds its result)
    int count = -1;     // the listing's count; -1 when its read was aborted
};

// The letters of the drives that can be selected, A to Z, found by
// selecting each in turn and going back to the current one.
std::string dos_drive_letters();

// The "Drive" window at column 54 with an item "---X:---" per drive, the
// current drive highlighted.  Enter lists the chosen drive (its Retry/Abort
// box first when it cannot be read, after which the menu stays); ESC goes
// back to the drive the menu started on when an aborted read left another
// one current.
DosDriveChoice dos_choose_drive();
