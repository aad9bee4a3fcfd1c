/*
 * Takes and gives back exclusive flock locks without waiting: a lock held elsewhere fails at once,
 * and only an interrupted call is retried.
 */
#include "platform/file_lock.h"

#include <sys/file.h>

#include <cerrno>

namespace platform {

int file_lock_exclusive(FileHandle file) {
    for (;;) {
        if (flock(file, LOCK_EX | LOCK_NB) == 0) return 0;
        if (errno != EINTR) return -1;
    }
}

void file_unlock(FileHandle file) {
    if (file >= 0) flock(file, LOCK_UN);
}

}  // namespace platform
