/*
 * Defines the shared error number, which starts as kErrNone.
 */
#include "quillon/disk/error_code.h"

int error_code = kErrNone;
