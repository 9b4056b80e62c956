#pragma once
// Registers the satellite windows' pictures (constellation icons, box indicators, paging arrows)
// and their translations; a static library's resources are not registered by themselves.
void initSatViewResources();
