/*
 * The single shared ProgramPaths record, filled at start-up.
 */
#include "quillon/shell/program_paths.h"

ProgramPaths program_paths;
