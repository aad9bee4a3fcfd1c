/*
 * Passes the set of names this batch has written, the variant maker and the existence check on to
 * rt_batch_variant, which picks the name.
 */
#include "qlrt/batch_names.h"

#include "rt11/rt_names.h"

std::string qlrt_batch_name(const QlrtBatch& batch, const std::string& name,
                            std::string (*variant)(std::string_view name, int n),
                            const std::function<bool(const std::string&)>& taken)
{
    return rt_batch_variant(batch.written, name, variant, taken);
}
