// The RT panel's Copy (F5), Move (F6) and Delete (F8): each works on the
// selected files, or on the line under the cursor when nothing is
// selected.  Copies go to the current DOS directory.
#pragma once

// 1 when the command ran (the key loop then refreshes both panels and
// clears the selection), 0 when it was declined or the line under the
// cursor is a free area.  A batch stops at the first file not copied; a
// moved file whose deletion fails is reported and the batch goes on.
int rt_copy_files_to_dos(int current, int count, int move);

// Same convention; a file that cannot be deleted is reported and the
// batch goes on.
int rt_delete_files(int current, int count);
