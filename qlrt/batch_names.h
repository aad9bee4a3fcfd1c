// The names the files of one command are written as.
//
// Two files of one command can come to one name: longname_a.txt and
// longname_b.txt both give LONGNA.TXT, and the RT-11 files "A B.X" and
// AB.X both give the Linux name AB.X.  A file the command has just written
// is never replaced by a later one of the same command: the later file
// takes the first free variant of its name (LONGN1.TXT, ...; AB1.X, ...),
// free meaning neither written by the command nor there before it.  A
// name that was there before the command is replaced, as asked.
#pragma once

#include <functional>
#include <set>
#include <string>
#include <string_view>

struct QlrtBatch {
    std::set<std::string> written;
};

// `name` unless the batch wrote it; else its first variant (made by
// `variant`, rt_names.h) that the batch did not write and `taken` says is
// not there.  Empty for an empty name or when no variant is free.
std::string qlrt_batch_name(const QlrtBatch& batch, const std::string& name,
                            std::string (*variant)(std::string_view name, int n),
                            const std::function<bool(const std::string&)>& taken);
