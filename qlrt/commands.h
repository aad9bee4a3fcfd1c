// The commands, one file each.  Every one takes the checked command line
// and returns the exit status (exit_status.h), having said on standard
// error what failed.
#pragma once

#include "qlrt/command_line.h"
#include "qlrt/volume_open.h"

int qlrt_run_ls(const QlrtOptions& options);
int qlrt_run_get(const QlrtOptions& options);
int qlrt_run_put(const QlrtOptions& options);
int qlrt_run_rm(const QlrtOptions& options);
int qlrt_run_cat(const QlrtOptions& options);
int qlrt_run_init(const QlrtOptions& options);
int qlrt_run_info(const QlrtOptions& options);
int qlrt_run_mv(const QlrtOptions& options);
int qlrt_run_protect(const QlrtOptions& options);
int qlrt_run_unprotect(const QlrtOptions& options);
int qlrt_run_check(const QlrtOptions& options);
int qlrt_run_convert(const QlrtOptions& options);
int qlrt_run_squeeze(const QlrtOptions& options);

// The work of get, put and squeeze on a volume already open (the run
// functions open the one the command line names).
int qlrt_get_files(QlrtVolume& opened, const QlrtOptions& options);
int qlrt_put_files(QlrtVolume& opened, const QlrtOptions& options);
int qlrt_squeeze_opened(QlrtVolume& opened, const QlrtOptions& options);
