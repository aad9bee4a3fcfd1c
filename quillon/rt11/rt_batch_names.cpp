/*
 * Chooses the name each file of a copy batch is written as: rt_batch_variant gets the names the
 * batch wrote, the variant maker for its side, and a test for a name already there.
 */
#include "quillon/rt11/rt_batch_names.h"

#include "platform/files.h"
#include "quillon/rt11/panel_volume.h"
#include "rt11/rt_allocation.h"
#include "quillon/rt11/rt_directory.h"
#include "rt11/rt_names.h"

namespace {

bool on_volume(const std::string& rt_name)
{
    // With no directory loaded (line_count below 0) no name counts as present on the volume.
    return rt_panel.line_count >= 0 && rt_has_file(rt_volume, rt_name);
}

}  // namespace

std::string rt_batch_name_in(const RtCopyBatch& batch, const std::string& rt_name)
{
    return rt_batch_variant(batch.written, rt_name, rt_name_variant, on_volume);
}

std::string rt_batch_name_out(const RtCopyBatch& batch, const std::string& dos_name)
{
    return rt_batch_variant(batch.written, dos_name, rt_dos_name_variant,
                      [](const std::string& name) { return platform::file_exists(name); });
}
