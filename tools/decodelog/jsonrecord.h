#pragma once
// One epoch of a position record as a single line of JSON, with fixed number formats so the same
// input always gives the same bytes. Unset values print as null.

#include "posresultinfo.h"

#include <QByteArray>

QByteArray recordToJson(const PosResultInfo &record);
