#include "quillon/rt11/rt_batch_names.h"

#include "platform/files.h"
#include "quillon/rt11/panel_volume.h"
#include "rt11/rt_allocation.h"
#include "quillon/rt11/rt_directory.h"
#include "rt11/rt_names.h"

namespace {

// Variants beyond this are never needed: a directory holds far fewer files.
constexpr int kMaxVariant = 999999;

template <typename Variant, typename Taken>
std::string batch_name(const RtCopyBatch& batch, const std::string& name, Variant variant, Taken taken)
{
    if (name.empty() || batch.written.count(name) == 0)
        return name;
    for (int n = 1; n <= kMaxVariant; ++n) {
        const std::string candidate = variant(name, n);
        if (candidate.empty())
            break;
        if (batch.written.count(candidate) == 0 && !taken(candidate))
            return candidate;
    }
    return {};
}

bool on_volume(const std::string& rt_name)
{
    std::string name;
    std::string extension;
    rt_split_name(rt_name, name, extension);
    uint16_t segment = 0;
    uint16_t entry = 0;
    bool is_protected = false;
    return rt_panel.line_count >= 0 && rt_find_file(rt_volume, name, extension, segment, entry, is_protected) == 1;
}

}  // namespace

std::string rt_batch_name_in(const RtCopyBatch& batch, const std::string& rt_name)
{
    return batch_name(batch, rt_name, rt_name_variant, on_volume);
}

std::string rt_batch_name_out(const RtCopyBatch& batch, const std::string& dos_name)
{
    return batch_name(batch, dos_name, rt_dos_name_variant,
                      [](const std::string& name) { return platform::file_exists(name); });
}
