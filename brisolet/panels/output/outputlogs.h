#pragma once
// The logs the message output panel offers: one row per log, page by page in box order (the order
// the panel composes its command lines in), with the group and place that lay it out, what its
// box and rate combo offer, and how the command names it.

#include <QList>
#include <QString>
#include <QStringList>

namespace OutputLogs {

constexpr int kPages = 5;

// How the command line names a log: "GP" + box text (NMEA sentences), box text + "A"/"B"
// (ASCII or binary form), or the box text alone.
enum class Naming { Talker, Form, Plain };

struct Group
{
    int page;              // 1..5
    const char *labelName; // object name of the heading
    const char *text;      // heading, translated in the panel's context
    int columns;           // the group's logs lie row by row across this many columns
    int frame;             // page 1 only: 1 the inner frame "frame", 2 "frame_2"; 0 elsewhere
};

struct Log
{
    QString name;          // the box text
    int page;              // 1..5
    int group;             // index into groups()
    int slot;              // place in the group, row by row
    bool rateChoice;       // false: a no-rate box ("checkBox_NO_<name>"), its combo keeps its form items
    QStringList formItems; // items the combo starts with ("ONCHANGED", "ONCE"), before any rate
    Naming naming;
};

const QList<Group> &groups();
// All 98 logs, page by page, each page in box order.
const QList<Log> &logs();

} // namespace OutputLogs
