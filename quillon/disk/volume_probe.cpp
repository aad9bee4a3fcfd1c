// The volume probe.  The directory loader works on the one work disk and
// the RT panel's records, so the probe lends it a fresh panel and segment
// table, points the work disk at the file for the time of one load, and
// then gives every record back.  The work disk's own image stays open all
// the while: the copy of the record held aside holds its device.
#include "quillon/disk/volume_probe.h"

#include <algorithm>
#include <utility>

#include "quillon/disk/error_code.h"
#include "quillon/disk/work_disk.h"
#include "quillon/rt11/rt_directory.h"
#include "quillon/rt11/rt_segments.h"

bool image_holds_volume(const std::string& name)
{
    OpenedImage opened;
    RtError error;
    return disk_open_container(name, opened, error) == 0 && image_holds_volume(opened);
}

bool image_holds_volume(const OpenedImage& opened)
{
    if (opened.container.kind == RtContainerKind::partitioned)
        return std::any_of(opened.container.partitions.begin(), opened.container.partitions.end(),
                           [](const RtPartition& partition) { return partition.has_directory; });
    const WorkDisk held_disk = work_disk;
    const int held_error = error_code;
    RtPanel probe_panel;
    probe_panel.mask = rt_panel.mask;
    probe_panel.sort_mode = rt_panel.sort_mode;
    RtSegmentTable probe_segments;
    std::swap(rt_panel, probe_panel);
    std::swap(rt_segments, probe_segments);

    disk_use_image(opened, 0);
    work_disk.kind = kDiskImage;
    work_disk.base_block = 0;
    const bool loads = rt_read_directory() == 0;
    disk_close_image();

    std::swap(rt_segments, probe_segments);
    std::swap(rt_panel, probe_panel);
    work_disk = held_disk;
    error_code = held_error;
    return loads;
}
