// The names the files of one batch of copies are written as.
//
// Two files of a batch can come to one name: longname_a.txt and
// longname_b.txt both give LONGNA.TXT, and the RT-11 files A B.X and AB.X
// both give the DOS name AB.X.  A file that the batch has just written is
// never replaced by a later one of the same batch: the later file takes
// the first free variant of its name instead (LONGN1.TXT, LONGN2.TXT, ...;
// AB1.X, AB2.X, ... on the DOS side, rt_names.h), free meaning neither
// there before nor written by the batch.  A name that was there before the
// batch is kept, and the copy offers to replace that file as always.
#pragma once

#include <set>
#include <string>

struct RtCopyBatch {
    std::set<std::string> written;  // the names the batch has written so far
    // A copy into the volume reads the RT panel's lines again after each
    // file.  A command that reloads the panel itself once its batch is
    // done clears this: then an unsorted panel is not read again between
    // the files (the engine's directory, which every add keeps current,
    // gives the free areas in the unsorted panel's own order), so the
    // cost of a file does not grow with the directory.
    bool reload_each = true;
};

// The RT-11 name a file of the batch goes into the volume as: `rt_name`
// itself unless the batch wrote it, else its first variant that the batch
// did not write and no file of the loaded directory has (hidden ones
// included).  Empty for an empty name or when no variant is free.
std::string rt_batch_name_in(const RtCopyBatch& batch, const std::string& rt_name);

// The same for a DOS name in the current DOS directory.
std::string rt_batch_name_out(const RtCopyBatch& batch, const std::string& dos_name);
