#include "qlrt/batch_names.h"

namespace {

// Variants beyond this are never needed: a directory holds far fewer files.
constexpr int kMaxVariant = 999999;

}  // namespace

std::string qlrt_batch_name(const QlrtBatch& batch, const std::string& name,
                            std::string (*variant)(std::string_view name, int n),
                            const std::function<bool(const std::string&)>& taken)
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
