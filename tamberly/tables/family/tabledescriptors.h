#pragma once
// Descriptors of the fixed-row table pages: one record per page (or per tree-name variant)
// holding its line rule, its rows and its form settings, so the page classes carry no copies.

#include "lineparsers.h"

struct RowText
{
    const char *label;
    const char *unit;
    const char *desc;
};

struct FixedTableDesc
{
    enum class Layout { Grid, VBox, HBox };

    const char *className; // object name of the page and translation context of its texts
    const char *treeName;  // the registry name this record serves; nullptr for every name
    lineparse::LineRule rule;
    const RowText *rows;
    const int *rowCount;
    int valueAlignment;    // Qt::Alignment of the value items
    int valueWidth;        // width of the value column
    int rowHeight;         // 0: the table's default
    int unitWidth;         // 0: sized to contents
    bool statusCells;      // cells (0,3) and (1,3) explain solution status and position type
    bool boldHeader;
    bool verticalHeader;
    bool resizeAfterFill;  // size columns and rows to their contents after every fill
    int width;
    int height;
    Layout layout;
    int margins[4];        // left, top, right, bottom; -1 keeps the style's default
};

// The record of a class, picked by the page's tree name where the class serves several logs.
// Null when the class has no record.
const FixedTableDesc *findFixedTable(const char *className, const QString &treeName);
// All records, for tests.
int fixedTableCount();
const FixedTableDesc &fixedTableAt(int index);

namespace tabletexts {
extern const RowText kAgricTableRows[];
extern const int kAgricTableRowCount;
extern const RowText kGpsionTableRows[];
extern const int kGpsionTableRowCount;
extern const RowText kBd3ionTableRows[];
extern const int kBd3ionTableRowCount;
extern const RowText kGaliontableRows[];
extern const int kGaliontableRowCount;
extern const RowText kGpsutcTableRows[];
extern const int kGpsutcTableRowCount;
extern const RowText kGalutcTableRows[];
extern const int kGalutcTableRowCount;
extern const RowText kTimeTableRows[];
extern const int kTimeTableRowCount;
extern const RowText kRtkdatTableRows[];
extern const int kRtkdatTableRowCount;
extern const RowText kPsrdopTableRows[];
extern const int kPsrdopTableRowCount;
extern const RowText kFwinfoTableRows[];
extern const int kFwinfoTableRowCount;
extern const RowText kAntennaTableRows[];
extern const int kAntennaTableRowCount;
extern const RowText kRawimuxTableRows[];
extern const int kRawimuxTableRowCount;
extern const RowText kBestposTableRows[];
extern const int kBestposTableRowCount;
extern const RowText kPsrposTableRows[];
extern const int kPsrposTableRowCount;
extern const RowText kTdifposTableRows[];
extern const int kTdifposTableRowCount;
extern const RowText kMatchedposTableRows[];
extern const int kMatchedposTableRowCount;
extern const RowText kMatchedposTablehRows[];
extern const int kMatchedposTablehRowCount;
extern const RowText kBestxyzTableRows[];
extern const int kBestxyzTableRowCount;
extern const RowText kBestvelTableRows[];
extern const int kBestvelTableRowCount;
extern const RowText kPsrvelTableRows[];
extern const int kPsrvelTableRowCount;
extern const RowText kBestnavTableRows[];
extern const int kBestnavTableRowCount;
extern const RowText kHeadingTableRows[];
extern const int kHeadingTableRowCount;
extern const RowText kHeadingTable2Rows[];
extern const int kHeadingTable2RowCount;
extern const RowText kInspvaTableRows[];
extern const int kInspvaTableRowCount;
extern const RowText kGGATableRows[];
extern const int kGGATableRowCount;
extern const RowText kGLLTableRows[];
extern const int kGLLTableRowCount;
extern const RowText kGnhprTableRows[];
extern const int kGnhprTableRowCount;
extern const RowText kGSTtableRows[];
extern const int kGSTtableRowCount;
extern const RowText kHDTRows[];
extern const int kHDTRowCount;
extern const RowText kRMCTableRows[];
extern const int kRMCTableRowCount;
extern const RowText kTRAtableRows[];
extern const int kTRAtableRowCount;
extern const RowText kVTGTableRows[];
extern const int kVTGTableRowCount;
extern const RowText kZDATableRows[];
extern const int kZDATableRowCount;
extern const RowText kLSINFORows[];
extern const int kLSINFORowCount;
extern const RowText ktpfinfoRows[];
extern const int ktpfinfoRowCount;
extern const RowText kPPSTableRows[];
extern const int kPPSTableRowCount;
extern const RowText kBDTRows[];
extern const int kBDTRowCount;
extern const RowText kGPTRows[];
extern const int kGPTRowCount;
extern const RowText kGLTRows[];
extern const int kGLTRowCount;
extern const RowText kGATRows[];
extern const int kGATRowCount;
extern const RowText kUTCRows[];
extern const int kUTCRowCount;
extern const RowText ktimeposRows[];
extern const int ktimeposRowCount;
extern const RowText kJAMRows[];
extern const int kJAMRowCount;
extern const RowText ksvnumRows[];
extern const int ksvnumRowCount;
} // namespace tabletexts
